/*
 * Feeds hand-built VARIANTs to VariantArgument, which reads a call argument either as text or as a
 * counted collection. Each argument carries its parameter name, and the failure tests look for
 * that name in the message. The two helpers write the type tag directly, which gives the tests
 * shapes such as Null, array or a null object.
 */
#include "variant_argument.h"

#include <gtest/gtest.h>

#include "com/variant_util.h"
#include "id_collection.h"
#include "request_selection.h"

namespace service {
namespace {

using com::Variant;

Variant Double(double value) {
  Variant v;
  v->vt = VT_R8;
  v->dblVal = value;
  return v;
}

// Sets the tag only. For a type with a payload the test fills in the matching member afterwards,
// as with parray, scode and pdispVal below.
Variant OfType(VARTYPE type) {
  Variant v;
  v->vt = type;
  return v;
}

TEST(VariantArgument, TextFormsOfScalars) {
  struct Case {
    Variant value;
    const char* text;
  };
  Case cases[] = {
      {Variant(1033), "1033"},
      {Variant(std::string_view("O'Neil")), "O'Neil"},
      {Variant(std::string_view("日本語")), "日本語"},
      {Double(2.5), "2.5"},
      {OfType(VT_EMPTY), ""},
  };
  // An Empty value is not a missing argument: it is present and reads as "". The double 2.5 reads
  // as "2.5", without padding zeros.
  for (const Case& c : cases) {
    VariantArgument argument(c.value.get(), "varLangID");
    EXPECT_FALSE(argument.IsMissing());
    EXPECT_FALSE(argument.IsCollection());
    EXPECT_EQ(argument.Text(), c.text);
  }
}

TEST(VariantArgument, ValuesWithoutATextFormFailWithTheirName) {
  Variant null_value = OfType(VT_NULL);
  Variant array = OfType(VT_ARRAY | VT_VARIANT);
  array->parray = nullptr;
  struct Case {
    const VARIANT* value;
    const char* fragment;
  };
  const Case cases[] = {{null_value.get(), "Null"}, {array.get(), "array"}};
  for (const Case& c : cases) {
    VariantArgument argument(c.value, "varComponentID");
    try {
      argument.Text();
      // Reached only when Text() returned instead of throwing. It records the failure and lets the
      // remaining case run.
      ADD_FAILURE() << c.fragment;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("varComponentID"), std::string::npos) << error.what();
    }
  }
  array->vt = VT_EMPTY;  // nothing to free
}

TEST(VariantArgument, MissingArgumentsAndByReferenceValues) {
  Variant missing = OfType(VT_ERROR);
  // Automation passes an omitted optional argument as VT_ERROR with this code. A null pointer
  // counts as missing too, and its text is empty.
  missing->scode = DISP_E_PARAMNOTFOUND;
  EXPECT_TRUE(VariantArgument(missing.get(), "varIDs").IsMissing());
  EXPECT_TRUE(VariantArgument(nullptr, "varIDs").IsMissing());
  EXPECT_EQ(VariantArgument(nullptr, "varLangID").Text(), "");

  Variant inner = Variant(1036);
  VARIANT by_reference;
  by_reference.vt = VT_BYREF | VT_VARIANT;
  // Borrows inner, which has to outlive every read through argument.
  by_reference.pvarVal = inner.get();
  VariantArgument argument(&by_reference, "varLangID");
  EXPECT_FALSE(argument.IsMissing());
  EXPECT_EQ(argument.Text(), "1036");
}

TEST(VariantArgument, ReadsACollectionThroughItsDispatchInterface) {
  Variant ids = Variant::Object(host::MakeIdCollection({"F3", "F1", "O'Neil"}).get());
  VariantArgument argument(ids.get(), "varIDs");
  ASSERT_TRUE(argument.IsCollection());
  EXPECT_EQ(argument.Count(), 3);
  // Positions count from 1, so 3 is the last of three items and 4 must fail.
  EXPECT_EQ(argument.ItemText(1), "F3");
  EXPECT_EQ(argument.ItemText(3), "O'Neil");
  try {
    argument.ItemText(4);
    ADD_FAILURE() << "position 4 of 3";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("varIDs.Item"), std::string::npos) << error.what();
  }

  Variant scalar = Variant(7);
  // A scalar is refused, not counted as a collection of one.
  EXPECT_THROW(VariantArgument(scalar.get(), "varIDs").Count(), std::runtime_error);
}

// An object is taken for the collection by its type; only its Count shows it is none.
TEST(VariantArgument, AnObjectWithoutCountFailsWhenCounted) {
  Variant nothing = OfType(VT_DISPATCH);
  nothing->pdispVal = nullptr;
  VariantArgument argument(nothing.get(), "varIDs");
  EXPECT_TRUE(argument.IsCollection());
  try {
    argument.Count();
    ADD_FAILURE() << "counted an object that is none";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("varIDs.Count"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace service
