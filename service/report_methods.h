#pragma once
// The report methods of class Tallyra: the request of requests.h, with the four helper members
// called through the object's own interface, so that they behave as when a host calls them.
#include "report_kinds.h"
#include "tallyra.h"

namespace service {

struct ReportMethodCall {
  ReportKind kind = ReportKind::Analysis;
  LONG level = 0;
  BSTR output_path = nullptr;
  bool analysis_done = false;
  // Null where the method has no such parameter.
  VARIANT* lang_id = nullptr;
  VARIANT* component_id = nullptr;
  VARIANT* ids = nullptr;
};

// Throws com::ComError (E_NOTIMPL when the kind's layouts are not built in) or the failing
// step's exception.
void RunReportMethod(_Tallyra& self, const TallyraProperties& properties, const ReportMethodCall& call);

}  // namespace service
