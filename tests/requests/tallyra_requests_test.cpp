// The report methods and the naming members through the object's interface, as a host calls
// them: VARIANT arguments, the host's ID collection, failed results with error objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "com/bstr_util.h"
#include "com/error.h"
#include "com/variant_util.h"
#include "common/utf.h"
#include "id_collection.h"
#include "report_methods.h"
#include "road_fixture.h"
#include "tallyra.h"
#include "win/component.h"

namespace service {
namespace {

using com::Variant;
using testing::FreezeClock;
using testing::kFrozenStamp;
using testing::LayoutStarts;
using testing::OnFreshThread;
using testing::ProbeLayouts;
using testing::ScratchFolder;

// Makes an object set up like one a host has configured, by default for the fixture database.
// Attach takes over the reference that the new object starts with.
com::ComPtr<_Tallyra> NewObject(const std::string& db = testing::FixtureDatabase().string(),
                                const std::string& password = "") {
  auto object = com::ComPtr<_Tallyra>::Attach(new Tallyra);
  object->put_DBPath(com::Bstr::FromUtf8(db).get());
  object->put_Password(com::Bstr::FromUtf8(password).get());
  return object;
}

// The collection returned by MakeIdCollection is a temporary, so from here on the Variant is what
// keeps it alive.
Variant Collection(const std::vector<std::string>& ids) {
  return Variant::Object(host::MakeIdCollection(ids).get());
}

Variant Text(std::string_view text) { return Variant(text); }

// The description of the error object a failed call left.
std::string ErrorDescription() { return com::PeekErrorObject().description; }

// Reads in binary mode so that workbooks compare byte for byte. A file that cannot be opened gives
// an empty string and no error, so a caller comparing two files must also check that there is
// content.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Probe layouts for every kind on the calling thread, for the life of the object.
class ThreadLayouts {
 public:
  // The thread is given a pointer to the member, not to the parameter, so the registry is moved
  // into place first. The object must stay where it is and be destroyed on the thread that created
  // it.
  explicit ThreadLayouts(reporting::LayoutRegistry layouts) : layouts_(std::move(layouts)) {
    SetThreadLayoutsForTesting(&layouts_);
  }
  // The destructor body runs before layouts_ is destroyed, so the thread drops its pointer while
  // the registry still exists.
  ~ThreadLayouts() { SetThreadLayoutsForTesting(nullptr); }

 private:
  reporting::LayoutRegistry layouts_;
};

TEST(TallyraNamingMembers, PathAddBackslashIfRequiredWritesTheFolderBack) {
  struct Case {
    const char* folder;
    const char* expected;
  };
  // Only a folder without a closing separator changes: "/srv/out" gains a slash, a path ending in
  // either kind of slash stays as it is, and an empty one stays empty.
  const Case cases[] = {{"/srv/out", "/srv/out/"}, {"C:\\out\\", "C:\\out\\"}, {"C:/out/", "C:/out/"}, {"", ""}};
  const auto object = NewObject();
  for (const Case& c : cases) {
    // Held as a raw BSTR because the method may put another string in its place; whichever string
    // it holds after the call is freed below.
    BSTR in_out = com::AllocateBstr(std::string_view(c.folder));
    com::Bstr result;
    ASSERT_EQ(object->PathAddBackslashIfRequired(&in_out, result.Out()), S_OK);
    EXPECT_EQ(com::ToUtf8(result.get()), c.expected);
    EXPECT_EQ(com::ToUtf8(in_out), c.expected);
    SysFreeString(in_out);
  }
  com::Bstr result;
  EXPECT_EQ(object->PathAddBackslashIfRequired(nullptr, result.Out()), E_POINTER);
}

TEST(TallyraNamingMembers, OutputFileBaseNameReadsTheClock) {
  OnFreshThread([] {
    FreezeClock();
    const auto object = NewObject();
    com::Bstr level = com::Bstr::FromUtf8("Comp"), type = com::Bstr::FromUtf8("RFQ");
    // The method takes BSTR*, so it gets copies of the pointers while level and type remain the
    // owners of the strings.
    BSTR level_in = level.get(), type_in = type.get();
    com::Bstr result;
    ASSERT_EQ(object->OutputFileBaseName(&level_in, &type_in, result.Out()), S_OK);
    // The name is the type, "Report", the level, a space and the time: "RFQ" and "Comp" give
    // "RFQReportComp" before the stamp.
    EXPECT_EQ(com::ToUtf8(result.get()), "RFQReportComp 31-12-99 23.59.09");
    // Compares pointers rather than text, so a replaced string with the same content would fail
    // too.
    EXPECT_EQ(level_in, level.get());  // the arguments are left as they were
  });
}

TEST(TallyraReportMethods, ReadTheirArgumentsThroughTheInterface) {
  OnFreshThread([] {
    FreezeClock();
    ThreadLayouts layouts(ProbeLayouts());
    ScratchFolder folder;
    const auto object = NewObject();
    const com::Bstr out = com::Bstr::FromUtf8(folder.path().string());
    // The apostrophe in the last ID tests the quoting, and that ID is also the one that adds no
    // file name: three IDs lead to two names below.
    Variant ids = Collection({"F3", "F1", "O'Neil"});
    // Passed as a number, while the component is passed as text; both end up as text in the
    // globals.
    Variant language = Variant(1036);
    Variant component = Text("C1");
    ASSERT_EQ(object->MakeAnalysisReport(pjAnalysisReportLevelFile, out.get(), language.get(), component.get(),
                                         ids.get()),
              S_OK)
        << ErrorDescription();
    // A reference to the thread's live state, not a copy: the checks after the status report below
    // read what that second request left.
    const TlyGlobals& g = Globals();
    // The apostrophe is doubled, which is how SQL writes one inside a quoted text: O'Neil becomes
    // 'O''Neil'.
    EXPECT_EQ(g.gstrIDList, " in ('F3','F1','O''Neil') ");
    EXPECT_EQ(g.gstrLangID, "1036");
    EXPECT_EQ(g.gstrComponentID, "C1");
    EXPECT_EQ(g.gstrFilesInReport, "b-guide.htm, c-index.htm");
    const std::string base = std::string("AnalysisReportFile ") + kFrozenStamp;
    // Compares the complete folder listing, so an extra file fails the test as much as a missing
    // one.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{base + ".txt", base + ".xls"}));
    EXPECT_NE(FileBytes(folder.path() / (base + ".txt")).find("Road test"), std::string::npos);

    Variant missing = Variant::Missing();
    // A scalar where other status levels need a collection. At project level it is accepted and
    // leaves the list empty; at level 2 the failure cases below expect such a scalar to be
    // refused.
    Variant one = Variant(1033);
    ASSERT_EQ(object->MakeStatusReport(pjStatusReportLevelProject, out.get(), missing.get(), one.get()), S_OK)
        << ErrorDescription();
    EXPECT_EQ(g.gstrIDList, " in () ");
    // Set although no language was passed.
    EXPECT_EQ(g.gintLanguageCount, 2);
    EXPECT_EQ(g.gastrStatusText[5], "Translation in progress");
  });
}

// Forwards every member to a real object and records the helper members the request calls.
class RecordingObject final : public _Tallyra {
 public:
  explicit RecordingObject(com::ComPtr<_Tallyra> inner) : inner_(std::move(inner)) {}
  // One entry per recorded call, in call order: the member's name and then the arguments chosen
  // for the log.
  std::vector<std::string> calls;

  // Hands out the real object's interfaces, so a caller that goes on through one of them, or
  // through Invoke, is no longer recorded. Only direct calls on this object reach the log.
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return inner_->QueryInterface(riid, ppv); }
  // Fixed counts, because the recorder is a local variable of the test: releasing it must not
  // delete it. The real object is kept alive by inner_.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT* count) override { return inner_->GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override { return inner_->GetTypeInfo(i, lcid, info); }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT n, LCID lcid, DISPID* ids) override {
    return inner_->GetIDsOfNames(riid, names, n, lcid, ids);
  }
  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* e,
                 UINT* arg) override {
    return inner_->Invoke(id, riid, lcid, flags, params, result, e, arg);
  }
  HRESULT MakeRFQReport(pjRFQReportLevel l, BSTR o, VARIANT* a, VARIANT* b) override {
    // Helper calls made inside this method go to the real object and are not recorded, which is
    // why the test below passes the recorder to RunReportMethod instead of calling this.
    return inner_->MakeRFQReport(l, o, a, b);
  }
  HRESULT PathAddBackslashIfRequired(BSTR* path, BSTR* result) override {
    // Logged before forwarding, because the real member writes its result back into *path; the log
    // then shows the folder as the request passed it.
    calls.push_back("PathAddBackslashIfRequired " + com::ToUtf8(*path));
    return inner_->PathAddBackslashIfRequired(path, result);
  }
  HRESULT OutputFileBaseName(BSTR* level, BSTR* type, BSTR* result) override {
    calls.push_back("OutputFileBaseName " + com::ToUtf8(*level) + " " + com::ToUtf8(*type));
    return inner_->OutputFileBaseName(level, type, result);
  }
  HRESULT put_DBPath(BSTR v) override { return inner_->put_DBPath(v); }
  HRESULT get_DBPath(BSTR* v) override { return inner_->get_DBPath(v); }
  HRESULT put_Font(BSTR v) override { return inner_->put_Font(v); }
  HRESULT get_Font(BSTR* v) override { return inner_->get_Font(v); }
  HRESULT put_FontSize(LONG v) override { return inner_->put_FontSize(v); }
  HRESULT get_FontSize(LONG* v) override { return inner_->get_FontSize(v); }
  HRESULT put_CharSet(LONG v) override { return inner_->put_CharSet(v); }
  HRESULT get_CharSet(LONG* v) override { return inner_->get_CharSet(v); }
  HRESULT put_Password(BSTR v) override { return inner_->put_Password(v); }
  HRESULT MakeAnalysisReport(pjAnalysisReportLevel l, BSTR o, VARIANT* a, VARIANT* b, VARIANT* c) override {
    return inner_->MakeAnalysisReport(l, o, a, b, c);
  }
  HRESULT MakeUpdateReport(pjReportLevel l, BSTR o, VARIANT_BOOL d, VARIANT_BOOL k, VARIANT* a, VARIANT* b,
                           VARIANT* c) override {
    return inner_->MakeUpdateReport(l, o, d, k, a, b, c);
  }
  HRESULT MakeEvaluationReport(pjEvaluationReportLevel l, BSTR o, VARIANT* a, VARIANT* b, VARIANT* c) override {
    return inner_->MakeEvaluationReport(l, o, a, b, c);
  }
  HRESULT MakeStatusReport(pjStatusReportLevel l, BSTR o, VARIANT* a, VARIANT* b) override {
    return inner_->MakeStatusReport(l, o, a, b);
  }
  HRESULT BuildAdoConnectString(BSTR* file, BSTR* password, BSTR* result) override {
    // Logs the password only, so the expected entry does not depend on where the fixture database
    // lies.
    calls.push_back("BuildAdoConnectString " + com::ToUtf8(*password));
    return inner_->BuildAdoConnectString(file, password, result);
  }
  HRESULT PrepareFont(BSTR* name) override {
    calls.push_back("PrepareFont " + com::ToUtf8(*name));
    return inner_->PrepareFont(name);
  }
  HRESULT put_UILanguage(LONG v) override { return inner_->put_UILanguage(v); }

 private:
  com::ComPtr<_Tallyra> inner_;
};

TEST(TallyraReportMethods, CallTheirHelperMembersThroughTheObjectsInterface) {
  OnFreshThread([] {
    FreezeClock();
    ThreadLayouts layouts(ProbeLayouts());
    ScratchFolder folder;
    RecordingObject object(NewObject());
    // The request reads its settings from here and not from the recorder's inner object: the
    // expected log has this font and password, which the inner object was never given.
    TallyraProperties properties;
    properties.mstrDBPath = common::Utf8ToUtf16(testing::FixtureDatabase().string());
    properties.mstrFont = u"Arial";
    properties.mstrPassword = u"s3cret";
    Variant missing = Variant::Missing();
    const std::string out = folder.path().string();
    // The component is a null pointer because the RFQ report takes no such argument. The temporary
    // Bstr lives until the end of this statement and so covers the whole call.
    RunReportMethod(object, properties,
                    {ReportKind::Rfq, 2, com::Bstr::FromUtf8(out).get(), false, missing.get(), nullptr, missing.get()});
    // The comparison fixes the order as well as the calls: font, connection, folder, then file
    // name. Level 2 shows up as "Lang" in the last one.
    EXPECT_EQ(object.calls, (std::vector<std::string>{"PrepareFont Arial", "BuildAdoConnectString s3cret",
                                                      "PathAddBackslashIfRequired " + out,
                                                      "OutputFileBaseName Lang RFQ"}));
  });
}

TEST(TallyraReportMethods, TwoKindsOnOneThreadAndTheKeptInstance) {
  OnFreshThread([] {
    ThreadLayouts layouts(ProbeLayouts());
    ScratchFolder folder;
    const com::Bstr out = com::Bstr::FromUtf8(folder.path().string());
    Variant missing = Variant::Missing();
    {
      // The first object is released at the end of this block, before the second is created, so
      // the instance they share cannot be held by either of them.
      const auto first = NewObject();
      ASSERT_EQ(first->MakeRFQReport(pjRFQReportLevelProject, out.get(), missing.get(), missing.get()), S_OK);
      // The first flag says that the analysis is done, the second is the colour flag.
      ASSERT_EQ(first->MakeUpdateReport(pjReportLevelProject, out.get(), VARIANT_TRUE, VARIANT_FALSE, missing.get(),
                                        missing.get(), missing.get()),
                S_OK);
    }
    // A second object on the thread shares the main layouts.
    const auto second = NewObject();
    ASSERT_EQ(second->MakeRFQReport(pjRFQReportLevelProject, out.get(), missing.get(), missing.get()), S_OK);
    const auto& starts = LayoutStarts();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].layout, "rptRfqMain");
    EXPECT_EQ(starts[1].layout, "rptUpdateMain");
    // Start 0 is the first RFQ report, 1 the update and 2 the RFQ report of the second object: the
    // same kind reuses its instance, another kind has its own.
    EXPECT_EQ(starts[2].instance, starts[0].instance);
    EXPECT_NE(starts[1].instance, starts[0].instance);
    // Set by the update report of the first object and still there after an RFQ report made by the
    // second.
    EXPECT_TRUE(Globals().gblnAnalysisDone);
  });
}

TEST(TallyraReportMethods, ObjectsOfOneThreadShareTheLanguage) {
  OnFreshThread([] {
    win::SetComponentFolderForTesting(std::filesystem::path(KDL_COMPONENT_FOLDER));
    ThreadLayouts layouts(ProbeLayouts());
    ScratchFolder folder, registry;
    // Has to come before the language is switched, since the switch is what writes there. The
    // variable applies to the whole process, so it is removed again at the end of the test.
    setenv("KDL_REGISTRY", (registry.path() / "registry.reg").c_str(), 1);  // the switch records itself there
    const com::Bstr out = com::Bstr::FromUtf8(folder.path().string());
    // This object is gone at the end of the statement and the report below is made by a new one,
    // so the language must be held outside the object.
    ASSERT_EQ(NewObject()->put_UILanguage(pjUiLanguageFrench), S_OK);
    Variant missing = Variant::Missing();
    ASSERT_EQ(NewObject()->MakeStatusReport(pjStatusReportLevelProject, out.get(), missing.get(), missing.get()), S_OK)
        << ErrorDescription();
    // The same entry reads "Translation in progress" in the test that does not switch the
    // language.
    EXPECT_EQ(Globals().gastrStatusText[5], "Traduction en cours");
    // Puts the component folder back for the tests that follow in the same process.
    win::SetComponentFolderForTesting(std::nullopt);
    unsetenv("KDL_REGISTRY");
  });
}

TEST(TallyraReportMethods, TheColourFlagChangesNothing) {
  std::vector<std::pair<std::string, std::string>> outputs;  // text, workbook
  for (const VARIANT_BOOL colour : {VARIANT_TRUE, VARIANT_FALSE}) {
    OnFreshThread([&] {
      // Both passes need the same time: it is part of the file names and would differ between two
      // runs on a moving clock.
      FreezeClock();
      ThreadLayouts layouts(ProbeLayouts());
      ScratchFolder folder;
      const auto object = NewObject();
      const com::Bstr out = com::Bstr::FromUtf8(folder.path().string());
      Variant language = Text("1036"), component = Text("C1"), ids = Collection({"F1", "F2"});
      ASSERT_EQ(object->MakeUpdateReport(pjReportLevelFile, out.get(), VARIANT_FALSE, colour, language.get(),
                                         component.get(), ids.get()),
                S_OK)
          << ErrorDescription();
      const std::string base = std::string("UpdateReportFile ") + kFrozenStamp;
      outputs.emplace_back(FileBytes(folder.path() / (base + ".txt")), FileBytes(folder.path() / (base + ".xls")));
    });
  }
  // A failed ASSERT inside the thread body leaves only that body, so this test would carry on with
  // fewer entries; the check protects the indexing below.
  ASSERT_EQ(outputs.size(), 2u);
  // FileBytes gives an empty string for a file it cannot open, and two of those would compare as
  // equal.
  EXPECT_FALSE(outputs[0].first.empty());
  EXPECT_EQ(outputs[0].first, outputs[1].first);
  EXPECT_EQ(outputs[0].second, outputs[1].second);
}

// Each failure is a failed result with an error object that says what failed, and no file.
TEST(TallyraReportMethods, FailuresReachTheHostWithTheirDescription) {
  enum class Method { Analysis, Update, Rfq, Status };
  struct Case {
    const char* name;
    Method method;
    LONG level;
    // The component is left empty for the RFQ and status methods, which have no parameter for it.
    Variant language, component, ids;
    HRESULT result;  // E_FAIL: any failure
    std::string fragment;
    // Rows that end before these two members get the fixture database and no password; only the
    // wrong-password row sets them.
    std::string db = testing::FixtureDatabase().string();
    std::string password = {};
  };
  Variant null_value;
  null_value->vt = VT_NULL;
  // The rows up to the wrong password use valid levels and fail on an argument or on opening the
  // database. The next four fail on the level alone: analysis and update have levels 1 to 4, RFQ
  // and status 1 to 3. The last one is a valid request whose layout is not registered.
  Case cases[] = {
      {"Null language", Method::Rfq, 3, null_value, {}, Collection({"C1"}), DISP_E_TYPEMISMATCH, "varLangID"},
      {"scalar IDs for a status level", Method::Status, 2, Variant::Missing(), {}, Text("1031"), E_FAIL, "collection"},
      {"missing IDs for a status level", Method::Status, 3, Text("1036"), {}, Variant::Missing(), E_FAIL,
       "collection"},
      {"language not a whole number", Method::Analysis, 4, Text("10x3"), Text("C1"), Collection({"F1"}), E_FAIL,
       "10x3"},
      {"wrong password", Method::Update, 4, Text("1036"), Text("C1"), Collection({"F1"}), E_FAIL,
       "Not a valid password.", KDL_LOCKED_DATABASE, "wrong"},
      {"analysis level 5", Method::Analysis, 5, Variant::Missing(), Variant::Missing(), Variant::Missing(),
       E_INVALIDARG, "The analysis report has no level 5: its levels are 1 to 4."},
      {"update level 0", Method::Update, 0, Variant::Missing(), Variant::Missing(), Variant::Missing(), E_INVALIDARG,
       "The update report has no level 0: its levels are 1 to 4."},
      {"RFQ level 4", Method::Rfq, 4, Text("1036"), {}, Collection({"C1"}), E_INVALIDARG,
       "The RFQ report has no level 4: its levels are 1 to 3."},
      {"status level -1", Method::Status, -1, Variant::Missing(), {}, Collection({"1036"}), E_INVALIDARG,
       "The status report has no level -1: its levels are 1 to 3."},
      {"layouts not built in", Method::Update, 1, Variant::Missing(), Variant::Missing(), Variant::Missing(),
       E_NOTIMPL, "The update report is not available: layout 'rptUpdateMain' is missing."},
  };
  for (Case& c : cases) {
    OnFreshThread([&] {
      // Only the row for the absent layout expects E_NOTIMPL, so its result code also selects a
      // registry that holds just the analysis layout.
      const bool only_analysis = c.result == E_NOTIMPL;
      ThreadLayouts layouts(only_analysis ? ProbeLayouts({"rptAnalysisMain"}) : ProbeLayouts());
      ScratchFolder folder;
      const auto object = NewObject(c.db, c.password);
      const com::Bstr out = com::Bstr::FromUtf8(folder.path().string());
      HRESULT result = S_OK;
      // The casts let numbers outside the enumerations, such as 0, 5 and -1, reach the methods as
      // a host could send them.
      switch (c.method) {
        case Method::Analysis:
          result = object->MakeAnalysisReport(static_cast<pjAnalysisReportLevel>(c.level), out.get(), c.language.get(),
                                              c.component.get(), c.ids.get());
          break;
        case Method::Update:
          result = object->MakeUpdateReport(static_cast<pjReportLevel>(c.level), out.get(), VARIANT_FALSE,
                                            VARIANT_FALSE, c.language.get(), c.component.get(), c.ids.get());
          break;
        case Method::Rfq:
          result = object->MakeRFQReport(static_cast<pjRFQReportLevel>(c.level), out.get(), c.language.get(),
                                         c.ids.get());
          break;
        case Method::Status:
          result = object->MakeStatusReport(static_cast<pjStatusReportLevel>(c.level), out.get(), c.language.get(),
                                            c.ids.get());
          break;
      }
      EXPECT_TRUE(FAILED(result)) << c.name;
      // A row with E_FAIL accepts any failure code; the other rows must match exactly.
      if (c.result != E_FAIL) {
        EXPECT_EQ(result, c.result) << c.name;
      }
      // Must run on the thread of the failed call, where the error object was left. The fragment
      // ties the failure to its cause, so a row cannot pass by failing for another reason.
      EXPECT_NE(ErrorDescription().find(c.fragment), std::string::npos) << c.name << ": " << ErrorDescription();
      // Covers late failures too: a request that gets as far as the database must not leave a
      // partial report behind.
      EXPECT_TRUE(folder.Entries().empty()) << c.name;
    });
  }
}

TEST(TallyraReportMethods, LateBoundCallsLeaveOutTheOptionalArguments) {
  OnFreshThread([] {
    ThreadLayouts layouts(ProbeLayouts());
    ScratchFolder folder;
    const auto object = NewObject();
    const com::Variant ids = Collection({"1031", "1036"});
    // Arguments are given in the order of the method's parameters. There is no result to check
    // here: a failed call throws, and OnFreshThread reports it.
    com::InvokeByName(object.get(), "MakeAnalysisReport", DISPATCH_METHOD,
                      {Variant(2), Variant(std::string_view(folder.path().string())), Variant::Missing(),
                       Variant::Missing(), ids});
    // Language IDs at level 2 are written without quotes and in the order of the collection.
    EXPECT_EQ(Globals().gstrIDList, " in (1031,1036) ");
    // The text file and the workbook.
    EXPECT_EQ(folder.Entries().size(), 2u);
  });
}

// A late-bound caller passes a variable: the collection arrives by reference, either to the
// object itself or to the Variant that holds it. Every report method reads it as a collection.
TEST(TallyraReportMethods, LateBoundCallsReadACollectionPassedByReference) {
  struct Call {
    const char* method;
    // A plain function pointer is enough because the lambdas below capture nothing. Each one
    // builds the full argument list for its method, with the collection last.
    std::vector<Variant> (*arguments)(const std::string& out, const Variant& ids);
  };
  const Call calls[] = {
      {"MakeAnalysisReport",
       [](const std::string& out, const Variant& ids) {
         return std::vector<Variant>{Variant(2), Text(out), Variant::Missing(), Variant::Missing(), ids};
       }},
      {"MakeUpdateReport",
       [](const std::string& out, const Variant& ids) {
         // The update report takes two flags between the folder and the optional arguments, so its
         // list is longer than the others.
         return std::vector<Variant>{Variant(2), Text(out), Variant(true), Variant(false), Variant::Missing(),
                                     Variant::Missing(), ids};
       }},
      {"MakeRFQReport",
       [](const std::string& out, const Variant& ids) {
         return std::vector<Variant>{Variant(2), Text(out), Variant::Missing(), ids};
       }},
      {"MakeStatusReport",
       [](const std::string& out, const Variant& ids) {
         return std::vector<Variant>{Variant(2), Text(out), Variant::Missing(), ids};
       }},
  };
  const Variant collection = Collection({"1036", "1031"});
  // Borrowed without adding a reference; collection has to outlive every call below.
  IDispatch* held_object = collection->pdispVal;
  // A plain copy of the structure adds no reference either, so this copy must not be cleared: that
  // would release a reference it does not own.
  VARIANT held_variant = *collection.get();  // the caller's variable; the collection keeps it alive
  Variant to_object;
  // Reference to the object: the argument holds the address of the caller's IDispatch pointer, so
  // one step leads to the collection.
  to_object->vt = VT_BYREF | VT_DISPATCH;
  to_object->ppdispVal = &held_object;
  Variant to_variant;
  // Reference to a Variant: the argument holds the address of a VARIANT which in turn holds the
  // object, so the callee has to follow two steps.
  to_variant->vt = VT_BYREF | VT_VARIANT;
  to_variant->pvarVal = &held_variant;

  for (const Call& call : calls) {
    // Four methods and two forms make eight runs, each on its own thread so that an ID list left
    // by one run cannot satisfy the next.
    for (const Variant* ids : {&to_object, &to_variant}) {
      const std::string form = ids == &to_object ? "to the object" : "to a Variant";
      OnFreshThread([&] {
        ThreadLayouts layouts(ProbeLayouts());
        ScratchFolder folder;
        const auto object = NewObject();
        // Caught here rather than in OnFreshThread so that the message names the method and the
        // form. The return ends this run only; the other combinations still follow.
        try {
          com::InvokeByName(object.get(), call.method, DISPATCH_METHOD,
                            call.arguments(folder.path().string(), *ids));
        } catch (const std::exception& error) {
          ADD_FAILURE() << call.method << " " << form << ": " << error.what();
          return;
        }
        // The IDs keep the order of the collection, 1036 before 1031, and are not sorted.
        EXPECT_EQ(Globals().gstrIDList, " in (1036,1031) ") << call.method << " " << form;
        EXPECT_EQ(folder.Entries().size(), 2u) << call.method << " " << form;
      });
    }
  }
  EXPECT_EQ(held_object, collection->pdispVal);  // the callee left the caller's variable alone
}

}  // namespace
}  // namespace service
