/*
 * Checks that the COM member returns the same text as the free function
 * service::BuildAdoConnectString, for a path with a semicolon and quotes, a password with a
 * leading space, and null strings.
 */
#include <gtest/gtest.h>

#include "com/bstr_util.h"
#include "connect_string.h"
#include "tallyra.h"

namespace {

// The object's member gives what the function gives, and leaves its by-reference arguments alone.
TEST(TallyraBuildAdoConnectString, GivesTheConnectionStringOfFileAndPassword) {
  auto* tallyra = new service::Tallyra;  // holds one reference, released at the end
  com::Bstr file = com::Bstr::FromUtf8("/p/a;b \"c\".mdb");
  com::Bstr password = com::Bstr::FromUtf8(" it's");
  BSTR file_argument = file.get();
  BSTR password_argument = password.get();
  com::Bstr result;
  ASSERT_EQ(tallyra->BuildAdoConnectString(&file_argument, &password_argument, result.Out()), S_OK);
  EXPECT_EQ(com::ToUtf8(result.get()), service::BuildAdoConnectString("/p/a;b \"c\".mdb", " it's"));
  // Equal pointers show that the string was not replaced; the text is compared as well, since a
  // buffer can change in place.
  EXPECT_EQ(file_argument, file.get());
  EXPECT_EQ(com::ToUtf8(file_argument), "/p/a;b \"c\".mdb");
  EXPECT_EQ(password_argument, password.get());

  // A null BSTR counts as an empty string.
  BSTR null_file = nullptr;
  BSTR null_password = nullptr;
  ASSERT_EQ(tallyra->BuildAdoConnectString(&null_file, &null_password, result.Out()), S_OK);
  EXPECT_EQ(com::ToUtf8(result.get()), service::BuildAdoConnectString("", ""));

  // A null pointer to the argument, unlike a null BSTR, must fail.
  EXPECT_NE(tallyra->BuildAdoConnectString(nullptr, &password_argument, result.Out()), S_OK);
  EXPECT_NE(tallyra->BuildAdoConnectString(&file_argument, &password_argument, nullptr), S_OK);
  tallyra->Release();
}

}  // namespace
