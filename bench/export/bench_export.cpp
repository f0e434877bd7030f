// Exports a long band-table-like report to text and to a workbook and prints the bytes
// written per second of each.
//   bench_export [ROWS]     ROWS raster rows of the report, default 100000
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "reporting/page.h"
#include "reporting/spreadsheet_export.h"
#include "reporting/text_export.h"

namespace {

using reporting::Page;
using reporting::Pages;
using reporting::PrintedItem;

constexpr int kRowsPerPage = 46;
// In the order the band rows are printed: BandTableReport indexes this with the row's place in its
// block less 2, and sets index 8, the total, in bold.
constexpr const char* kBands[] = {"Carrexed", "Repetitions", "100%", "95% - 99%", "85% - 94%",
                                  "75% - 84%", "50% - 74%", "No match", "Total", "Chars/Wo"};

// Positions are in twips, with 1440 (one inch) added as the left and top margin. The row counts
// from the top of its page, not of the report, and the 0.5 rounds the raster position to the
// nearest twip.
void Add(Page& page, const std::string& text, int left, int row, bool is_number, bool bold) {
  PrintedItem item;
  item.left = 1440 + left;
  item.top = 1440 + static_cast<int>(row * reporting::kRasterRowTwips + 0.5);
  item.width = 1600;
  item.height = 283;
  item.is_number = is_number;
  reporting::Font font;
  font.name = "Arial";
  font.size = bold ? 8.5f : 8;
  font.bold = bold;
  page.Add(item, text, font);
}

// Blocks of a bold title, a bold header and the ten band rows of four figures each.
Pages BandTableReport(int rows) {
  const int columns[] = {2835, 4535, 6236, 7937};
  const char* headers[] = {"Segments", "Words", "Percent", "Placeables"};
  Pages pages;
  for (int row = 0; row < rows; ++row) {
    // Row 0 opens the first page, so pages.back() is valid from the start. A page of 46 rows is no
    // multiple of the 12-row block, so blocks run across page breaks: row 46 is the total row of
    // its block.
    if (row % kRowsPerPage == 0) pages.emplace_back();
    Page& page = pages.back();
    const int on_page = row % kRowsPerPage;
    const int in_block = row % 12;
    if (in_block == 0) {
      Add(page, "Component " + std::to_string(row / 12) + " - file analysis", 567, on_page, false, true);
    } else if (in_block == 1) {
      for (int c = 0; c < 4; ++c) Add(page, headers[c], columns[c], on_page, false, true);
    } else {
      const int band = in_block - 2;
      Add(page, kBands[band], 567, on_page, false, band == 8);
      for (int c = 0; c < 4; ++c) {
        // Figures below 100000 that depend only on row and column. Row 2 gives 15838 in the first
        // column and 20567 in the second. The long factors matter, as an int product would
        // overflow after about 271,000 rows.
        const long figure = (row * 7919L + c * 104729L) % 100000;
        // The percent column is cut to five characters, not rounded: 25296 becomes 25.296000 and
        // prints as 25.29.
        Add(page, c == 2 ? std::to_string(figure / 1000.0).substr(0, 5) : std::to_string(figure),
                                columns[c], on_page, true, band == 8);
      }
    }
  }
  return pages;
}

// The run must have written the file completely by the time it returns, since the size is read
// from disk afterwards, outside the timed stretch. MB here means a million bytes.
void Measure(const char* format, const std::filesystem::path& file, int rows, const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto bytes = std::filesystem::file_size(file);
  std::printf("%-12s rows %8d  bytes %11ju  seconds %7.3f  MB/s %8.2f\n", format, rows, static_cast<uintmax_t>(bytes),
              seconds, bytes / seconds / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  // Also catches an argument that is not a number, which atoi turns into 0.
  if (rows <= 0) {
    std::fprintf(stderr, "usage: bench_export [ROWS]\n");
    return 2;
  }
  std::string folder_name = (std::filesystem::temp_directory_path() / "kdl-bench-export-XXXXXX").string();
  // mkdtemp overwrites the six X characters in the string itself, so the path can only be built
  // from it afterwards.
  if (mkdtemp(folder_name.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path folder(folder_name);
  // Built once before the measurements, so both exports get the same pages and neither is charged
  // for making them.
  const Pages pages = BandTableReport(rows);
  std::printf("%zu pages\n", pages.size());

  const std::filesystem::path txt = folder / "report.txt";
  const std::filesystem::path xls = folder / "report.xls";
  Measure("text", txt, rows, [&] {
    reporting::TextExport text;
    text.ExportFileName(txt);
    text.Export(pages);
  });
  Measure("spreadsheet", xls, rows, [&] {
    reporting::SpreadsheetExport sheet;
    sheet.ExportFileName(xls);
    sheet.Export(pages);
  });
  std::filesystem::remove_all(folder);
  return 0;
}
