/*
 * Checks three text operations on Jet SQL without opening a database: rewriting literals for
 * SQLite, lifting compared values out as parameters, and finding the name by which a statement
 * refers to a table. The first two run from case tables through parameterised tests and compare
 * the resulting text exactly, so blanks and letter case in the input must survive. The table
 * lookup has plain tests, because one statement answers for several tables at once. The operations
 * are called separately here, so their combined effect is not covered.
 */
#include "jet_sql.h"

#include <gtest/gtest.h>

#include "ado/ado.h"
#include "common/value.h"

namespace {

using ado::detail::RewriteJetSql;
using ado::detail::TableQualifiers;

struct RewriteCase {
  const char* jet;
  const char* sqlite;
};

class JetSqlRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(JetSqlRewrite, WritesBooleanLiteralsAsJetStoresThem) {
  EXPECT_EQ(RewriteJetSql(GetParam().jet), GetParam().sqlite);
}

// A literal is replaced when it stands as a word of its own, in whatever letter case. It stays
// inside quotes or square brackets, after a dot even with blanks around it, and as part of a
// longer name such as trueish. In 'it''s true' the doubled quote does not end the string, so the
// word after it is still text.
INSTANTIATE_TEST_SUITE_P(
    Tokens, JetSqlRewrite,
    testing::Values(
        RewriteCase{"where LangComp.IsActive=true and x=1", "where LangComp.IsActive=-1 and x=1"},
        RewriteCase{"WHERE  Carrexed = TRUE AND    CUProtection = FALSE ", "WHERE  Carrexed = -1 AND    CUProtection = 0 "},
        RewriteCase{"x=True or y=fAlSe", "x=-1 or y=0"},
        RewriteCase{"(true)", "(-1)"},
        RewriteCase{"name='true' or name='it''s true'", "name='true' or name='it''s true'"},
        RewriteCase{"name=\"true\"", "name=\"true\""},
        RewriteCase{"T.true=1 and T . FALSE=0 and [true]=1", "T.true=1 and T . FALSE=0 and [true]=1"},
        RewriteCase{"IsTrue=1 and trueish=2 and false_flag=3", "IsTrue=1 and trueish=2 and false_flag=3"},
        RewriteCase{"Languages.LangID  in (1031,1036) ", "Languages.LangID  in (1031,1036) "},
        RewriteCase{"x in ('') and y='in ()'", "x in ('') and y='in ()'"},
        RewriteCase{"select min(1)", "select min(1)"}));

class JetSqlEmptyList : public testing::TestWithParam<const char*> {};

// SQLite accepts an empty IN list and matches no row, so without this check the statement would
// run instead of failing as in Jet. Blanks or a line break between the brackets still count as
// empty.
TEST_P(JetSqlEmptyList, IsRefusedAsJetRefusesIt) { EXPECT_THROW(RewriteJetSql(GetParam()), ado::Error); }

INSTANTIATE_TEST_SUITE_P(Tokens, JetSqlEmptyList,
                         testing::Values(" and Languages.LangID  in () ", "where x IN( )", "where x in(\n)"));

struct ParameterCase {
  const char* sql;
  const char* text;
  // In the order of the question marks, left to right, since binding goes by position.
  std::vector<common::Value> values;
};

class JetSqlParameters : public testing::TestWithParam<ParameterCase> {};

// Only compared values become parameters: never a select-list constant, ORDER BY 1 or a function
// argument, whose meaning or result name would change.
TEST_P(JetSqlParameters, TakeTheComparedValuesOnly) {
  const auto p = ado::detail::ParameterizeValues(std::string_view(GetParam().sql));
  EXPECT_EQ(p.text, GetParam().text);
  EXPECT_EQ(p.values, GetParam().values);
}

// A doubled quote is undone in the value: 'O''Neil' is expected as O'Neil. An IN list gets one
// question mark per element. Negative numbers, bracketed expressions and double-quoted text stay
// in the statement, as does 99999999999999999999, which is too large for a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Tokens, JetSqlParameters,
    testing::Values(
        ParameterCase{"where LangID=1031 and ComponentID='O''Neil'", "where LangID=? and ComponentID=?",
                      {std::int64_t{1031}, std::string("O'Neil")}},
        ParameterCase{"where a <> 2.5 and b>= 3 and c <'x'", "where a <> ? and b>= ? and c <?",
                      {2.5, std::int64_t{3}, std::string("x")}},
        ParameterCase{"where FileID  in ('F1','F2') and LangID in (1031, 1036) ", "where FileID  in (?,?) and LangID in (?, ?) ",
                      {std::string("F1"), std::string("F2"), std::int64_t{1031}, std::int64_t{1036}}},
        ParameterCase{"select 40000 as TotNum, CInt(2.5) from t order by 1", "select 40000 as TotNum, CInt(2.5) from t order by 1", {}},
        ParameterCase{"where x = -1 and y = (1 + 2) and z = \"q\"", "where x = -1 and y = (1 + 2) and z = \"q\"", {}},
        ParameterCase{"where x=99999999999999999999", "where x=99999999999999999999", {}}));

TEST(TableQualifiers, AliasWinsOverTheNameAsWritten) {
  const std::vector<std::string> tables = {"LangCompFile", "File", "LangComp", "Languages", "MainProject"};
  const auto q = TableQualifiers(
      "SELECT COUNT(LCF.FileID) AS X FROM   LangCompFile LCF, File F, LangComp AS LC WHERE LCF.FileId = F.FileId",
      tables);
  // Keys are table names in lower case, while values keep the statement's spelling. LangComp is
  // also the beginning of LangCompFile, so this pair shows that whole names are matched.
  EXPECT_EQ(q.at("langcompfile"), "LCF");
  EXPECT_EQ(q.at("file"), "F");
  EXPECT_EQ(q.at("langcomp"), "LC");
  EXPECT_EQ(q.count("languages"), 0u);
}

TEST(TableQualifiers, WithoutAliasTheFirstSpellingCounts) {
  const std::vector<std::string> tables = {"LangCompFile", "File", "Languages", "MainProject"};
  const auto q = TableQualifiers(
      "select LangCompFile.LangID,File.ComponentId from LangcompFile,File Where LangCompFile.FileID = File.FileID",
      tables);
  // The select list spells it LangCompFile before FROM says LangcompFile, and the earlier spelling
  // wins.
  EXPECT_EQ(q.at("langcompfile"), "LangCompFile");
  EXPECT_EQ(q.at("file"), "File");
  const auto joined = TableQualifiers(
      "select * FROM MainProject INNER JOIN (Languages INNER JOIN X ON a=b) ON MainProject.SrcLanguageID <> languages.LangID",
      tables);
  EXPECT_EQ(joined.at("languages"), "Languages");
  EXPECT_EQ(joined.at("mainproject"), "MainProject");
}

}  // namespace
