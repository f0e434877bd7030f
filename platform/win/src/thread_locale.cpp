/*
 * Holds one locale number for each thread, starting at kSystemDefaultLcid; setting it changes the
 * calling thread only.
 */
#include "win/thread_locale.h"

#include "win/code_page.h"

namespace win {
namespace {

std::int32_t& ThreadLocale() {
  thread_local std::int32_t lcid = kSystemDefaultLcid;
  return lcid;
}

}  // namespace

std::int32_t GetThreadLocale() { return ThreadLocale(); }

void SetThreadLocale(std::int32_t lcid) { ThreadLocale() = lcid; }

}  // namespace win
