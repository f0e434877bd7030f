/*
 * Feeds each statement of a table of cases to RewriteRightJoins and compares the whole result with
 * the expected text. A right join becomes a left join with its operands swapped and its ON
 * condition unchanged; forms with an alias, inside a string or without a condition must come back
 * as given.
 */
#include "right_join.h"

#include <gtest/gtest.h>

namespace {

using ado::detail::RewriteRightJoins;

struct JoinCase {
  // Becomes the end of the test's name, so it must be unique and hold only characters gtest allows
  // there.
  const char* name;
  const char* jet;
  // Equal to `jet` where the statement must stay as it is.
  const char* sqlite;
};

class RightJoinRewrite : public testing::TestWithParam<JoinCase> {};

TEST_P(RightJoinRewrite, SwapsTheOperandsIntoALeftJoin) {
  // Spacing and letter case count too: the three blanks after "from" in BracketedOperand must
  // survive, while "right outer join" comes back as "LEFT JOIN".
  EXPECT_EQ(RewriteRightJoins(GetParam().jet), GetParam().sqlite);
}

// In Nested both joins turn: the inner one gives (c LEFT JOIN b ON b.k = c.k), and that whole
// bracket then moves ahead of a.
INSTANTIATE_TEST_SUITE_P(
    Forms, RightJoinRewrite,
    testing::Values(
        JoinCase{"TableOperand",
                 "select * from AnalysisData RIGHT JOIN Languages ON AnalysisData.AnalysisID = Languages.AnalysisID where x=1",
                 "select * from Languages LEFT JOIN AnalysisData ON AnalysisData.AnalysisID = Languages.AnalysisID where x=1"},
        JoinCase{"InsideBrackets",
                 "FROM MainProject INNER JOIN (AnalysisData RIGHT JOIN Languages ON A.k = Languages.k) ON M.s <> Languages.l ",
                 "FROM MainProject INNER JOIN (Languages LEFT JOIN AnalysisData ON A.k = Languages.k) ON M.s <> Languages.l "},
        JoinCase{"BracketedOperand",
                 "from   AnalysisData RIGHT JOIN ((C INNER JOIN F ON C.k = F.k) INNER JOIN L ON F.f = L.f) ON AnalysisData.a = L.a where L.x=-1",
                 "from   ((C INNER JOIN F ON C.k = F.k) INNER JOIN L ON F.f = L.f) LEFT JOIN AnalysisData ON AnalysisData.a = L.a where L.x=-1"},
        JoinCase{"OuterAndLetterCase", "from a right outer join b on a.k=b.k order by 1",
                 "from b LEFT JOIN a ON a.k=b.k order by 1"},
        JoinCase{"ConditionWithBrackets", "from a RIGHT JOIN b ON (a.k = b.k and f(a.x) = 1) group by b.k",
                 "from b LEFT JOIN a ON (a.k = b.k and f(a.x) = 1) group by b.k"},
        JoinCase{"ConditionUpToTheNextJoin", "from (a RIGHT JOIN b ON a.k = b.k INNER JOIN c ON c.k = b.k)",
                 "from (b LEFT JOIN a ON a.k = b.k INNER JOIN c ON c.k = b.k)"},
        JoinCase{"Nested", "from a RIGHT JOIN (b RIGHT JOIN c ON b.k = c.k) ON a.k = c.k",
                 "from (c LEFT JOIN b ON b.k = c.k) LEFT JOIN a ON a.k = c.k"},
        JoinCase{"QuotedNames", "from [Analysis Data] RIGHT JOIN [Lang Comp] ON x = y",
                 "from [Lang Comp] LEFT JOIN [Analysis Data] ON x = y"},
        JoinCase{"AliasOnTheLeftStays", "from a t RIGHT JOIN b ON t.k = b.k", "from a t RIGHT JOIN b ON t.k = b.k"},
        JoinCase{"AliasOnTheRightStays", "from a RIGHT JOIN b u ON a.k = u.k", "from a RIGHT JOIN b u ON a.k = u.k"},
        JoinCase{"InsideAStringStays", "select 'a RIGHT JOIN b ON c' from t", "select 'a RIGHT JOIN b ON c' from t"},
        JoinCase{"WithoutConditionStays", "from a RIGHT JOIN b", "from a RIGHT JOIN b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
