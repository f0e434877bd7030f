#pragma once
// A statement cut into tokens, enough to rewrite Jet SQL for SQLite outside string literals.
#include <string>
#include <string_view>
#include <vector>

namespace ado::detail {

struct SqlToken {
  enum Kind { kWord, kNumber, kString, kQuotedName, kSymbol, kSpace };
  Kind kind;
  std::string_view text;  // a view into the statement
};

std::vector<SqlToken> TokenizeSql(std::string_view sql);

// The statement the tokens spell.
std::string JoinTokens(const std::vector<SqlToken>& tokens);

// The name a word or quoted-name token stands for ("[Order Details]" -> "Order Details").
std::string_view TokenName(const SqlToken& token);

}  // namespace ado::detail
