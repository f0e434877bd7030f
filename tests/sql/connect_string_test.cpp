/*
 * Checks the builder of the Jet connection string from two sides. The first suite compares the
 * exact text for chosen paths and passwords, which fixes when a value is quoted. The second feeds
 * the built text to the connection-string parser and expects the same values back, whatever
 * quoting was used.
 */
#include "connect_string.h"

#include <gtest/gtest.h>

#include "connection_string.h"

namespace {

// The file and password handed to the builder, and the complete text it has to return.
struct BuildCase {
  const char* file;
  const char* password;
  const char* expected;
};

class BuildAdoConnectString : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildAdoConnectString, QuotesOnlyTheValuesThatNeedIt) {
  EXPECT_EQ(service::BuildAdoConnectString(GetParam().file, GetParam().password), GetParam().expected);
}

// A semicolon, a quote of either kind, or a blank at either end brings quotes; a blank inside and
// the = of a=b do not. Double quotes inside a quoted value are doubled, so "x" becomes ""x"".
INSTANTIATE_TEST_SUITE_P(
    Values, BuildAdoConnectString,
    testing::Values(
        BuildCase{"C:\\p\\prj.mdb", "",
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\p\\prj.mdb;Persist Security Info=False;"
                  "Jet OLEDB:Database Password="},
        BuildCase{"/p/a;b.mdb", "pw",
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/p/a;b.mdb\";Persist Security Info=False;"
                  "Jet OLEDB:Database Password=pw"},
        BuildCase{"/p/my project.mdb", "it's",
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/my project.mdb;Persist Security Info=False;"
                  "Jet OLEDB:Database Password=\"it's\""},
        BuildCase{"/p/\"x\".mdb", " lead",
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/p/\"\"x\"\".mdb\";Persist Security Info=False;"
                  "Jet OLEDB:Database Password=\" lead\""},
        BuildCase{"/p/prj.mdb ", "a=b",
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/p/prj.mdb \";Persist Security Info=False;"
                  "Jet OLEDB:Database Password=a=b"}));

// Whatever the path and password hold, the connection-string reader gets both back unchanged.
class ConnectStringRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(ConnectStringRoundTrip, ReadsBackTheSameFileAndPassword) {
  const std::string value = GetParam();
  // One value serves as both path and password, so each is tested in the middle and at the end of
  // the string.
  const auto parsed = ado::detail::ConnectionProperties::Parse(service::BuildAdoConnectString(value, value));
  EXPECT_EQ(parsed.Find("Data Source"), value);
  EXPECT_EQ(parsed.Find("Jet OLEDB:Database Password"), value);
  EXPECT_EQ(parsed.Find("Provider"), "Microsoft.Jet.OLEDB.4.0");
}

// One value looks like a property itself; it must come back as data and not replace the real
// password.
INSTANTIATE_TEST_SUITE_P(Values, ConnectStringRoundTrip,
                         testing::Values("", "plain", "semi;colon", "  two leading", "trailing ", "\ttab",
                                         "it's", "'quoted'", "say \"hi\"", "\"", "all ;'\" of it ", "a=b;c=d",
                                         "Jet OLEDB:Database Password=x", "ünïcödé ;"));

}  // namespace
