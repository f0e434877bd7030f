#pragma once
// The whole of a benchmark that times one report kind on the large generated project: the
// project-level report, then the component-level report of every component of the generator's
// first target language, each in a process of its own.
//   PROGRAM [--languages N] [--components N] [--files N] [--keep FILE.mdb]
#include <string>

#include "report_kinds.h"

namespace kdl_bench {

// The program's exit status: 0 when both reports were made, 1 when one failed, 2 for wrong
// arguments.
int TimeKindOnLargeProject(int argc, char** argv, const std::string& program, service::ReportKind kind,
                           const std::string& component_label);

}  // namespace kdl_bench
