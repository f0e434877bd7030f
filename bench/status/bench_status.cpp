// Times the status report of the large generated project: the project-level report (one block
// per language and component, each with its own total look-up) and the component-level report of
// every component of one language. Each report runs in a process of its own, so that its peak
// memory (getrusage) is its alone.
//   bench_status [--languages N] [--components N] [--files N] [--keep FILE.mdb]
// Defaults: 30 target languages, 300 components, 30 files per component.
#include "kind_benchmark.h"

int main(int argc, char** argv) {
  return kdl_bench::TimeKindOnLargeProject(argc, argv, "bench_status", service::ReportKind::Status,
                                           "component level, every component of 1031");
}
