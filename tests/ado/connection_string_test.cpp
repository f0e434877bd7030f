/*
 * Checks how ConnectionProperties::Parse splits a connection string and what Find then returns for
 * a key. One table pairs a text and a key with the expected value; the other lists texts for which
 * Parse has to throw ado::Error. Neither opens a database.
 */
#include "connection_string.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ado/ado.h"

namespace {

using ado::detail::ConnectionProperties;

struct FindCase {
  // `text` is the whole connection string; `expected` is nullopt for an absent key, while a key
  // with nothing after its "=" yields an empty value.
  const char* text;
  const char* key;
  std::optional<std::string> expected;
};

class ConnectionStringFind : public testing::TestWithParam<FindCase> {};

TEST_P(ConnectionStringFind, ReadsTheValueOfTheKey) {
  const auto& c = GetParam();
  EXPECT_EQ(ConnectionProperties::Parse(c.text).Find(c.key), c.expected) << c.text;
}

// Keys match in any letter case, and blanks around keys and unquoted values are dropped, but
// quoted blanks stay. Inside quotes a doubled quote stands for one, so 'it''s' gives it's; an
// apostrophe in the middle of an unquoted value is plain text. In "a==b=1" the doubled "=" belongs
// to the key, giving a=b with value 1. Of two equal keys the later wins, and empty parts between
// semicolons are skipped.
INSTANTIATE_TEST_SUITE_P(
    OleDbRules, ConnectionStringFind,
    testing::Values(
        FindCase{"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/prj.mdb", "Data Source", "/p/prj.mdb"},
        FindCase{"PROVIDER=x;DATA SOURCE=/p/prj.mdb", "data source", "/p/prj.mdb"},
        FindCase{"  Data Source  =   /p/prj.mdb   ;Provider=x", "Data Source", "/p/prj.mdb"},
        FindCase{"Data Source=\"/p/a;b \"\"c\"\".mdb\";Provider=x", "Data Source", "/p/a;b \"c\".mdb"},
        FindCase{"Jet OLEDB:Database Password='it''s'", "Jet OLEDB:Database Password", "it's"},
        FindCase{"Jet OLEDB:Database Password=\"it's\"", "Jet OLEDB:Database Password", "it's"},
        FindCase{"Jet OLEDB:Database Password=\"  lead and trail  \" ;x=1", "Jet OLEDB:Database Password",
                 "  lead and trail  "},
        FindCase{"Data Source=/p/prj.mdb;Jet OLEDB:Database Password=", "Jet OLEDB:Database Password", ""},
        FindCase{"Data Source=/p/it's.mdb", "Data Source", "/p/it's.mdb"},
        FindCase{"Data Source=/p/prj.mdb", "Jet OLEDB:Database Password", std::nullopt},
        FindCase{"Data Source=/first.mdb;Data Source=/second.mdb", "Data Source", "/second.mdb"},
        FindCase{"a==b=1;;;c=2", "a=b", "1"},
        FindCase{"", "Provider", std::nullopt}));

class ConnectionStringMalformed : public testing::TestWithParam<const char*> {};

TEST_P(ConnectionStringMalformed, IsRefused) {
  EXPECT_THROW(ConnectionProperties::Parse(GetParam()), ado::Error) << GetParam();
}

// The cases are an unclosed quote of either kind, text after a closing quote, a part without "=",
// and an empty key. In the last one a good pair comes first, yet the whole string is refused.
INSTANTIATE_TEST_SUITE_P(OleDbRules, ConnectionStringMalformed,
                         testing::Values("Data Source=\"/p/prj.mdb", "Data Source='/p/prj.mdb",
                                         "Data Source=\"/p\"x.mdb", "Provider", "=value",
                                         "Provider=x;Data Source"));

}  // namespace
