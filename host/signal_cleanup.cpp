#include "signal_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace host {
namespace {

std::atomic<KdlTallyraRemovePendingFilesFunction> g_remove{nullptr};
std::atomic<bool> g_terminal{false};

// Removes the files, then ends the process by the same signal with its default action, so that
// the parent sees the signal (a shell reports 128 + its number).
void OnSignal(int number) {
  if (const auto remove = g_remove.load()) remove();
  if (g_terminal.load()) {
    static constexpr char kClearLine[] = "\r\033[K";  // a progress line may be showing
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kClearLine, sizeof kClearLine - 1);
  }
  ::signal(number, SIG_DFL);
  ::raise(number);
}

}  // namespace

void RemoveTemporaryFilesOnSignals(KdlTallyraRemovePendingFilesFunction remove) {
  g_remove.store(remove);
  g_terminal.store(::isatty(STDERR_FILENO) != 0);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, number);
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(number, &action, nullptr);
}

}  // namespace host
