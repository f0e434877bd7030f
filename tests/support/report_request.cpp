/*
 * Plays the host of the report component: wraps a HostRequest in the argument and object
 * interfaces the service expects, calls service::MakeReport with an ADO data provider, then looks
 * in the output folder for what was written. MakeReport goes through RunOnFreshThread to
 * MakeReportOnThisThread; a test whose requests are to share thread state calls those two itself.
 * The wrappers live for one call and partly refer to the caller's HostRequest, which must outlive
 * it.
 */
#include "report_request.h"

#include <stdlib.h>

#include <exception>
#include <stdexcept>
#include <thread>

#include "com/host_slots.h"
#include "connect_string.h"
#include "localise.h"
#include "output_naming.h"
#include "report_font.h"
#include "reporting/ado_data_provider.h"
#include "requests.h"
#include "tly_globals.h"
#include "win/component.h"

namespace test_support {
namespace {

// Asking the collection for a text throws, so a service that mistakes the argument's kind fails
// the test.
class IdCollection final : public service::RequestArgument {
 public:
  explicit IdCollection(const std::vector<std::string>& ids) : ids_(ids) {}
  bool IsMissing() const override { return false; }
  bool IsCollection() const override { return true; }
  std::int32_t Count() const override { return static_cast<std::int32_t>(ids_.size()); }
  std::string ItemText(std::int32_t position) const override {
    // Positions count from 1: for {"C1", "C4"} position 2 reads index 1, while position 0 or 3
    // makes at() throw std::out_of_range.
    return ids_.at(static_cast<std::size_t>(position - 1));
  }
  std::string Text() const override { throw std::runtime_error("a collection has no text"); }

 private:
  const std::vector<std::string>& ids_;
};

// The opposite kind, where Count and ItemText throw. An empty text still counts as given, since
// IsMissing is false.
class OneValue final : public service::RequestArgument {
 public:
  explicit OneValue(std::string text) : text_(std::move(text)) {}
  bool IsMissing() const override { return false; }
  bool IsCollection() const override { return false; }
  std::int32_t Count() const override { throw std::runtime_error("not a collection"); }
  std::string ItemText(std::int32_t) const override { throw std::runtime_error("not a collection"); }
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

class Object final : public service::RequestObject {
 public:
  Object(const HostRequest& request, std::filesystem::path database)
      : request_(request), database_(std::move(database)) {}
  std::string Font() override { return request_.font; }
  std::string DBPath() override { return database_.string(); }
  std::string Password() override { return request_.password; }
  void PrepareFont(const std::string& font_name) override {
    // The caller names only the font; size and character set are added from the request.
    service::PrepareFont(font_name, request_.font_size, request_.charset);
  }
  std::string BuildAdoConnectString(const std::string& db_file, const std::string& password) override {
    return service::BuildAdoConnectString(db_file, password);
  }
  std::string PathAddBackslashIfRequired(std::string& folder) override {
    // The folder is both input and result: the caller's own string changes too.
    folder = service::PathAddBackslashIfRequired(folder);
    return folder;
  }
  std::string OutputFileBaseName(const std::string& level, const std::string& type) override {
    return service::OutputFileBaseName(level, type);
  }

 private:
  const HostRequest& request_;
  std::filesystem::path database_;
};

// Goes by extension alone, and of two files with the same one the last visited wins, in an
// unspecified order. So give each report a folder of its own.
ReportFiles FindReportFiles(const std::filesystem::path& folder) {
  ReportFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".txt") files.txt = entry.path();
    if (entry.path().extension() == ".xls") files.xls = entry.path();
  }
  if (files.txt.empty() || files.xls.empty())
    throw std::runtime_error("the request wrote no report files into " + folder.string());
  return files;
}

}  // namespace

ReportFiles MakeReportOnThisThread(const HostRequest& request, const std::filesystem::path& database,
                                   const std::filesystem::path& folder) {
  if (request.ui_language) {  // as the UILanguage property does
    service::SetUiLanguage(*request.ui_language);
    service::Globals().gvarUiLanguage = *request.ui_language;
  }
  Object object(request, database);
  IdCollection ids(request.ids);
  OneValue lang_id(request.lang_id);
  OneValue component_id(request.component_id);
  service::ReportRequest call;
  call.kind = request.kind;
  call.level = request.level;
  call.output_path = folder.string();
  call.analysis_done = request.analysis_done;
  call.lang_id = &lang_id;
  call.component_id = &component_id;
  call.ids = &ids;
  reporting::AdoDataProvider data;
  service::MakeReport(object, call, service::ReportLayouts(), data);
  return FindReportFiles(folder);
}

void RunOnFreshThread(const std::function<void()>& requests) {
  std::exception_ptr failure;
  std::thread thread([&] {
    try {
      requests();
    } catch (...) {
      // An exception leaving the thread's function would end the program through std::terminate,
      // so it is carried over to the caller.
      failure = std::current_exception();
    }
  });
  // Only after join() may `failure` and the variables captured by `requests` be read on this
  // thread.
  thread.join();
  if (failure) std::rethrow_exception(failure);
}

ReportFiles MakeReport(const HostRequest& request, const std::filesystem::path& database,
                       const std::filesystem::path& folder) {
  ReportFiles files;
  RunOnFreshThread([&] { files = MakeReportOnThisThread(request, database, folder); });
  return files;
}

void UseLanguageFiles(const std::filesystem::path& language_folder) {
  KdlSetHostResourcePath((language_folder / "Kdl4Win1033.lng").string().c_str());
  // For /kdl/Lng the component folder becomes /kdl, one level up.
  win::SetComponentFolderForTesting(language_folder.parent_path());
}

}  // namespace test_support
