/*
 * Starts from a live object and works back to the library whose code it runs, then takes two
 * exports from there. This reaches the copy that is actually loaded, without needing its path. The
 * function pointers stay valid only while that library is loaded, so the object must outlive their
 * use.
 */
#include "component_report_files.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace host {
namespace {

void* FindExport(void* library, const char* path, const char* name) {
  void* entry = ::dlsym(library, name);
  if (!entry) throw std::runtime_error(std::string("the component ") + path + " has no " + name);
  return entry;
}

}  // namespace

ComponentReportFiles::ComponentReportFiles(IUnknown& object) {
  // The first entry of the object's table of functions is code of the library that made it.
  void* const* functions = *reinterpret_cast<void* const* const*>(&object);
  Dl_info info{};
  if (!::dladdr(functions[0], &info) || !info.dli_fname)
    throw std::runtime_error("cannot find the library of the component object");
  // RTLD_NOLOAD only gives a handle to a library already in the process and never loads a second
  // one.
  void* library = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (!library) throw std::runtime_error(std::string("the component ") + info.dli_fname + " is not loaded");
  report_files_ = reinterpret_cast<KdlTallyraReportFilesFunction>(
      FindExport(library, info.dli_fname, "KdlTallyraReportFiles"));
  remove_pending_ = reinterpret_cast<KdlTallyraRemovePendingFilesFunction>(
      FindExport(library, info.dli_fname, "KdlTallyraRemovePendingFiles"));
  ::dlclose(library);  // the object keeps the library loaded
}

std::vector<std::filesystem::path> ComponentReportFiles::LastWritten() const {
  std::vector<std::filesystem::path> files;
  // A lambda without captures converts to a plain function pointer, so the vector travels through
  // the context argument.
  report_files_(
      [](const char* path, void* context) { static_cast<std::vector<std::filesystem::path>*>(context)->emplace_back(path); },
      &files);
  return files;
}

}  // namespace host
