/*
 * Carries a test's request from a Call to a finished report and records what the layout saw on the
 * way. Make turns the Call into a ReportRequest and passes it to MakeReport with a DirectObject
 * and the registry from ProbeLayouts. When a probe layout starts, it appends the current globals
 * to the calling thread's LayoutStarts list. Tests therefore have to make their requests and read
 * the results on the same thread, normally inside OnFreshThread, which starts them with an empty
 * list.
 */
#include "road_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "com/host_slots.h"
#include "connect_string.h"
#include "output_naming.h"
#include "reporting/ado_data_provider.h"
#include "report_font.h"

namespace service::testing {
namespace {

// The status names come from the host's string table, as under the tallyra host.
class HostStrings : public ::testing::Environment {
  void SetUp() override { KdlSetHostResourcePath(KDL_HOST_STRINGS); }
  void TearDown() override { KdlSetHostResourcePath(nullptr); }
};
// Registered during static initialisation, before the tests run; googletest takes ownership of the
// object and deletes it. The variable exists only to trigger the registration.
[[maybe_unused]] ::testing::Environment* const kHostStrings = ::testing::AddGlobalTestEnvironment(new HostStrings);

}  // namespace

TestArgument TestArgument::Scalar(std::string text) {
  TestArgument argument(Form::Scalar);
  argument.items_ = {std::move(text)};
  return argument;
}

TestArgument TestArgument::NoText() { return TestArgument(Form::NoText); }

TestArgument TestArgument::Collection(std::vector<std::string> items) {
  TestArgument argument(Form::Collection);
  argument.items_ = std::move(items);
  return argument;
}

// Counts only successful reads: the form is checked before count_reads_ goes up, which is mutable
// because this method is const.
std::int32_t TestArgument::Count() const {
  if (form_ != Form::Collection) throw std::runtime_error("not a collection");
  ++count_reads_;
  return static_cast<std::int32_t>(items_.size());
}

// Positions start at 1, so position 1 reads items_[0]. Position 0 becomes the largest size_t after
// the cast, and at() throws for it just as for a position past the end.
std::string TestArgument::ItemText(std::int32_t position) const {
  return items_.at(static_cast<std::size_t>(position - 1));
}

// The Null form is checked first to get its own message; a missing argument and a collection share
// the second one. Past both checks items_ holds exactly one text.
std::string TestArgument::Text() const {
  if (form_ == Form::NoText) throw std::runtime_error("Invalid use of Null: the argument is Null.");
  if (form_ != Form::Scalar) throw std::runtime_error("no scalar");
  return items_[0];
}

void DirectObject::PrepareFont(const std::string& font_name) { service::PrepareFont(font_name, font_size, charset); }

// The service:: prefix is needed: without it the name would find this member, which would call
// itself without end.
std::string DirectObject::BuildAdoConnectString(const std::string& db_file, const std::string& db_password) {
  return service::BuildAdoConnectString(db_file, db_password);
}

// Gives the result back twice, in the caller's string and as the return value.
std::string DirectObject::PathAddBackslashIfRequired(std::string& folder) {
  folder = service::PathAddBackslashIfRequired(folder);
  return folder;
}

std::string DirectObject::OutputFileBaseName(const std::string& level_abbrev, const std::string& type_abbrev) {
  return service::OutputFileBaseName(level_abbrev, type_abbrev);
}

std::vector<LayoutStart>& LayoutStarts() {
  // One list per thread, valid until that thread ends.
  thread_local std::vector<LayoutStart> starts;
  return starts;
}

namespace {

class ProbeMain : public reporting::Report {
 public:
  ProbeMain(const reporting::LayoutInit& init, bool fails) : Report(init), fails_(fails) {}

 private:
  void ActiveReport_ReportStart() override {
    const TlyGlobals& g = Globals();
    // Recorded before the possible throw, so a layout that fails to start still leaves an entry.
    // The instance pointer is kept for comparing identity only.
    LayoutStarts().push_back({Name(), this, g.grlReportLevel, g.gstrLangID, g.gstrComponentID, g.gstrConnectString});
    if (fails_) throw std::runtime_error("the layout cannot start");
    DataControl().SetConnectionString(g.gstrConnectString);
  }
  bool fails_;
};

std::string ProbeText(const std::string& name) {
  return "layout " + name +
         "\n"
         "section PageHeader 0\n"
         "section Detail 300\n"
         "| txtPrjName  | Field       | 0 | 0 | 4000 | 283 | yes    | PrjName | |\n"
         "| DataControl | DataControl | 0 | 0 | 100  | 100 | hidden | source \"select PrjName from MainProject\" | |\n"
         "section PageFooter 0\n";
}

}  // namespace

reporting::LayoutRegistry ProbeLayouts(const std::vector<std::string>& kinds_present, const std::string& failing) {
  // The registry keeps views of the texts: they must outlive it.
  static std::vector<std::unique_ptr<std::string>> texts;
  reporting::LayoutRegistry registry;
  for (const std::string& name : kinds_present) {
    // Each text has its own heap allocation, so the views in the registry stay valid when the
    // vector grows and moves its elements.
    texts.push_back(std::make_unique<std::string>(ProbeText(name)));
    const bool fails = name == failing;
    // Captures the flag by value because the factory runs later, when the loop's name is gone.
    registry.Add({name + ".layout", *texts.back()}, [fails](const reporting::LayoutInit& init) {
      return std::make_unique<ProbeMain>(init, fails);
    });
  }
  return registry;
}

std::filesystem::path FixtureDatabase() { return KDL_ROAD_DATABASE; }

void Make(const Call& call, const std::filesystem::path& folder, const reporting::LayoutRegistry& layouts,
          const std::string& db) {
  DirectObject object;
  object.db_path = db;
  ReportRequest request;
  request.kind = call.kind;
  request.level = call.level;
  request.output_path = folder.string();
  request.analysis_done = call.analysis_done;
  // The request only borrows the arguments: they point into the Call, which has to live until
  // MakeReport returns. An argument that was not given becomes a null pointer.
  request.lang_id = call.lang_id ? &*call.lang_id : nullptr;
  request.component_id = call.component_id ? &*call.component_id : nullptr;
  request.ids = call.ids ? &*call.ids : nullptr;
  reporting::AdoDataProvider data;
  MakeReport(object, request, layouts, data);
}

void OnFreshThread(const std::function<void()>& body) {
  std::thread thread([&body] {
    // An exception leaving a thread function would end the whole test program, so it is turned
    // into a test failure here.
    try {
      body();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "uncaught: " << error.what();
    }
  });
  // Waiting here lets a body capture the caller's locals by reference.
  thread.join();
}

void FreezeClock() {
  // kFrozenStamp is this time as it appears in file names; change the two together.
  SetLocalClock([] { return LocalTime{1999, 12, 31, 23, 59, 9}; });
}

}  // namespace service::testing
