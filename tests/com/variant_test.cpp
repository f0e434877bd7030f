/*
 * Checks the memory layout and the ownership rules of VARIANT: copying duplicates text and counts
 * objects, clearing releases what is owned but leaves what is merely referenced, and
 * VariantCopyInd replaces references with the value behind them. Tags that are not supported are
 * refused with an error.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "com/bstr.h"
#include "com/dispatch.h"
#include "com/variant.h"
#include "fake_object.h"

namespace {

using testing_com::FakeObject;

TEST(Variant, CallStructuresHaveThe64BitLayout) {
  // The tag and three reserved words fill 8 bytes before the value. DISPPARAMS has two pointers
  // before cArgs: 16. In EXCEPINFO two words are padded to 8, three strings follow up to 32, then
  // the help context with padding and two pointers bring scode to 56.
  EXPECT_EQ(offsetof(VARIANT, bstrVal), 8u);
  EXPECT_EQ(offsetof(DISPPARAMS, cArgs), 16u);
  EXPECT_EQ(offsetof(EXCEPINFO, bstrSource), 8u);
  EXPECT_EQ(offsetof(EXCEPINFO, dwHelpContext), 32u);
  EXPECT_EQ(offsetof(EXCEPINFO, scode), 56u);
}

TEST(Variant, CopyDuplicatesTextAndCountsObjects) {
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"abc");
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  // Different addresses show that the text was duplicated, so both VARIANTs can be cleared.
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_EQ(std::u16string(copy.bstrVal), u"abc");

  FakeObject object;
  VARIANT holder;
  VariantInit(&holder);
  holder.vt = VT_DISPATCH;
  holder.pdispVal = &object;
  // The holder needs a reference of its own, which makes 2; the copy below makes 3, and the two
  // clears bring it back to 1.
  object.AddRef();
  ASSERT_EQ(VariantCopy(&copy, &holder), S_OK);  // frees the text copy first
  EXPECT_EQ(copy.pdispVal, &object);
  EXPECT_EQ(object.references, 3u);
  EXPECT_EQ(VariantClear(&copy), S_OK);
  EXPECT_EQ(VariantClear(&holder), S_OK);
  EXPECT_EQ(object.references, 1u);
  EXPECT_EQ(holder.vt, VT_EMPTY);
  VariantClear(&text);
}

TEST(Variant, ClearLeavesWhatAReferencePointsTo) {
  BSTR owned = SysAllocString(u"kept");
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BSTR | VT_BYREF;
  reference.pbstrVal = &owned;
  EXPECT_EQ(VariantClear(&reference), S_OK);
  EXPECT_EQ(reference.vt, VT_EMPTY);
  // Reading the string after the clear shows that only the reference was dropped; its owner still
  // has to free it.
  EXPECT_EQ(std::u16string(owned), u"kept");
  SysFreeString(owned);
}

TEST(Variant, CopyIndFollowsReferences) {
  LONG number = 7;
  VARIANT inner;
  VariantInit(&inner);
  inner.vt = VT_I4 | VT_BYREF;
  inner.plVal = &number;
  VARIANT outer;
  VariantInit(&outer);
  outer.vt = VT_VARIANT | VT_BYREF;
  outer.pvarVal = &inner;
  VARIANT copy;
  VariantInit(&copy);
  // Two steps are followed, from outer to inner and from there to the number, so the copy no
  // longer carries VT_BYREF.
  ASSERT_EQ(VariantCopyInd(&copy, &outer), S_OK);
  EXPECT_EQ(copy.vt, VT_I4);
  EXPECT_EQ(copy.lVal, 7);

  // With one VARIANT as source and target, the address must be read before the value overwrites
  // it.
  ASSERT_EQ(VariantCopyInd(&inner, &inner), S_OK);  // in place
  EXPECT_EQ(inner.vt, VT_I4);
  EXPECT_EQ(inner.lVal, 7);
}

TEST(Variant, UnknownTypeTagsAreRefused) {
  VARIANT odd;
  VariantInit(&odd);
  odd.vt = 0x00FF;
  VARIANT copy;
  VariantInit(&copy);
  EXPECT_EQ(VariantClear(&odd), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantCopy(&copy, &odd), DISP_E_BADVARTYPE);
  // No array stands behind the tag, so the refused clear leaves nothing unfreed.
  odd.vt = VT_ARRAY | VT_I4;
  EXPECT_EQ(VariantClear(&odd), DISP_E_BADVARTYPE);
}

}  // namespace
