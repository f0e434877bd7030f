#pragma once
// Statements by their form: the text with its numbers and single-quoted texts taken out. The
// reports run thousands of statements of one form that differ only in their keys, and rewriting a
// statement for SQLite (Jet's literals, right joins, parameters) never depends on those values, so
// each form is rewritten once and each statement of it only puts its own values in.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/value.h"
#include "jet_sql.h"
#include "sql_tokens.h"

namespace ado::detail {

class StatementForms {
 public:
  // What ParameterizeValues(RightJoinsAsLeftJoins(tokens)) gives for `sql`, its tokens rewritten
  // by RewriteJetTokens first. Throws Error as RewriteJetTokens does.
  ParameterizedSql Parameterized(std::string_view sql);

 private:
  // A piece of the rewritten statement: text as it stands, one of the statement's own values
  // (the `literal`th, a parameter where the place takes one), or a value the rewriting wrote.
  struct Piece {
    enum Kind { kText, kLiteral, kValue } kind = kText;
    std::string text;  // kText
    SqlToken::Kind literal_kind = SqlToken::kNumber;
    std::size_t literal = 0;
    bool parameter_place = false;  // kLiteral
    common::Value value;           // kValue
  };
  using Form = std::vector<Piece>;

  static Form Rewrite(std::string_view sql, const std::vector<SqlToken>& tokens,
                      const std::vector<std::string_view>& literals);

  static constexpr std::size_t kLimit = 256;  // forms kept; a run of one-off statements starts afresh
  std::unordered_map<std::string, Form> forms_;
};

}  // namespace ado::detail
