// The members of a Tallyra object, called early-bound through the vtable and late-bound through
// IDispatch::Invoke, as a host created it from the ProgID.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "com/bstr_util.h"
#include "com/create_object.h"
#include "com/error.h"
#include "com/ptr.h"
#include "com/variant_util.h"
#include "component_fixture.h"
#include "invoke_helper.h"
#include "tallyra_interface.h"

namespace {

using testing_com::Code;
using testing_component::ComponentTest;

// The order matters: RunEarly uses the value as an index into its prefixes, so Get is 0, Put is 1
// and Call is 2.
enum class Kind { Get, Put, Call };

// One call on the object, written so that the early-bound and the late-bound pass can both run it
// and compare with the same expected text.
struct Step {
  const char* what;
  Kind kind;
  const char* member;
  std::vector<com::Variant> args;
  std::string expected;  // the result as testing_com::Render gives it, or the failure's code and source
  bool late_only = false;  // no early-bound form: the interface has no such function
};

// The failure as the caller sees it: the code and the error object's source.
std::string Failure(HRESULT code) {
  // Reads the error object of the last failure, so it has to run before another COM call can
  // replace that object.
  return Code(code) + " from " + com::PeekErrorObject().source;
}

using Early = std::function<std::string(service::_Tallyra&, std::vector<com::Variant>&)>;

// The argument must hold a BSTR, since the union member is read without a look at the variant's
// type. The string stays owned by the variant.
BSTR TextArg(std::vector<com::Variant>& a, std::size_t i) { return a[i]->bstrVal; }
LONG LongArg(std::vector<com::Variant>& a, std::size_t i) { return a[i]->lVal; }

// Calls render only on success, because an out value means something only then. A failure becomes
// text too, so both outcomes compare as strings.
template <typename Call>
std::string Ran(HRESULT hr, Call&& render) {
  return SUCCEEDED(hr) ? render() : Failure(hr);
}

// Maps a kind prefix and member name, such as "put Font", to the direct interface call. Results
// are worded as the late-bound pass words them: "BSTR:" or "I4:" before a value and "EMPTY" for a
// call that returns none.
const std::map<std::string, Early>& EarlyCalls() {
  using service::_Tallyra;
  // The LONG getters start their result at 1, so a getter that succeeds without writing would give
  // "I4:1" and miss the expected "I4:0".
  static const std::map<std::string, Early> calls = {
      {"get DBPath", [](_Tallyra& t, auto&) { com::Bstr r; return Ran(t.get_DBPath(r.Out()), [&] { return "BSTR:" + com::ToUtf8(r.get()); }); }},
      {"get Font", [](_Tallyra& t, auto&) { com::Bstr r; return Ran(t.get_Font(r.Out()), [&] { return "BSTR:" + com::ToUtf8(r.get()); }); }},
      {"get FontSize", [](_Tallyra& t, auto&) { LONG r = 1; return Ran(t.get_FontSize(&r), [&] { return "I4:" + std::to_string(r); }); }},
      {"get CharSet", [](_Tallyra& t, auto&) { LONG r = 1; return Ran(t.get_CharSet(&r), [&] { return "I4:" + std::to_string(r); }); }},
      {"put DBPath", [](_Tallyra& t, auto& a) { return Ran(t.put_DBPath(TextArg(a, 0)), [] { return "EMPTY"; }); }},
      {"put Font", [](_Tallyra& t, auto& a) { return Ran(t.put_Font(TextArg(a, 0)), [] { return "EMPTY"; }); }},
      {"put Password", [](_Tallyra& t, auto& a) { return Ran(t.put_Password(TextArg(a, 0)), [] { return "EMPTY"; }); }},
      {"put FontSize", [](_Tallyra& t, auto& a) { return Ran(t.put_FontSize(LongArg(a, 0)), [] { return "EMPTY"; }); }},
      {"put CharSet", [](_Tallyra& t, auto& a) { return Ran(t.put_CharSet(LongArg(a, 0)), [] { return "EMPTY"; }); }},
      {"call MakeEvaluationReport",
       [](_Tallyra& t, auto& a) {
         // Stands for the three optional arguments that a step leaves out; an early-bound caller
         // has to pass them explicitly.
         com::Variant missing = com::Variant::Missing();
         // These are plain struct copies that the callee gets by address; the variant above stays
         // the owner.
         VARIANT lang = *missing.get(), component = *missing.get(), ids = *missing.get();
         return Ran(t.MakeEvaluationReport(static_cast<service::pjEvaluationReportLevel>(LongArg(a, 0)),
                                           TextArg(a, 1), &lang, &component, &ids),
                    [] { return "EMPTY"; });
       }},
  };
  return calls;
}

// Runs the step by member name through IDispatch::Invoke, the way a scripting host does, and gives
// its outcome as text.
std::string RunLate(IDispatch& object, const Step& step) {
  // Shallow copies: strings inside still belong to step.args, which outlives the call, so nothing
  // is cleared here.
  std::vector<VARIANT> args;
  for (const com::Variant& v : step.args) args.push_back(*v.get());
  const WORD flags = step.kind == Kind::Get   ? DISPATCH_PROPERTYGET
                     : step.kind == Kind::Put ? DISPATCH_PROPERTYPUT
                                              : DISPATCH_METHOD;
  testing_com::LateCall call;
  // IDispatch takes the new value of a property put as a named argument, so only a put hands over
  // a name.
  testing_com::Invoke(&object, step.member, flags, args, step.kind == Kind::Put ? std::vector<std::string>{"="}
                                                                               : std::vector<std::string>{},
                      call);
  // The member's own failure travels in the exception record while the call returns the general
  // DISP_E_EXCEPTION. Code and source are put together as Failure does, so one expected text
  // serves both passes.
  if (call.hr == DISP_E_EXCEPTION) {
    return Code(call.exception.scode) + " from " + com::ToUtf8(call.exception.bstrSource);
  }
  return call.Outcome();
}

// Builds the key from kind and member: Kind::Put with "Font" looks up "put Font".
std::string RunEarly(service::_Tallyra& object, Step& step) {
  const char* kinds[] = {"get ", "put ", "call "};
  const auto call = EarlyCalls().find(kinds[static_cast<int>(step.kind)] + std::string(step.member));
  // This text matches no expected result, so a step without an entry in the table fails the test
  // and is not silently skipped.
  if (call == EarlyCalls().end()) return "<no early-bound form in the test>";
  return call->second(object, step.args);
}

// The steps form one sequence for a new object: reads rely on the puts before them, so order
// matters when steps are added or moved.
std::vector<Step> PropertySteps(const std::string& output_folder) {
  using com::Variant;
  std::vector<Step> steps;
  const auto add = [&](const char* what, Kind kind, const char* member, std::vector<Variant> args,
                       std::string expected, bool late_only = false) {
    steps.push_back({what, kind, member, std::move(args), std::move(expected), late_only});
  };
  add("a new object has no database path", Kind::Get, "DBPath", {}, "BSTR:");
  add("no font", Kind::Get, "Font", {}, "BSTR:");
  add("font size 0", Kind::Get, "FontSize", {}, "I4:0");
  add("character set 0", Kind::Get, "CharSet", {}, "I4:0");
  add("font put", Kind::Put, "Font", {Variant("Arial")}, "EMPTY");
  add("font read back", Kind::Get, "Font", {}, "BSTR:Arial");
  add("negative size is stored", Kind::Put, "FontSize", {Variant(-5)}, "EMPTY");
  add("negative size read back", Kind::Get, "FontSize", {}, "I4:-5");
  add("any character set", Kind::Put, "CharSet", {Variant(128)}, "EMPTY");
  add("character set read back", Kind::Get, "CharSet", {}, "I4:128");
  // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
  // and the f of "fung" is one. The bytes C3 BC are the UTF-8 form of the umlaut.
  add("path with blanks, quote and umlaut", Kind::Put, "DBPath", {Variant("C:\\Pr\xC3\xBC" "fung; \"x\".mdb")}, "EMPTY");
  add("path read back unchanged", Kind::Get, "DBPath", {}, "BSTR:C:\\Pr\xC3\xBC" "fung; \"x\".mdb");
  add("empty path", Kind::Put, "DBPath", {Variant("")}, "EMPTY");
  add("empty path read back", Kind::Get, "DBPath", {}, "BSTR:");
  add("password put", Kind::Put, "Password", {Variant("s3cret")}, "EMPTY");
  // Marked late-only because a missing getter can be asked for by name but has no function to call
  // through the vtable.
  add("password cannot be read", Kind::Get, "Password", {}, "member not found", true);
  add("user-interface language cannot be read", Kind::Get, "UILanguage", {}, "member not found", true);
  // 1 and 4 are the ends of the level enumeration; 0, 99 and -1 lie outside it and succeed as
  // well.
  for (int level : {0, 99, 1, 4, -1}) {
    add("evaluation report at any level", Kind::Call, "MakeEvaluationReport", {Variant(level), Variant(output_folder)},
        "EMPTY");
  }
  add("evaluation report changes no property", Kind::Get, "Font", {}, "BSTR:Arial");
  add("nor the font size", Kind::Get, "FontSize", {}, "I4:-5");
  return steps;
}

TEST_F(ComponentTest, PropertiesAndEvaluationReportEarlyAndLateBound) {
  // The object is created from its ProgID through the fixture's registry, so registration has to
  // come first.
  ASSERT_EQ(dll.register_server(), S_OK);
  for (bool early : {true, false}) {
    // Each pass gets a new object, as the first steps expect initial values that the earlier pass
    // has changed.
    auto object = com::CreateObjectAs<service::_Tallyra>(service::kTallyraProgId, service::IID__Tallyra, Registry());
    ASSERT_TRUE(object);
    for (Step& step : PropertySteps(output_folder_.string())) {
      if (early && step.late_only) continue;
      const std::string outcome = early ? RunEarly(*object, step) : RunLate(*object, step);
      EXPECT_EQ(outcome, step.expected) << (early ? "early-bound: " : "late-bound: ") << step.what;
    }
  }
  // The evaluation report was given this folder five times in each pass and still wrote nothing
  // there.
  EXPECT_TRUE(std::filesystem::is_empty(output_folder_));
}

// A failing member leaves an error object of the component's source that says what failed.
TEST_F(ComponentTest, FailingMembersLeaveAnErrorObject) {
  ASSERT_EQ(dll.register_server(), S_OK);
  auto object = com::CreateObjectAs<service::_Tallyra>(service::kTallyraProgId, service::IID__Tallyra, Registry());
  com::Bstr folder = com::Bstr::FromUtf8(output_folder_.string());
  com::Bstr a = com::Bstr::FromUtf8("a");
  com::Bstr result;
  // The put succeeds for a path that does not exist; the failure shows only when
  // MakeAnalysisReport needs the database.
  ASSERT_EQ(object->put_DBPath(com::Bstr::FromUtf8("/nonexistent/project.mdb").get()), S_OK);
  com::Variant language = com::Variant(std::string_view("1036")), component = com::Variant(std::string_view("C1"));
  com::Variant ids = com::Variant(std::string_view("F1"));
  // The call is held as a closure so that it runs inside the loop, directly before its own error
  // object is read.
  struct Member {
    const char* name;
    std::function<HRESULT()> call;
    HRESULT result;
    const char* fragment;
  };
  // The first three pass a null pointer for an input text and get E_POINTER; OutputFileBaseName
  // shows that one null among two is enough. The last has complete arguments and fails with E_FAIL
  // on the database path set above.
  const std::vector<Member> members = {
      {"PathAddBackslashIfRequired", [&] { return object->PathAddBackslashIfRequired(nullptr, result.Out()); },
       E_POINTER, "no place"},
      {"OutputFileBaseName", [&] { return object->OutputFileBaseName(a.Out(), nullptr, result.Out()); }, E_POINTER,
       "no place"},
      {"BuildAdoConnectString", [&] { return object->BuildAdoConnectString(nullptr, nullptr, result.Out()); },
       E_POINTER, "no place"},
      {"MakeAnalysisReport",
       [&] {
         return object->MakeAnalysisReport(service::pjAnalysisReportLevelFile, folder.get(), language.get(),
                                           component.get(), ids.get());
       },
       E_FAIL, "/nonexistent/project.mdb"},
  };
  for (const Member& member : members) {
    EXPECT_EQ(member.call(), member.result) << member.name;
    const com::ErrorText error = com::PeekErrorObject();
    EXPECT_EQ(error.source, "KdlTallyra.Tallyra") << member.name;
    // Only a fragment of the description is fixed, so the wording around it can change without
    // breaking the test.
    EXPECT_NE(error.description.find(member.fragment), std::string::npos) << member.name << ": " << error.description;
  }
  EXPECT_TRUE(std::filesystem::is_empty(output_folder_));
}

}  // namespace
