#include "compound_file.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <memory>
#include <stdexcept>

namespace reporting::detail {
namespace {

struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, Unref>;

[[noreturn]] void Fail(GsfOutput* output) {
  const GError* error = gsf_output_error(output);
  throw std::runtime_error(std::string("cannot build the workbook container: ") +
                           (error != nullptr ? error->message : "unknown error"));
}

}  // namespace

std::string WorkbookCompoundFile(const std::vector<std::uint8_t>& workbook_stream) {
  GObjectPtr<GsfOutput> sink(gsf_output_memory_new());
  GObjectPtr<GsfOutfile> document(gsf_outfile_msole_new(sink.get()));
  if (!document) Fail(sink.get());
  {
    GObjectPtr<GsfOutput> stream(gsf_outfile_new_child(document.get(), "Workbook", FALSE));
    if (!stream) Fail(GSF_OUTPUT(document.get()));
    if (!gsf_output_write(stream.get(), workbook_stream.size(), workbook_stream.data()) ||
        !gsf_output_close(stream.get())) {
      Fail(stream.get());
    }
  }
  if (!gsf_output_close(GSF_OUTPUT(document.get()))) Fail(GSF_OUTPUT(document.get()));
  const auto* bytes = reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get())));
  return std::string(bytes, static_cast<std::size_t>(gsf_output_size(sink.get())));
}

}  // namespace reporting::detail
