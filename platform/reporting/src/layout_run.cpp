/*
 * Makes Report::Run throw a ReportError without using the data provider.
 */
#include "reporting/report.h"

namespace reporting {

const reporting::Pages& Report::Run(DataProvider&) {
  throw ReportError("the run of a layout is not available in this build yet");
}

}  // namespace reporting
