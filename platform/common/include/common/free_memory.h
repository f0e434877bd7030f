#pragma once

namespace common {

// Gives the memory freed inside the allocator back to the system. The load and the run free
// many megabytes on threads of their own; the C library keeps what a thread freed for that
// thread's later use, where no later work of that size comes.
void ReturnFreedMemory();

}  // namespace common
