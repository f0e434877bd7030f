#pragma once
// What keeps a server library loaded: its live objects (factories included) and the locks
// taken with IClassFactory::LockServer. One count per library that links this code.
namespace com {

void ModuleAddRef();
void ModuleRelease();
void ModuleLock();
bool ModuleUnlock();  // false when no lock was taken
long ModuleReferences();

}  // namespace com
