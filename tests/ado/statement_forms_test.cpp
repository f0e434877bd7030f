/*
 * Holds a StatementForms, which keeps state from one statement to the next, to the result of
 * rewriting each statement from scratch. RewrittenAlone runs the tokens through the whole chain
 * with nothing kept, and its text and values are what Parameterized has to match. The paired cases
 * send two statements of similar shape through one object, so a form kept from the first meets the
 * second. The last two tests cover running through very many forms and statements that are
 * refused.
 */
#include "statement_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "ado/ado.h"
#include "jet_joins.h"
#include "jet_sql.h"
#include "sql_tokens.h"

namespace {

using ado::detail::ParameterizedSql;
using ado::detail::StatementForms;

// The statement rewritten on its own, without any form kept.
ParameterizedSql RewrittenAlone(const std::string& sql) {
  // RewriteJetTokens changes the tokens in place, so it has to run before the joins are turned and
  // the values taken out.
  auto tokens = ado::detail::TokenizeSql(sql);
  ado::detail::RewriteJetTokens(tokens);
  return ado::detail::ParameterizeValues(ado::detail::RightJoinsAsLeftJoins(tokens));
}

struct FormCase {
  const char* name;
  std::string first;
  std::string second;  // run after `first`, on the form `first` left
};

class StatementFormsTest : public testing::TestWithParam<FormCase> {};

TEST_P(StatementFormsTest, GiveEachStatementWhatItsOwnRewritingGives) {
  StatementForms forms;
  // The first statement comes round again to show that running the second has not changed what was
  // kept for it.
  for (const std::string& sql : {GetParam().first, GetParam().second, GetParam().first}) {
    SCOPED_TRACE(sql);
    const ParameterizedSql expected = RewrittenAlone(sql);
    const ParameterizedSql got = forms.Parameterized(sql);
    EXPECT_EQ(got.text, expected.text);
    EXPECT_EQ(got.values, expected.values);
  }
}

// The second statement often differs in more than its values: 2.5 becomes the whole number 4, or 5
// becomes a number beyond 64 bits. In "\x01n" the escape ends before the n, so the statement holds
// the byte 1 followed by that letter.
INSTANTIATE_TEST_SUITE_P(
    Statements, StatementFormsTest,
    testing::Values(
        // The values move with the right join they stand in.
        FormCase{"RightJoin",
                 "select A.*, B.x from A RIGHT JOIN (B INNER JOIN C ON B.k = C.k AND C.Flag = 3) ON A.id = B.aid "
                 "where C.IsActive=true and B.LangID=1031 and C.Name='O''Neil' order by 1",
                 "select A.*, B.x from A RIGHT JOIN (B INNER JOIN C ON B.k = C.k AND C.Flag = 17) ON A.id = B.aid "
                 "where C.IsActive=true and B.LangID=2052 and C.Name='Smith' order by 1"},
        FormCase{"InList", "where FileID in ('F1','F2') and LangID in (1031, 1036) and x=FALSE",
                 "where FileID in ('F0004486','') and LangID in (3, 4) and x=FALSE"},
        FormCase{"NumberTooLargeForAParameter", "where x=5 and y='a'", "where x=99999999999999999999 and y='b'"},
        FormCase{"RealAndWholeNumber", "where a=2.5 and b>=3", "where a=4 and b>=1e3"},
        FormCase{"ValuesThatStayInTheText", "select 40000 as TotNum, CInt(2.5), 'x' from t where y=1 order by 1",
                 "select 7 as TotNum, CInt(3.5), 'y' from t where y=2 order by 2"},
        FormCase{"MarkByteInTheStatement", "where x=5", "where x=\x01n"},
        FormCase{"DoubleQuotedNames", "where z = \"q\" and y=1", "where z = \"r\" and y=2"},
        FormCase{"UnterminatedText", "where x='abc", "where x='abd"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// More forms than are kept: the forms start afresh, and every statement still gets its own text.
TEST(StatementForms, MoreFormsThanAreKeptStillRewriteEach) {
  StatementForms forms;
  // The second round repeats the 600 shapes with other numbers: k5 is compared with 5, then with
  // 1005.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 600; ++i) {
      const std::string sql = "select c" + std::to_string(i) + " from t where k" + std::to_string(i) + "=" +
                              std::to_string(round * 1000 + i) + " and x=true";
      const ParameterizedSql got = forms.Parameterized(sql);
      ASSERT_EQ(got.text, RewrittenAlone(sql).text) << sql;
      ASSERT_EQ(got.values, RewrittenAlone(sql).values) << sql;
    }
  }
}

// The two refused statements differ only in y, so a form left by the first refusal would show in
// the second.
TEST(StatementForms, RefuseAnEmptyListEveryTime) {
  StatementForms forms;
  EXPECT_THROW(forms.Parameterized("where x in () and y=1"), ado::Error);
  EXPECT_THROW(forms.Parameterized("where x in () and y=2"), ado::Error);
  EXPECT_EQ(forms.Parameterized("where x in (1) and y=2").text, "where x in (?) and y=?");
}

}  // namespace
