#pragma once
// Shared pieces of the export tests: page lists built by hand, a scratch folder, and two
// readers of the written workbook (xlrd, and a strict record walker of our own).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "file_bytes.h"
#include "reporting/page.h"
#include "file_size_limit.h"
#include "scratch_folder.h"

namespace export_test {

inline constexpr std::int32_t kMargin = 1440;

using test_support::FileSizeLimit;

reporting::Font RegularFont();  // Arial 8
reporting::Font BoldFont();     // Arial 8.5 bold

// A printed item with its own text and font, until a page takes it (AddItem).
struct DraftItem {
  std::string text;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  reporting::Font font;
  bool is_number = false;
  double number = 0;
  bool continues = false;  // a further line of the item before it
};

// An item at `x`, `y` twips from the page's left and top margins; a number item holds the value
// its text reads as.
DraftItem Item(std::string text, std::int32_t x, std::int32_t y, bool is_number = false,
               reporting::Font font = RegularFont());
// A number item that holds `value` and shows `text`.
DraftItem NumberItem(double value, std::string text, std::int32_t x, std::int32_t y);
void AddItem(reporting::Page& page, const DraftItem& item);
reporting::Page PageOf(const std::vector<DraftItem>& items);

// Top of raster row `row`, as the layout engine places wrapped lines.
std::int32_t RowTop(int row);

// A band table as the analysis layouts print it: a bold title, a blank row, a bold header
// row and four match-band rows of numbers, the last one bold.
reporting::Page BandTablePage();

using ScratchFolder = test_support::ScratchFolder;

void WriteFile(const std::filesystem::path& path, const std::string& bytes);

struct XlsCell {
  bool is_number = false;
  std::string text;
  double number = 0;
  std::string font;
  int height = 0;  // twentieths of a point
  int weight = 0;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  bool wraps = false;
};

struct XlsSheet {
  std::string name;
  int rows = 0;
  int columns = 0;
  std::vector<int> page_breaks;  // the first row of each page but the first
  struct Area {
    int first_row, end_row, first_column, end_column;  // ends exclusive
    bool operator==(const Area&) const = default;
  };
  std::vector<Area> merged;
};

// The workbook as python3-xlrd reads it.
struct XlsBook {
  std::vector<XlsSheet> sheets;
  std::map<std::tuple<int, int, int>, XlsCell> cells;  // sheet, row, column
  std::map<std::pair<int, int>, int> column_widths;    // sheet, column -> 1/256 of a character
  const XlsCell* At(int sheet, int row, int column) const;
};

// Fails the current test (and returns nothing) when xlrd cannot read the file.
std::optional<XlsBook> ReadWithXlrd(const std::filesystem::path& xls);

// The raw "Workbook" stream of the compound document, read with libgsf.
std::vector<std::uint8_t> ReadWorkbookStream(const std::filesystem::path& xls);
// The size below which the compound document keeps a stream in its mini stream.
std::uint32_t MiniStreamCutoff(const std::filesystem::path& xls);

struct BiffRecord {
  std::uint16_t id = 0;
  std::size_t offset = 0;  // of the record header in the stream
  std::vector<std::uint8_t> data;
};

// The records of the substream starting at `offset`, up to and including its EOF.
std::vector<BiffRecord> ReadSubstream(const std::vector<std::uint8_t>& stream, std::size_t offset);

std::uint16_t U16At(const std::vector<std::uint8_t>& data, std::size_t at);
std::uint32_t U32At(const std::vector<std::uint8_t>& data, std::size_t at);

// Reads the shared string table strictly: a string header split from its first character,
// a resumed string without its flags byte or a surrogate pair split across records is a fault.
struct SharedStringsRead {
  std::vector<std::u16string> strings;
  std::string fault;                 // empty when the table is sound
  int strings_split_compressed = 0;  // strings that continue in the next record
  int strings_split_wide = 0;
  int records = 0;                   // SST plus its CONTINUE records
  int records_ended_early = 0;       // records other than the last left short of the limit
  std::vector<std::size_t> string_positions;  // stream offset of each string's header
};
SharedStringsRead ReadSharedStrings(const std::vector<BiffRecord>& globals);

}  // namespace export_test
