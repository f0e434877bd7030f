/*
 * Pins down, by exact text, how a RIGHT JOIN is rewritten as a LEFT JOIN with its operands
 * exchanged and the ON condition left as it stood. A JoinCase goes from the table below into the
 * parameterised test, which makes one call and compares the result. Statements outside the
 * supported forms are expected back unchanged, not refused with an error. No database is opened,
 * so the cases speak for the text alone.
 */
#include "jet_joins.h"

#include <gtest/gtest.h>

namespace {

using ado::detail::RightJoinsAsLeftJoins;

struct JoinCase {
  // Ends up in the test's name, so it must be unique in the table and use letters, digits or
  // underscores, or googletest rejects it.
  const char* name;
  const char* jet;
  // Compared blank for blank: in BracketedOperand the three blanks after "from" shrink to one, and
  // InsideBrackets loses its trailing blank.
  const char* sqlite;
};

class RightJoinAsLeftJoin : public testing::TestWithParam<JoinCase> {};

TEST_P(RightJoinAsLeftJoin, SwapsTheOperandsOfEveryRightJoin) {
  EXPECT_EQ(RightJoinsAsLeftJoins(std::string_view(GetParam().jet)), GetParam().sqlite);
}

// The left operand of a RIGHT JOIN is the whole chain before it. In ChainOnTheLeft that is "a
// INNER JOIN b ON a.k = b.k", which needs brackets once it moves to the right of LEFT JOIN, or the
// joins would group differently. In Nested both levels are swapped: the inner pair becomes "c LEFT
// JOIN b", and that bracket then changes places with a.
INSTANTIATE_TEST_SUITE_P(
    Forms, RightJoinAsLeftJoin,
    testing::Values(
        JoinCase{"InsideBrackets",
                 "select L.* FROM MainProject INNER JOIN (AnalysisData RIGHT JOIN Languages ON A.k = Languages.k) ON M.s <> Languages.l ",
                 "select L.* FROM MainProject INNER JOIN (Languages LEFT JOIN AnalysisData ON A.k = Languages.k) ON M.s <> Languages.l"},
        JoinCase{"BracketedOperand",
                 "select x from   AnalysisData RIGHT JOIN ((C INNER JOIN F ON C.k = F.k) INNER JOIN L ON F.f = L.f) ON AnalysisData.a = L.a where L.x=-1",
                 "select x from ((C INNER JOIN F ON C.k = F.k) INNER JOIN L ON F.f = L.f) LEFT JOIN AnalysisData ON AnalysisData.a = L.a where L.x=-1"},
        JoinCase{"OuterAndLetterCase", "select x from a right outer join b on a.k=b.k order by 1",
                 "select x from b LEFT JOIN a ON a.k=b.k order by 1"},
        JoinCase{"ConditionWithBrackets", "select x from a RIGHT JOIN b ON (a.k = b.k and f(a.x) = 1) group by b.k",
                 "select x from b LEFT JOIN a ON (a.k = b.k and f(a.x) = 1) group by b.k"},
        JoinCase{"ConditionUpToTheNextJoin", "select x from (a RIGHT JOIN b ON a.k = b.k INNER JOIN c ON c.k = b.k)",
                 "select x from (b LEFT JOIN a ON a.k = b.k INNER JOIN c ON c.k = b.k)"},
        JoinCase{"ChainOnTheLeft", "select x from a INNER JOIN b ON a.k = b.k RIGHT JOIN c ON c.k = b.k",
                 "select x from c LEFT JOIN (a INNER JOIN b ON a.k = b.k) ON c.k = b.k"},
        JoinCase{"Nested", "select x from a RIGHT JOIN (b RIGHT JOIN c ON b.k = c.k) ON a.k = c.k",
                 "select x from (c LEFT JOIN b ON b.k = c.k) LEFT JOIN a ON a.k = c.k"},
        JoinCase{"QuotedNames", "select x from [Analysis Data] RIGHT JOIN [Lang Comp] ON x = y",
                 "select x from [Lang Comp] LEFT JOIN [Analysis Data] ON x = y"},
        JoinCase{"Aliases", "select x from a t RIGHT JOIN b AS u ON t.k = u.k",
                 "select x from b AS u LEFT JOIN a t ON t.k = u.k"},
        // Left as written: a bare * (its column order would change), other FROM forms, no join.
        JoinCase{"BareStar", "select * from a RIGHT JOIN b ON a.k = b.k", "select * from a RIGHT JOIN b ON a.k = b.k"},
        JoinCase{"CommaList", "select x from a, b RIGHT JOIN c ON c.k = b.k", "select x from a, b RIGHT JOIN c ON c.k = b.k"},
        JoinCase{"Subquery", "select x from a RIGHT JOIN b ON a.k in (select k from z)",
                 "select x from a RIGHT JOIN b ON a.k in (select k from z)"},
        JoinCase{"WithoutCondition", "select x from a RIGHT JOIN b", "select x from a RIGHT JOIN b"},
        JoinCase{"InsideAString", "select 'a RIGHT JOIN b ON c' from t", "select 'a RIGHT JOIN b ON c' from t"},
        JoinCase{"InnerJoinsOnly", "select x from a INNER JOIN b ON a.k=b.k where right(x, 1) = 'y'",
                 "select x from a INNER JOIN b ON a.k=b.k where right(x, 1) = 'y'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
