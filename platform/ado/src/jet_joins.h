#pragma once
// Outer joins written so that SQLite can plan them.
#include <string>
#include <string_view>
#include <vector>

#include "sql_tokens.h"

namespace ado::detail {

// "A RIGHT JOIN B ON c" as the same join "B LEFT JOIN A ON c". SQLite evaluates a RIGHT JOIN
// whose right side is a parenthesised join by materialising that whole side for every statement,
// which makes a per-row statement cost seconds on a large project; the LEFT JOIN form uses the
// indexes. The statement is returned as given when its FROM clause is not a plain join tree, or
// when it selects a bare "*" (whose column order would change).
std::vector<SqlToken> RightJoinsAsLeftJoins(const std::vector<SqlToken>& tokens);
std::string RightJoinsAsLeftJoins(std::string_view sql);

}  // namespace ado::detail
