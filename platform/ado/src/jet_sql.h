#pragma once
// What SQLite needs to evaluate a Jet statement as Jet does, done on tokens only.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/value.h"
#include "sql_tokens.h"

namespace ado::detail {

// The Boolean literals true / false written as Jet stores them (-1 / 0). Throws Error for an
// empty " in () " list, which Jet refuses.
void RewriteJetTokens(std::vector<SqlToken>& tokens);
std::string RewriteJetSql(std::string_view sql);

// A statement with the values it compares written as parameters ("LangID=1031" as "LangID=?"),
// so that statements which differ only in those values share one prepared form.
struct ParameterizedSql {
  std::string text;
  std::vector<common::Value> values;  // one per "?", in order
};

// Takes the numbers and single-quoted texts that directly follow a comparison operator or stand
// in an IN list; everything else (select lists, ORDER BY 1, function arguments) stays as written.
ParameterizedSql ParameterizeValues(const std::vector<SqlToken>& tokens);
ParameterizedSql ParameterizeValues(std::string_view sql);

// Per token, whether it stands where ParameterizeValues takes a value: right after a comparison
// operator or as an item of an IN list. Only the tokens around it decide, not its own text.
std::vector<bool> ParameterPlaces(const std::vector<SqlToken>& tokens);
// Whether `token` is a number or a single-quoted text, what a parameter may replace.
bool IsValueLiteral(const SqlToken& token);
// The value of such a token as a parameter; nothing for a number that does not fit one.
std::optional<common::Value> ParameterValue(const SqlToken& token);

// How the statement names each of `tables`: its alias where it has one, else its spelling in the
// statement. Keyed by the table name in lower case; tables it does not name are absent.
std::unordered_map<std::string, std::string> TableQualifiers(std::string_view sql,
                                                             const std::vector<std::string>& tables);

}  // namespace ado::detail
