#include <gtest/gtest.h>

#include "com/bstr_util.h"
#include "tallyra.h"
#include "tly_globals.h"

namespace {

using service::Globals;

// The object's PrepareFont member builds the report font from its own FontSize and CharSet.
TEST(TallyraPrepareFont, UsesTheObjectsSizeAndCharacterSet) {
  Globals() = service::TlyGlobals{};
  auto* tallyra = new service::Tallyra;  // holds one reference, released at the end
  ASSERT_EQ(tallyra->put_FontSize(14), S_OK);
  ASSERT_EQ(tallyra->put_CharSet(128), S_OK);
  com::Bstr name = com::Bstr::FromUtf8("MS Gothic");
  BSTR argument = name.get();
  EXPECT_EQ(tallyra->PrepareFont(&argument), S_OK);
  EXPECT_EQ(argument, name.get());  // by reference, not changed
  EXPECT_TRUE(Globals().gblnFontPrepared);
  ASSERT_TRUE(Globals().gfntReportFont);
  EXPECT_EQ(Globals().gfntReportFont->name, "MS Gothic");
  EXPECT_EQ(Globals().gfntReportFont->size, 14.0f);
  EXPECT_EQ(Globals().gfntReportFont->charset, 128);

  BSTR empty = nullptr;
  EXPECT_EQ(tallyra->PrepareFont(&empty), S_OK);
  EXPECT_FALSE(Globals().gblnFontPrepared);
  EXPECT_NE(tallyra->PrepareFont(nullptr), S_OK);
  tallyra->Release();
}

}  // namespace
