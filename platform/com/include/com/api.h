#pragma once
// Marks a function of the automation runtime library: C linkage, visible to hosts and components.
#define KDL_AUTOMATION_API extern "C" __attribute__((visibility("default")))
