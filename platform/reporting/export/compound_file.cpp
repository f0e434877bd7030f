#include "compound_file.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/free_memory.h"
#include "file_output.h"
#include "workbook_stream.h"

namespace reporting::detail {
namespace {

struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, Unref>;

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The output's error is the system's error number of the failed write.
int ErrorOf(GsfOutput* output) {
  const GError* error = gsf_output_error(output);
  return error != nullptr && error->code > 0 ? error->code : EIO;
}

// The disk starts on what is written every so often, so that the final flush waits for little.
constexpr std::size_t kWritebackBytes = 8u << 20;

}  // namespace

void WriteWorkbook(AtomicFile& file, const CellSpool& spool, const Workbook& book) {
  const std::string& path = file.Path();
  const int fd = ::dup(file.Descriptor());
  if (fd < 0) file.Fail(errno);
  std::unique_ptr<std::FILE, CloseFile> stream(::fdopen(fd, "wb"));
  if (!stream) {
    const int error = errno;
    ::close(fd);
    file.Fail(error);
  }
  std::setvbuf(stream.get(), nullptr, _IOFBF, 1 << 20);
  {
    GObjectPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(path.c_str(), stream.get(), TRUE));
    if (!sink) file.Fail(EIO);
    GObjectPtr<GsfOutfile> document(gsf_outfile_msole_new(sink.get()));
    if (!document) file.Fail(ErrorOf(sink.get()));
    {
      GObjectPtr<GsfOutput> workbook(gsf_outfile_new_child(document.get(), "Workbook", FALSE));
      if (!workbook) file.Fail(ErrorOf(sink.get()));
      std::size_t unsynced = 0;
      WriteWorkbookStream(spool, book, [&](std::span<const std::uint8_t> bytes) {
        // A failed write of the file is kept by the sink until the document is closed: asked at
        // once, a full disk stops the sheets still being written.
        if (!gsf_output_write(workbook.get(), bytes.size(), bytes.data()) || gsf_output_error(sink.get()) != nullptr) {
          file.Fail(ErrorOf(sink.get()));
        }
        unsynced += bytes.size();
        if (unsynced >= kWritebackBytes) {
          file.StartWriteback();
          unsynced = 0;
        }
      });
      common::ReturnFreedMemory();  // what the sheets' threads were written in
      if (!gsf_output_close(workbook.get())) file.Fail(ErrorOf(sink.get()));
    }
    if (!gsf_output_close(GSF_OUTPUT(document.get()))) file.Fail(ErrorOf(sink.get()));
  }
  if (std::fflush(stream.get()) != 0) file.Fail(errno);
}

void WriteWorkbookFile(const std::string& path, const CellSpool& spool, const Workbook& book) {
  AtomicFile file(path);
  WriteWorkbook(file, spool, book);
  file.Commit();
}

}  // namespace reporting::detail
