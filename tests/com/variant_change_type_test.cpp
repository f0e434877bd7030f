/*
 * Checks VariantChangeType with a table of sources, target types and flags, each outcome reduced
 * to one string by Render or Code. Plain values and references go through the first table. Objects
 * have a table of their own, because their reference count has to be checked as well. The last
 * test covers what happens to the target: conversion in place, and a failure that must leave the
 * old value alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "com/bstr.h"
#include "com/dispatch.h"
#include "com/variant.h"
#include "common/utf.h"
#include "fake_object.h"
#include "render.h"

namespace {

using namespace testing_com;

// The source is a function, so a VARIANT with text is allocated only when its row runs and can be
// freed right after it.
struct Case {
  const char* what;
  std::function<VARIANT()> source;
  VARTYPE target;
  USHORT flags;
  std::string expected;  // Render() of the result, or Code() of the failure
};

TEST(VariantChangeType, ConvertsAsTheAutomationRuntimeDoes) {
  // Static, so that lambdas without a capture can name them and the reference VARIANTs point at
  // storage that outlives the lambda.
  static SHORT referenced_short = 12;
  static VARIANT referenced_variant = I4(1036);
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. A value outside the target's range
  // is an overflow, not cut off: 40000 exceeds 32767, 3e9 exceeds 2147483647, and -1 lies below
  // the byte range of 0 to 255. True becomes -1 as a number and also as text, unless
  // VARIANT_ALPHABOOL asks for the word. Empty converts to an empty text or 0, while Null is
  // refused.
  const Case cases[] = {
      {"integer to text", [] { return I4(-42); }, VT_BSTR, 0, "BSTR:-42"},
      {"whole double to text", [] { return R8(94.0); }, VT_BSTR, 0, "BSTR:94"},
      {"large double to text", [] { return R8(1e20); }, VT_BSTR, 0, "BSTR:1E+20"},
      {"fraction to text", [] { return R8(0.1); }, VT_BSTR, 0, "BSTR:0.1"},
      {"Boolean to text", [] { return Bool(true); }, VT_BSTR, 0, "BSTR:-1"},
      {"Boolean to word", [] { return Bool(false); }, VT_BSTR, VARIANT_ALPHABOOL, "BSTR:False"},
      {"empty to text", [] { return Of(VT_EMPTY); }, VT_BSTR, 0, "BSTR:"},
      {"empty to number", [] { return Of(VT_EMPTY); }, VT_I4, 0, "I4:0"},
      {"Null to text", [] { return Of(VT_NULL); }, VT_BSTR, 0, "mismatch"},
      {"Null to number", [] { return Of(VT_NULL); }, VT_I4, 0, "mismatch"},
      {"missing argument to text", Missing, VT_BSTR, 0, "mismatch"},
      {"text to integer", [] { return Text("1033"); }, VT_I4, 0, "I4:1033"},
      {"blanks around a number", [] { return Text(" 12 "); }, VT_I2, 0, "I2:12"},
      {"half rounds to even (down)", [] { return Text("2.5"); }, VT_I4, 0, "I4:2"},
      {"half rounds to even (up)", [] { return R8(3.5); }, VT_I4, 0, "I4:4"},
      {"exponent", [] { return Text("1e3"); }, VT_I4, 0, "I4:1000"},
      {"text to double", [] { return Text("-0.25"); }, VT_R8, 0, "R8:-0.25"},
      {"word is not a number", [] { return Text("abc"); }, VT_I4, 0, "mismatch"},
      {"empty text is not a number", [] { return Text(""); }, VT_I4, 0, "mismatch"},
      {"hexadecimal is not a number", [] { return Text("0x10"); }, VT_I4, 0, "mismatch"},
      {"infinity is not a number", [] { return Text("inf"); }, VT_R8, 0, "mismatch"},
      {"number with trailing text", [] { return Text("12a"); }, VT_I4, 0, "mismatch"},
      {"too large for 16 bits", [] { return I4(40000); }, VT_I2, 0, "overflow"},
      {"too large for 32 bits", [] { return R8(3e9); }, VT_I4, 0, "overflow"},
      {"negative byte", [] { return I2(-1); }, VT_UI1, 0, "overflow"},
      {"text true", [] { return Text("TRUE"); }, VT_BOOL, 0, "BOOL:-1"},
      {"text false", [] { return Text("fAlSe"); }, VT_BOOL, 0, "BOOL:0"},
      {"text that starts with true", [] { return Text("TRUEx"); }, VT_BOOL, 0, "mismatch"},
      {"text that starts with false", [] { return Text("falsehood"); }, VT_BOOL, 0, "mismatch"},
      {"text that true starts with", [] { return Text("tru"); }, VT_BOOL, 0, "mismatch"},
      {"number text to Boolean", [] { return Text("0"); }, VT_BOOL, 0, "BOOL:0"},
      {"number to Boolean", [] { return I4(5); }, VT_BOOL, 0, "BOOL:-1"},
      {"Boolean to number", [] { return Bool(true); }, VT_I4, 0, "I4:-1"},
      {"text stays text", [] { return Text("O'Neil"); }, VT_BSTR, 0, "BSTR:O'Neil"},
      {"reference to a short",
       [] {
         // The VARIANT holds only the address of the short; the conversion has to read 12 through
         // it.
         VARIANT v = Of(VT_I2 | VT_BYREF);
         v.piVal = &referenced_short;
         return v;
       },
       VT_BSTR, 0, "BSTR:12"},
      {"reference to a VARIANT",
       [] {
         // One step further: the reference leads to a whole VARIANT, whose own tag then decides
         // how 1036 is converted.
         VARIANT v = Of(VT_VARIANT | VT_BYREF);
         v.pvarVal = &referenced_variant;
         return v;
       },
       VT_BSTR, 0, "BSTR:1036"},
      {"to a reference type", [] { return I4(1); }, VT_I4 | VT_BYREF, 0, "bad type"},
      {"array source", [] { return Of(VT_ARRAY | VT_I4); }, VT_BSTR, 0, "bad type"},
  };
  for (const Case& c : cases) {
    VARIANT source = c.source();
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = VariantChangeType(&result, &source, c.flags, c.target);
    // The result is rendered only after success; after a failure the code is compared instead.
    EXPECT_EQ(SUCCEEDED(hr) ? Render(result) : Code(hr), c.expected) << c.what;
    VariantClear(&result);
    // A reference does not own what it points to, and the array row has a tag with no array behind
    // it, so neither is cleared.
    if (!(source.vt & (VT_BYREF | VT_ARRAY))) VariantClear(&source);
  }
}

TEST(VariantChangeType, AnObjectConvertsThroughItsDefaultValue) {
  // One object gives 1031 as its default value, the other has none, which must end as a type
  // mismatch.
  FakeObject with_value(I4(1031));
  FakeObject without_value;
  const struct {
    const char* what;
    FakeObject* object;
    USHORT flags;
    std::string expected;
  } cases[] = {
      {"default value", &with_value, 0, "BSTR:1031"},
      {"asked not to use it", &with_value, VARIANT_NOVALUEPROP, "mismatch"},
      {"object without a value", &without_value, 0, "mismatch"},
  };
  for (const auto& c : cases) {
    VARIANT source = Of(VT_DISPATCH);
    // The pointer is lent without AddRef, so the source must not be cleared; doing so would
    // release a reference it never took.
    source.pdispVal = c.object;
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = VariantChangeType(&result, &source, c.flags, VT_BSTR);
    EXPECT_EQ(SUCCEEDED(hr) ? Render(result) : Code(hr), c.expected) << c.what;
    VariantClear(&result);
    // A count other than 1 would mean that the conversion kept a reference or released one too
    // many.
    EXPECT_EQ(c.object->references, 1u) << c.what;
  }
}

TEST(VariantChangeType, ConvertsInPlaceAndKeepsTheTargetOnFailure) {
  VARIANT v = Text("77");
  // Source and target are the same VARIANT, so the text has to be read before the target's old
  // content is freed.
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
  // The VARIANT now holds a plain number, so there is no string left to clear.
  EXPECT_EQ(Render(v), "I4:77");

  VARIANT kept = Text("keep");
  VARIANT bad = Text("x");
  // The old text survives the failed conversion and still belongs to the target, which is why it
  // is cleared below.
  EXPECT_EQ(VariantChangeType(&kept, &bad, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Render(kept), "BSTR:keep");
  VariantClear(&kept);
  VariantClear(&bad);
}

}  // namespace
