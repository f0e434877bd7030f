#pragma once
// What SQLite needs to evaluate a Jet statement as Jet does, done on tokens only.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ado::detail {

// The statement with the Boolean literals true / false written as Jet stores them (-1 / 0) and
// its RIGHT JOINs as LEFT JOINs (right_join.h). Throws Error for an empty " in () " list, which
// Jet refuses.
std::string RewriteJetSql(std::string_view sql);

// How the statement names each of `tables`: its alias where it has one, else its spelling in the
// statement. Keyed by the table name in lower case; tables it does not name are absent.
std::unordered_map<std::string, std::string> TableQualifiers(std::string_view sql,
                                                             const std::vector<std::string>& tables);

}  // namespace ado::detail
