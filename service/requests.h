#pragma once
// One call of a report method: the request state from the object's properties and the call's
// arguments, the run of the kind's main layout, the two exports and the final call.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "report_kinds.h"
#include "request_argument.h"

namespace reporting {
class DataProvider;
class LayoutRegistry;
}

namespace service {

// The object whose method was called, as the request uses it: the properties it reads and the
// four members it calls through the object's own interface, so that a host calling them
// directly gets the same results.
class RequestObject {
 public:
  virtual std::string Font() = 0;
  virtual std::string DBPath() = 0;
  virtual std::string Password() = 0;
  virtual void PrepareFont(const std::string& font_name) = 0;
  virtual std::string BuildAdoConnectString(const std::string& db_file, const std::string& password) = 0;
  virtual std::string PathAddBackslashIfRequired(std::string& folder) = 0;
  virtual std::string OutputFileBaseName(const std::string& level_abbrev, const std::string& type_abbrev) = 0;

 protected:
  ~RequestObject() = default;
};

struct ReportRequest {
  ReportKind kind = ReportKind::Analysis;
  std::int32_t level = 0;
  std::string output_path;
  bool analysis_done = false;  // update only
  // Null where the method has no such parameter.
  const RequestArgument* lang_id = nullptr;
  const RequestArgument* component_id = nullptr;
  const RequestArgument* ids = nullptr;
};

// The main layout of the kind is missing from the registry: its layouts are not built in.
class ReportNotAvailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws on the first failure, leaving the request state as far as the steps before it wrote it.
// The main layout comes from `layouts`, the rows of every layout from `data`.
void MakeReport(RequestObject& object, const ReportRequest& request, const reporting::LayoutRegistry& layouts,
                reporting::DataProvider& data);

// The files that the calling thread's last request wrote, in the order written; empty after a
// failed request.
const std::vector<std::string>& LastReportFiles();

// The registry holding every report kind's layouts that this build contains; on a thread where
// a test chose other layouts, those.
const reporting::LayoutRegistry& ReportLayouts();
void SetThreadLayoutsForTesting(const reporting::LayoutRegistry* layouts);  // null: the built-in ones

}  // namespace service
