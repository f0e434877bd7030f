#pragma once
// What a host program calls to create an object of a registered class: the class is found in
// the registry store ($KDL_REGISTRY, else ~/.config/kdltallyra/registry.reg) by its ProgID, its
// server library is loaded and asked for the object (libkdlcomhost.so).
#include "com/api.h"
#include "com/types.h"

// On success *object holds the requested interface; on failure it is null, the result says why
// and an error object on the thread describes it (GetErrorInfo).
KDL_AUTOMATION_API HRESULT KdlCreateObject(const char* utf8_prog_id, REFIID iid, void** object);
