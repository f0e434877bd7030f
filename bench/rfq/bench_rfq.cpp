// Times the RFQ report of the large generated project: the project-level report (one block per
// target language and per language component) and the component-level report of every
// component of one language, with its component totals. Each report runs in a process of its own.
//   bench_rfq [--languages N] [--components N] [--files N] [--keep FILE.mdb]
// Defaults: 30 target languages, 300 components, 30 files per component.
#include "kind_benchmark.h"

int main(int argc, char** argv) {
  return kdl_bench::TimeKindOnLargeProject(argc, argv, "bench_rfq", service::ReportKind::Rfq,
                                           "component level, every component of 1031, with totals");
}
