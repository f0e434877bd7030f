/*
 * Supplies the registry of report layouts: the calling thread's own choice if there is one, else a
 * built-in registry shared by all threads.
 */
#include "analysis/register_layouts.h"
#include "reporting/layout_registry.h"
#include "requests.h"
#include "rfq/register_layouts.h"
#include "status/register_layouts.h"
#include "update/register_layouts.h"

namespace service {
namespace {

const reporting::LayoutRegistry*& ThreadLayouts() {
  thread_local const reporting::LayoutRegistry* layouts = nullptr;
  return layouts;
}

}  // namespace

const reporting::LayoutRegistry& ReportLayouts() {
  if (const reporting::LayoutRegistry* chosen = ThreadLayouts()) return *chosen;
  // Filled once, on first use; C++ makes other threads wait until the initialisation is finished.
  static const reporting::LayoutRegistry layouts = [] {
    // One call per report kind whose layouts are built in.
    reporting::LayoutRegistry registry;
    reports::analysis::RegisterLayouts(registry);
    reports::update::RegisterLayouts(registry);
    reports::rfq::RegisterLayouts(registry);
    reports::status::RegisterLayouts(registry);
    return registry;
  }();
  return layouts;
}

// Only the pointer is kept, so the registry has to outlive its use on this thread; null brings
// back the built-in one.
void SetThreadLayoutsForTesting(const reporting::LayoutRegistry* layouts) { ThreadLayouts() = layouts; }

}  // namespace service
