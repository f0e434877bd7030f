/*
 * Exercises late-bound calls through a dispatch table: numbering the members, finding names,
 * converting arguments, writing results back and refusing descriptions that do not match their
 * functions. Most calls go from the test through the Invoke helper to a Subject, and a LateCall
 * collects the result, error code and exception for checking. Arguments stay the caller's
 * property, so the tests clear those that hold strings. A Subject keeps its state between calls,
 * which some table rows build on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/dispatch_table.h"
#include "invoke_helper.h"
#include "subject.h"

namespace {

using namespace testing_com;

constexpr WORD kGet = DISPATCH_PROPERTYGET;
constexpr WORD kPut = DISPATCH_PROPERTYPUT;
// The flags are bits: a caller that cannot tell a method from a property read sends kMethod |
// kGet.
constexpr WORD kMethod = DISPATCH_METHOD;

// The list has one entry per accessor, so Size appears twice with number 4 and Secret follows with
// 5. The indexes used below are places in this list and not member numbers: members[2] is Choose,
// whose number is 3.
TEST(DispatchTable, PropertiesShareTheirNumberAndNamesCountFromOne) {
  const auto& members = SubjectTable().members();
  const std::vector<std::pair<std::string, DISPID>> expected = {
      {"Echo", 1}, {"Append", 2}, {"Choose", 3}, {"Size", 4}, {"Size", 4},
      {"Secret", 5}, {"Negate", 6}, {"Mark", 7}, {"Fail", 8}};
  ASSERT_EQ(members.size(), expected.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(members[i].name, expected[i].first);
    EXPECT_EQ(members[i].dispid, expected[i].second) << members[i].name;
  }
  EXPECT_EQ(members[2].params[0].enum_name, "pjColour");
  EXPECT_TRUE(members[2].params[1].optional);
  EXPECT_EQ(members[2].result, VT_I4);
  EXPECT_TRUE(members[1].params[0].by_ref);
  EXPECT_EQ(members[6].params[0].vt, VT_BOOL);
}

TEST(DispatchTable, NamesIgnoreCase) {
  Subject subject;
  const struct {
    std::string member;
    std::vector<std::string> params;
    HRESULT hr;
    // The member's number comes first, then the parameters' places counted from 0: "EXTRA",
    // "colour" gives 1, 0. An unknown parameter leaves the member's number valid, but an unknown
    // member makes its parameters unknown too.
    std::vector<DISPID> ids;
  } cases[] = {
      {"choose", {"EXTRA", "colour"}, S_OK, {3, 1, 0}},
      {"SIZE", {}, S_OK, {4}},
      {"Size", {"value"}, S_OK, {4, 0}},
      {"Choose", {"nope"}, DISP_E_UNKNOWNNAME, {3, DISPID_UNKNOWN}},
      {"Missing", {"text"}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN, DISPID_UNKNOWN}},
  };
  for (const auto& c : cases) {
    std::vector<DISPID> ids;
    EXPECT_EQ(DispIdOf(&subject, c.member, c.params, ids), c.hr) << c.member;
    EXPECT_EQ(ids, c.ids) << c.member;
  }
}

// Whichever of a property's get and put comes first, its name finds the put, whose parameter
// can be named.
TEST(DispatchTable, APropertyIsNamedByItsPutInEitherOrder) {
  using S = ISubject;
  const com::DispatchTable get_first({com::PropertyGet<&S::get_Size>("Size"),
                                      com::PropertyPut<&S::put_Size>("Size", "value")});
  const com::DispatchTable put_first({com::PropertyPut<&S::put_Size>("Size", "value"),
                                      com::PropertyGet<&S::get_Size>("Size")});
  for (const com::DispatchTable* table : {&get_first, &put_first}) {
    // The interface takes pointers to writable characters, so the names live in strings of their
    // own and not in literals.
    std::u16string member = u"size", parameter = u"VALUE";
    LPOLESTR names[] = {member.data(), parameter.data()};
    DISPID ids[2] = {};
    EXPECT_EQ(table->GetIDsOfNames(names, 2, ids), S_OK);
    // In a table of its own the property is number 1, and the put's value is parameter 0. Had the
    // name led to the get, which has no parameters, "VALUE" could not be found.
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 0);
  }
}

struct Case {
  const char* what;
  const char* member;
  WORD flags;
  // A function rather than a ready list, because the arguments may own strings: they are made just
  // before the call and cleared right after it.
  std::function<std::vector<VARIANT>()> args;
  std::vector<std::string> named;
  std::string expected;
};

// One Subject serves all rows, so their order matters: the get after the put reads the -5 stored
// just before, and the later read expects the 12 that was put as text.
TEST(DispatchTable, InvokeConvertsArgumentsAndFindsTheRightMember) {
  // The answers of Choose show what arrived: a hundred times the colour, plus 2 if extra was given
  // and 1 if not. Colour 3 with extra 0 gives 302, so a given 0 is not taken for a missing
  // argument. In "named twice" colour comes once by position and once by name, which is an error.
  // The name "=" marks the value of a put. A true Boolean is -1 in a VARIANT, so negating 0 gives
  // -1.
  const Case cases[] = {
      {"method with result", "Echo", kMethod, [] { return std::vector{Text("abc")}; }, {}, "BSTR:abc"},
      {"method called as a read", "Echo", kMethod | kGet, [] { return std::vector{Text("x")}; }, {}, "BSTR:x"},
      {"number where text is due", "Echo", kMethod, [] { return std::vector{I4(42)}; }, {}, "BSTR:42"},
      {"no argument", "Echo", kMethod, [] { return std::vector<VARIANT>{}; }, {}, "bad param count"},
      {"one argument too many", "Echo", kMethod, [] { return std::vector{Text("a"), Text("b")}; }, {},
       "bad param count"},
      {"Null has no text", "Echo", kMethod, [] { return std::vector{Of(VT_NULL)}; }, {}, "mismatch"},
      {"optional left out", "Choose", kMethod, [] { return std::vector{I4(pjColourRed)}; }, {}, "I4:101"},
      {"optional passed as missing", "Choose", kMethod, [] { return std::vector{I4(2), Missing()}; }, {}, "I4:201"},
      {"optional given", "Choose", kMethod, [] { return std::vector{I4(2), Text("x")}; }, {}, "I4:202"},
      {"value outside the enumeration", "Choose", kMethod, [] { return std::vector{I4(99)}; }, {}, "I4:9901"},
      {"enumeration value as text", "Choose", kMethod, [] { return std::vector{Text("2")}; }, {}, "I4:201"},
      {"named arguments in any order", "Choose", kMethod, [] { return std::vector{I4(0), I4(3)}; },
       {"extra", "colour"}, "I4:302"},
      {"named optional only", "Choose", kMethod, [] { return std::vector{I4(0)}; }, {"extra"}, "param not optional"},
      {"named twice", "Choose", kMethod, [] { return std::vector{I4(1), I4(2)}; }, {"colour"}, "param not found"},
      {"Boolean from text", "Negate", kMethod, [] { return std::vector{Text("True")}; }, {}, "BOOL:0"},
      {"Boolean from a number", "Negate", kMethod, [] { return std::vector{I4(0)}; }, {}, "BOOL:-1"},
      {"put by named value", "Size", kPut, [] { return std::vector{I4(-5)}; }, {"="}, "EMPTY"},
      {"get after put", "Size", kGet, [] { return std::vector<VARIANT>{}; }, {}, "I4:-5"},
      {"put by position", "Size", kPut, [] { return std::vector{Text("12")}; }, {}, "EMPTY"},
      {"property read as method", "Size", kMethod | kGet, [] { return std::vector<VARIANT>{}; }, {}, "I4:12"},
      {"property is no method", "Size", kMethod, [] { return std::vector<VARIANT>{}; }, {}, "member not found"},
      {"put out of range", "Size", kPut, [] { return std::vector{R8(1e10)}; }, {"="}, "overflow"},
      {"write-only property read", "Secret", kGet, [] { return std::vector<VARIANT>{}; }, {}, "member not found"},
      {"write-only property put", "Secret", kPut, [] { return std::vector{Text("pw")}; }, {"="}, "EMPTY"},
      {"method is no property", "Echo", kPut, [] { return std::vector{Text("a")}; }, {"="}, "member not found"},
      {"failure", "Fail", kMethod, [] { return std::vector{Text("it broke")}; }, {}, "exception: it broke"},
  };
  Subject subject;
  for (const Case& c : cases) {
    std::vector<VARIANT> args = c.args();
    LateCall call;
    Invoke(&subject, c.member, c.flags, args, c.named, call);
    EXPECT_EQ(call.Outcome(), c.expected) << c.what;
    for (VARIANT& a : args) VariantClear(&a);
  }
  // The write-only property has no get to read it back through, so the stored value is looked at
  // directly.
  EXPECT_EQ(subject.secret, "pw");
  // The count is back at its starting value, so no call kept a reference.
  EXPECT_EQ(subject.references, 1u);
}

// Arguments travel in reverse order, and the reported index counts in that order: 0 means the last
// argument, the Null suffix. The number 1 for the text converts without trouble.
TEST(DispatchTable, AFailedConversionNamesTheArgument) {
  Subject subject;
  std::vector<VARIANT> args{I4(1), Of(VT_NULL)};  // Append(text, suffix): suffix is rgvarg[0]
  LateCall call;
  Invoke(&subject, "Append", kMethod, args, {}, call);
  EXPECT_EQ(call.hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(call.argument_error, 0u);
}

// The same failure is reported in two ways. With an exception record the call returns
// DISP_E_EXCEPTION and the original E_FAIL moves into scode; without one E_FAIL itself comes back.
// In the first case the thread's error object also remains readable after the call.
TEST(DispatchTable, AFailureFillsTheExceptionAndKeepsTheErrorObject) {
  Subject subject;
  std::vector<VARIANT> args{Text("disk full")};
  LateCall with;
  Invoke(&subject, "Fail", kMethod, args, {}, with);
  ASSERT_EQ(with.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(with.exception.scode, E_FAIL);
  // The strings in the exception record have been filled by the callee; the source names the
  // object that failed.
  EXPECT_EQ(com::ToUtf8(with.exception.bstrSource), "Test.Subject");
  EXPECT_EQ(com::PeekErrorObject().description, "disk full");

  LateCall without;
  Invoke(&subject, "Fail", kMethod, args, {}, without, false);
  EXPECT_EQ(without.hr, E_FAIL);
  VariantClear(&args[0]);
}

TEST(DispatchTable, ByReferenceArgumentsWriteBackToTheCaller) {
  Subject subject;
  // Takes a plain copy of the VARIANT, which shares its string or pointer with the caller's. It
  // therefore clears just the suffix it made itself and leaves the text argument to the caller.
  const auto append = [&](VARIANT text_argument) {
    std::vector<VARIANT> args{text_argument, Text("!")};
    LateCall call;
    Invoke(&subject, "Append", kMethod, args, {}, call);
    EXPECT_EQ(call.hr, S_OK);
    VariantClear(&args[1]);
  };

  // The call may put another string into text, so it must be freed through the variable afterwards
  // and not through a pointer saved earlier.
  BSTR text = SysAllocString(u"hi");
  VARIANT by_ref = Of(VT_BSTR | VT_BYREF);
  by_ref.pbstrVal = &text;
  append(by_ref);
  EXPECT_EQ(com::ToUtf8(text), "hi!");
  SysFreeString(text);

  // Here the reference leads to a whole VARIANT. As it holds a string, the changed text can go
  // back into it, and holder still owns the result.
  VARIANT holder = Text("hey");
  VARIANT variant_ref = Of(VT_VARIANT | VT_BYREF);
  variant_ref.pvarVal = &holder;
  append(variant_ref);
  EXPECT_EQ(Render(holder), "BSTR:hey!");
  VariantClear(&holder);

  VARIANT by_value = Text("val");
  append(by_value);
  EXPECT_EQ(Render(by_value), "BSTR:val");  // passed by value: the caller keeps its own
  VariantClear(&by_value);

  VARIANT number = I4(5);
  VARIANT number_ref = Of(VT_VARIANT | VT_BYREF);
  number_ref.pvarVal = &number;
  append(number_ref);
  EXPECT_EQ(Render(number), "I4:5");  // another type: converted, not written back
}

// Both VARIANTs are copied into the loop's list before the first call. The second copy carries the
// address of target, and through it the 7 arrives. The number that then stands in target owns no
// memory, so there is nothing to clear.
TEST(DispatchTable, AVariantParameterReachesTheCallersVariantOnlyByReference) {
  Subject subject;
  VARIANT target = Text("before");
  VARIANT reference = Of(VT_VARIANT | VT_BYREF);
  reference.pvarVal = &target;
  for (VARIANT argument : {target, reference}) {
    std::vector<VARIANT> args{argument};
    LateCall call;
    Invoke(&subject, "Mark", kMethod, args, {}, call);
    EXPECT_EQ(call.hr, S_OK);
  }
  EXPECT_EQ(Render(target), "I4:7");
}

// Calls the object directly to send what a lookup by name would not: number 99, past the last
// member, and flags with no bit set. Both count as member not found, while a missing argument
// block is an invalid argument.
TEST(DispatchTable, UnknownNumbersAndBadFlags) {
  Subject subject;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(subject.Invoke(99, GUID_NULL, 0, kMethod, &none, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(subject.Invoke(1, GUID_NULL, 0, 0, &none, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(subject.Invoke(1, GUID_NULL, 0, kMethod, nullptr, &result, nullptr, nullptr), E_INVALIDARG);
}

// Has no implementation and is never instantiated; the descriptions below need just the signatures
// of its member functions.
class IBad : public IDispatch {
 public:
  virtual HRESULT Two(LONG a, LONG b) = 0;
  virtual HRESULT Result(BSTR* a, VARIANT* b) = 0;
  virtual HRESULT Getter(LONG a, LONG* b) = 0;
  virtual HRESULT Putter(LONG* a) = 0;
  virtual HRESULT Text(BSTR a) = 0;
};

// The refusals cover too few and too many parameter names, a read that takes an argument, a put
// whose value is a pointer, an enumeration on a text parameter, and two methods of one name. A get
// and a put may share a name, as Size does, but two methods may not.
TEST(DispatchTable, ADescriptionThatDoesNotFitItsFunctionIsRefused) {
  const std::function<void()> bad[] = {
      [] { com::Method<&IBad::Two>("Two", {"a"}); },
      [] { com::Method<&IBad::Two>("Two", {"a", "b", "c"}); },
      [] { com::Method<&IBad::Result>("Result", {"a"}); },  // a VARIANT* cannot be the result
      [] { com::PropertyGet<&IBad::Getter>("Getter"); },
      [] { com::PropertyPut<&IBad::Putter>("Putter"); },
      [] { com::Method<&IBad::Text>("Text", {com::Param("a").Enum("pjColour")}); },
      [] { com::DispatchTable({com::Method<&IBad::Two>("Two", {"a", "b"}), com::Method<&IBad::Two>("Two", {"a", "b"})}); },
  };
  // The descriptions are wrapped in functions so that each one is built, and throws, inside the
  // check.
  for (const auto& describe : bad) EXPECT_THROW(describe(), std::logic_error);
}

}  // namespace
