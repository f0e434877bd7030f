#include "variant_argument.h"

#include <gtest/gtest.h>

#include "com/bstr.h"
#include "id_collection.h"
#include "request_selection.h"

namespace service {
namespace {

struct Variant {
  VARIANT v;
  Variant() { VariantInit(&v); }
  ~Variant() { VariantClear(&v); }
  static Variant Long(LONG value) {
    Variant r;
    r.v.vt = VT_I4;
    r.v.lVal = value;
    return r;
  }
  static Variant Text(const char16_t* text) {
    Variant r;
    r.v.vt = VT_BSTR;
    r.v.bstrVal = SysAllocString(text);
    return r;
  }
  static Variant Double(double value) {
    Variant r;
    r.v.vt = VT_R8;
    r.v.dblVal = value;
    return r;
  }
  static Variant Type(VARTYPE type) {
    Variant r;
    r.v.vt = type;
    return r;
  }
  static Variant Object(com::ComPtr<IDispatch> object) {
    Variant r;
    r.v.vt = VT_DISPATCH;
    r.v.pdispVal = object.Detach();
    return r;
  }
  Variant(Variant&& o) noexcept : v(o.v) { VariantInit(&o.v); }
};

TEST(VariantArgument, TextFormsOfScalars) {
  struct Case {
    Variant value;
    const char* text;
  };
  Case cases[] = {
      {Variant::Long(1033), "1033"},
      {Variant::Text(u"O'Neil"), "O'Neil"},
      {Variant::Text(u"日本語"), "日本語"},
      {Variant::Double(2.5), "2.5"},
      {Variant::Type(VT_EMPTY), ""},
  };
  for (const Case& c : cases) {
    VariantArgument argument(&c.value.v, "varLangID");
    EXPECT_FALSE(argument.IsMissing());
    EXPECT_FALSE(argument.IsCollection());
    EXPECT_EQ(argument.Text(), c.text);
  }
}

TEST(VariantArgument, ValuesWithoutATextFormFailWithTheirName) {
  Variant null_value = Variant::Type(VT_NULL);
  Variant array = Variant::Type(VT_ARRAY | VT_VARIANT);
  array.v.parray = nullptr;
  struct Case {
    const VARIANT* value;
    const char* fragment;
  };
  const Case cases[] = {{&null_value.v, "Null"}, {&array.v, "array"}};
  for (const Case& c : cases) {
    VariantArgument argument(c.value, "varComponentID");
    try {
      argument.Text();
      ADD_FAILURE() << c.fragment;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("varComponentID"), std::string::npos) << error.what();
    }
  }
  array.v.vt = VT_EMPTY;  // nothing to free
}

TEST(VariantArgument, MissingArgumentsAndByReferenceValues) {
  Variant missing = Variant::Type(VT_ERROR);
  missing.v.scode = DISP_E_PARAMNOTFOUND;
  EXPECT_TRUE(VariantArgument(&missing.v, "varIDs").IsMissing());
  EXPECT_TRUE(VariantArgument(nullptr, "varIDs").IsMissing());
  EXPECT_EQ(VariantArgument(nullptr, "varLangID").Text(), "");

  Variant inner = Variant::Long(1036);
  VARIANT by_reference;
  by_reference.vt = VT_BYREF | VT_VARIANT;
  by_reference.pvarVal = &inner.v;
  VariantArgument argument(&by_reference, "varLangID");
  EXPECT_FALSE(argument.IsMissing());
  EXPECT_EQ(argument.Text(), "1036");
}

TEST(VariantArgument, ReadsACollectionThroughItsDispatchInterface) {
  Variant ids = Variant::Object(host::MakeIdCollection({"F3", "F1", "O'Neil"}));
  VariantArgument argument(&ids.v, "varIDs");
  ASSERT_TRUE(argument.IsCollection());
  EXPECT_EQ(argument.Count(), 3);
  EXPECT_EQ(argument.ItemText(1), "F3");
  EXPECT_EQ(argument.ItemText(3), "O'Neil");
  try {
    argument.ItemText(4);
    ADD_FAILURE() << "position 4 of 3";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("varIDs.Item"), std::string::npos) << error.what();
  }

  Variant scalar = Variant::Long(7);
  EXPECT_THROW(VariantArgument(&scalar.v, "varIDs").Count(), std::runtime_error);
}

TEST(VariantArgument, AnObjectWithoutCountIsNoCollection) {
  Variant nothing = Variant::Type(VT_DISPATCH);
  nothing.v.pdispVal = nullptr;
  VariantArgument argument(&nothing.v, "varIDs");
  EXPECT_TRUE(argument.IsCollection());
  EXPECT_THROW(argument.Count(), std::runtime_error);
}

}  // namespace
}  // namespace service
