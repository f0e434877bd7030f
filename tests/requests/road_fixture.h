#pragma once
// What the request-road tests share: arguments as a host passes them, the object whose method
// was called, stand-in main layouts that record the request state they start with, a scratch
// folder, and a fresh thread (a fresh request state) for each scenario.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reporting/layout_registry.h"
#include "requests.h"
#include "scratch_folder.h"
#include "tly_globals.h"

namespace service::testing {

// An argument: missing, one scalar (or one without a text form), or a collection.
class TestArgument final : public RequestArgument {
 public:
  static TestArgument Missing() { return TestArgument(Form::Missing); }
  static TestArgument Scalar(std::string text);
  static TestArgument NoText();  // Null
  static TestArgument Collection(std::vector<std::string> items);

  bool IsMissing() const override { return form_ == Form::Missing; }
  bool IsCollection() const override { return form_ == Form::Collection; }
  std::int32_t Count() const override;
  std::string ItemText(std::int32_t position) const override;
  std::string Text() const override;
  int count_reads() const { return count_reads_; }

 private:
  enum class Form { Missing, Scalar, NoText, Collection };
  explicit TestArgument(Form form) : form_(form) {}
  Form form_;
  std::vector<std::string> items_;
  mutable int count_reads_ = 0;
};

// Calls the members' plain functions, as the object's own interface does.
class DirectObject final : public RequestObject {
 public:
  std::string font, db_path, password;
  std::int32_t font_size = 0, charset = 0;

  std::string Font() override { return font; }
  std::string DBPath() override { return db_path; }
  std::string Password() override { return password; }
  void PrepareFont(const std::string& font_name) override;
  std::string BuildAdoConnectString(const std::string& db_file, const std::string& db_password) override;
  std::string PathAddBackslashIfRequired(std::string& folder) override;
  std::string OutputFileBaseName(const std::string& level_abbrev, const std::string& type_abbrev) override;
};

// What a stand-in main layout saw when it started.
struct LayoutStart {
  std::string layout;
  const void* instance = nullptr;
  std::int32_t grlReportLevel = 0;
  std::string gstrLangID;
  std::string gstrComponentID;
  std::string gstrConnectString;
};
// The starts on the calling thread, in order.
std::vector<LayoutStart>& LayoutStarts();

// The four main layouts, each printing the project name; `failing` names one whose start fails.
reporting::LayoutRegistry ProbeLayouts(const std::vector<std::string>& kinds_present = {"rptRfqMain", "rptAnalysisMain", "rptUpdateMain", "rptStatusMain"},
                                       const std::string& failing = "");

std::filesystem::path FixtureDatabase();  // tests/requests/fixtures/road.desc, built

using ScratchFolder = test_support::ScratchFolder;

// One request as a host makes it; the arguments live in the call.
struct Call {
  ReportKind kind = ReportKind::Analysis;
  std::int32_t level = 1;
  std::optional<TestArgument> lang_id = {};
  std::optional<TestArgument> component_id = {};
  std::optional<TestArgument> ids = {};
  bool analysis_done = false;
};

// Makes the report into `folder` through an object whose DBPath is `db`; throws what it throws.
void Make(const Call& call, const std::filesystem::path& folder, const reporting::LayoutRegistry& layouts,
          const std::string& db = FixtureDatabase().string());

inline TestArgument Ids(std::vector<std::string> ids) { return TestArgument::Collection(std::move(ids)); }
inline TestArgument One(std::string id) { return TestArgument::Scalar(std::move(id)); }

// Runs `body` on a new thread: its request state and main layouts start empty.
void OnFreshThread(const std::function<void()>& body);

// 23:59:09 on 31 December 1999 on the calling thread.
void FreezeClock();
inline constexpr const char* kFrozenStamp = "31-12-99 23.59.09";

}  // namespace service::testing
