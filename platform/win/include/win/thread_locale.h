#pragma once
// The locale of the calling thread: the system default until the thread sets its own.
#include <cstdint>

namespace win {

std::int32_t GetThreadLocale();
void SetThreadLocale(std::int32_t lcid);

}  // namespace win
