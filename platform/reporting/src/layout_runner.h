#pragma once
// The run of a layout tree: handlers, queries, bands and their geometry, into a Flow.
#include <cstdint>

#include "flow.h"
#include "reporting/data_provider.h"
#include "reporting/report.h"

namespace reporting {

class LayoutRunner {
 public:
  LayoutRunner(DataProvider& data, Flow& flow) : data_(data), flow_(flow) {}

  // Runs `report` completely with its output starting at (left, top) of the flow; returns the
  // height of its output.
  std::int64_t RunLayout(Report& report, std::int32_t left, std::int64_t top);

 private:
  std::int64_t PrintSection(Section& section, std::int32_t left, std::int64_t top);

  DataProvider& data_;
  Flow& flow_;
};

}  // namespace reporting
