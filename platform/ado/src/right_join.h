#pragma once
// Jet's RIGHT JOIN in the equivalent LEFT JOIN form. SQLite keeps the left table of a RIGHT JOIN
// as the outer loop whatever the filters, so every "AnalysisData RIGHT JOIN owner" statement
// would read the whole analysis table; as "owner LEFT JOIN AnalysisData" it uses the indexes.
#include <string>

namespace ado::detail {

// Rewrites each "T RIGHT [OUTER] JOIN operand ON condition" whose left side is one table name
// without an alias and whose operand is a table name or a bracketed join; leaves other forms
// as they are. The select list is untouched, so the result's columns stay in their order.
std::string RewriteRightJoins(std::string sql);

}  // namespace ado::detail
