/*
 * Counts the objects and locks that keep the module in use.
 */
#include "com/module.h"

#include <atomic>

namespace com {
namespace {

std::atomic<long> objects{0};
std::atomic<long> locks{0};

}  // namespace

void ModuleAddRef() { ++objects; }
void ModuleRelease() { --objects; }
void ModuleLock() { ++locks; }

bool ModuleUnlock() {
  long current = locks.load();
  while (current > 0) {
    // A failed exchange reloads current, so concurrent unlocks cannot go below zero.
    if (locks.compare_exchange_weak(current, current - 1)) return true;
  }
  return false;
}

long ModuleReferences() { return objects.load() + locks.load(); }

}  // namespace com
