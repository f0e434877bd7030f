/*
 * Builds the pages the export tests print and reads the written workbooks back in two independent
 * ways. Draft items become page content through AddItem. One reader runs a Python script and turns
 * its tab-separated lines into an XlsBook; the other takes the raw Workbook stream through libgsf,
 * cuts it into records with ReadSubstream and hands those to ReadSharedStrings. They report
 * trouble differently: the xlrd reader fails the current test and returns nothing, the stream and
 * record readers throw, and the string table reader returns most faults as text in its result.
 */
#include "export_test_support.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace export_test {

namespace {

// The libgsf objects are reference-counted GObjects, so they are released with g_object_unref and
// not with delete.
struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};

// Starts with one empty field, so f[0] exists even for an empty line. A trailing tab yields an
// empty last field, which keeps the field count right for a cell with empty text.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Runs on single fields after the split, so an escaped tab inside a text does not separate fields.
// A backslash at the very end is kept as it is.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

}  // namespace

reporting::Font RegularFont() {
  reporting::Font font;
  font.name = "Arial";
  font.size = 8;
  font.charset = 1;
  return font;
}

reporting::Font BoldFont() {
  reporting::Font font;
  font.name = "Arial";
  font.size = 8.5f;
  font.bold = true;
  font.weight = 700;
  return font;
}

DraftItem Item(std::string text, std::int32_t x, std::int32_t y, bool is_number, reporting::Font font) {
  DraftItem item;
  item.text = std::move(text);
  item.left = kMargin + x;
  item.top = kMargin + y;
  item.width = 1500;
  item.height = 283;
  item.font = std::move(font);
  item.is_number = is_number;
  // Reads item.text because `text` has been moved from. std::stod throws when the text does not
  // start with a number.
  if (is_number) item.number = std::stod(item.text);
  return item;
}

// Leaves is_number false in the call to Item, so the text is not parsed and may show something
// other than the value.
DraftItem NumberItem(double value, std::string text, std::int32_t x, std::int32_t y) {
  DraftItem item = Item(std::move(text), x, y);
  item.is_number = true;
  item.number = value;
  return item;
}

void AddItem(reporting::Page& page, const DraftItem& item) {
  reporting::PrintedItem printed;
  printed.left = item.left;
  printed.top = item.top;
  printed.width = item.width;
  printed.height = item.height;
  printed.is_number = item.is_number;
  printed.number = item.number;
  printed.continues = item.continues;
  page.Add(printed, item.text, item.font);
}

reporting::Page PageOf(const std::vector<DraftItem>& items) {
  reporting::Page page;
  for (const DraftItem& item : items) AddItem(page, item);
  return page;
}

// Rounds each row from its own product and not from the row above, so the error stays within half
// a twip however long the page is.
std::int32_t RowTop(int row) { return static_cast<std::int32_t>(std::lround(row * reporting::kRasterRowTwips)); }

reporting::Page BandTablePage() {
  const std::int32_t columns[] = {2835, 4535, 6236, 7937};
  std::vector<DraftItem> items{Item("Analysis Report", 567, 0, false, BoldFont())};
  const char* header[] = {"Segments", "Words", "Percent", "Placeables"};
  // The title is on row 0 and the header on row 2, which leaves row 1 blank; the bands follow from
  // row 3.
  for (int c = 0; c < 4; ++c) items.push_back(Item(header[c], columns[c], RowTop(2), false, BoldFont()));
  const std::vector<std::vector<std::string>> rows = {{"100%", "120", "1500", "45.5", "3"},
                                                      {"95% - 99%", "30", "400", "12.13", "0"},
                                                      {"No match", "7", "1397", "42.37", "12"},
                                                      {"Total", "157", "3297", "100", "15"}};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const reporting::Font font = r + 1 == rows.size() ? BoldFont() : RegularFont();
    const std::int32_t top = RowTop(static_cast<int>(r) + 3);
    items.push_back(Item(rows[r][0], 567, top, false, font));
    for (int c = 0; c < 4; ++c) items.push_back(Item(rows[r][c + 1], columns[c], top, true, font));
  }
  return PageOf(std::move(items));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file when
  // the function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The pointer leads into the book's map, so it must not outlive the book. A missing cell gives
// nullptr.
const XlsCell* XlsBook::At(int sheet, int row, int column) const {
  const auto it = cells.find({sheet, row, column});
  return it == cells.end() ? nullptr : &it->second;
}

std::optional<XlsBook> ReadWithXlrd(const std::filesystem::path& xls) {
  // Error output joins the normal output, so a Python traceback appears in the failure message
  // below.
  const std::string command = std::string("/usr/bin/python3 '") + XLS_DUMP_SCRIPT + "' '" + xls.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return std::nullopt;
  }
  std::string output;
  char buffer[65536];
  // Reads to the end before closing, so the script cannot block on a full pipe.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  // Takes the pipe out of the unique_ptr to get the exit status; otherwise its deleter would close
  // it a second time.
  const int status = pclose(pipe.release());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "xlrd cannot read " << xls << ":\n" << output.substr(0, 4000);
    return std::nullopt;
  }

  XlsBook book;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> f = SplitTabs(line);
    // Each branch checks the field count along with the tag, so a malformed line falls through to
    // the failure at the end instead of being indexed out of range.
    if (f[0] == "sheet" && f.size() == 4) {
      book.sheets.push_back({Unescape(f[1]), std::stoi(f[2]), std::stoi(f[3]), {}, {}});
    } else if (f[0] == "break" && f.size() == 3 && !book.sheets.empty()) {
      // Goes to the latest sheet without looking at the index in f[1], so break and merge lines
      // have to follow their own sheet line.
      book.sheets.back().page_breaks.push_back(std::stoi(f[2]));
    } else if (f[0] == "merge" && f.size() == 6 && !book.sheets.empty()) {
      book.sheets.back().merged.push_back({std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5])});
    } else if (f[0] == "column" && f.size() == 4) {
      book.column_widths[{std::stoi(f[1]), std::stoi(f[2])}] = std::stoi(f[3]);
    } else if (f[0] == "cell" && f.size() == 13) {
      XlsCell cell;
      cell.is_number = f[4] == "number";
      cell.font = Unescape(f[5]);
      cell.height = std::stoi(f[6]);
      cell.weight = std::stoi(f[7]);
      cell.bold = f[8] == "1";
      cell.italic = f[9] == "1";
      cell.charset = std::stoi(f[10]);
      cell.wraps = f[11] == "1";
      // The last field holds either the number or the escaped text, depending on the kind in f[4].
      if (cell.is_number) {
        cell.number = std::strtod(f[12].c_str(), nullptr);
      } else {
        cell.text = Unescape(f[12]);
      }
      book.cells[{std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3])}] = cell;
    } else {
      ADD_FAILURE() << "unexpected line from the xlrd reader: " << line;
      return std::nullopt;
    }
  }
  return book;
}

std::vector<std::uint8_t> ReadWorkbookStream(const std::filesystem::path& xls) {
  GError* error = nullptr;
  std::unique_ptr<GsfInput, Unref> input(gsf_input_stdio_new(xls.c_str(), &error));
  if (!input) throw std::runtime_error("cannot open " + xls.string());
  std::unique_ptr<GsfInfile, Unref> document(gsf_infile_msole_new(input.get(), &error));
  if (!document) throw std::runtime_error("not a compound document: " + xls.string());
  std::unique_ptr<GsfInput, Unref> stream(gsf_infile_child_by_name(document.get(), "Workbook"));
  if (!stream) throw std::runtime_error("no Workbook stream in " + xls.string());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(gsf_input_size(stream.get())));
  // An empty stream skips the read, whose null result would otherwise count as a failure.
  if (!bytes.empty() && gsf_input_read(stream.get(), bytes.size(), bytes.data()) == nullptr) {
    throw std::runtime_error("cannot read the Workbook stream of " + xls.string());
  }
  return bytes;
}

std::uint32_t MiniStreamCutoff(const std::filesystem::path& xls) {
  const std::string file = test_support::ReadFileBytes(xls);
  // Copies no more than the 512-byte header. The field takes bytes 56 to 59, so a file shorter
  // than 60 bytes makes U32At throw std::out_of_range.
  const std::vector<std::uint8_t> header(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 512));
  return U32At(header, 0x38);
}

// Low byte first: the bytes FC 00 give 0x00FC. Reading past the end throws through at().
std::uint16_t U16At(const std::vector<std::uint8_t>& data, std::size_t at) {
  return static_cast<std::uint16_t>(data.at(at) | data.at(at + 1) << 8);
}

std::uint32_t U32At(const std::vector<std::uint8_t>& data, std::size_t at) {
  return static_cast<std::uint32_t>(U16At(data, at)) | static_cast<std::uint32_t>(U16At(data, at + 2)) << 16;
}

// Each record is a two-byte id, a two-byte size and the data, so one with 16 data bytes at offset
// 0 puts the next at 20. Offsets count from the start of the stream, not of the substream.
std::vector<BiffRecord> ReadSubstream(const std::vector<std::uint8_t>& stream, std::size_t offset) {
  std::vector<BiffRecord> records;
  while (offset + 4 <= stream.size()) {
    BiffRecord record;
    record.id = U16At(stream, offset);
    record.offset = offset;
    const std::size_t size = U16At(stream, offset + 2);
    if (offset + 4 + size > stream.size()) throw std::runtime_error("record runs past the stream's end");
    record.data.assign(stream.begin() + offset + 4, stream.begin() + offset + 4 + size);
    offset += 4 + size;
    records.push_back(std::move(record));
    // 0x000A is the EOF record; it is kept as the last one. Running out of bytes before it is an
    // error.
    if (records.back().id == 0x000A) return records;
  }
  throw std::runtime_error("substream without EOF");
}

SharedStringsRead ReadSharedStrings(const std::vector<BiffRecord>& globals) {
  SharedStringsRead read;
  std::vector<const BiffRecord*> pieces;
  for (std::size_t i = 0; i < globals.size(); ++i) {
    if (globals[i].id != 0x00FC) continue;
    pieces.push_back(&globals[i]);
    // Takes only the CONTINUE records (0x003C) directly after the SST (0x00FC), as later ones
    // continue some other record.
    for (std::size_t j = i + 1; j < globals.size() && globals[j].id == 0x003C; ++j) pieces.push_back(&globals[j]);
    break;
  }
  if (pieces.empty()) {
    read.fault = "no SST record";
    return read;
  }
  read.records = static_cast<int>(pieces.size());
  // 8224 bytes is the most data a BIFF8 record holds. The last piece may be shorter, so it is not
  // counted.
  for (std::size_t p = 0; p + 1 < pieces.size(); ++p) read.records_ended_early += pieces[p]->data.size() < 8224;

  // The table starts with two four-byte counts, the total and the unique strings; the strings
  // themselves begin at byte 8.
  const std::uint32_t unique = U32At(pieces[0]->data, 4);
  std::size_t piece = 0;
  std::size_t at = 8;
  // Returns a copy of what was read so far, so the strings before the fault are still there to
  // inspect.
  const auto fail = [&](std::uint32_t s, const std::string& what) {
    read.fault = "string " + std::to_string(s) + ": " + what;
    return read;
  };
  for (std::uint32_t s = 0; s < unique; ++s) {
    // A string that starts exactly at a record boundary begins with its normal header; the extra
    // flags byte comes only when a string is resumed in the middle.
    if (at == pieces[piece]->data.size()) {
      if (++piece == pieces.size()) return fail(s, "the table ends before it");
      at = 0;
    }
    const std::vector<std::uint8_t>& data = pieces[piece]->data;
    if (at + 3 > data.size()) return fail(s, "its header is split across records");
    // Adds the four bytes of the record header: the first string of a table at offset 100 is at
    // 100 + 4 + 8 = 112.
    read.string_positions.push_back(pieces[piece]->offset + 4 + at);
    const std::size_t length = U16At(data, at);
    bool wide = (data[at + 2] & 1) != 0;
    at += 3;
    // An empty string has no first character, so its header may end the record.
    if (length > 0 && at + (wide ? 2 : 1) > data.size()) return fail(s, "its first character is in another record");
    std::u16string text;
    bool split = false;
    // The length counts UTF-16 units, so a surrogate pair takes two of them.
    while (text.size() < length) {
      if (at == pieces[piece]->data.size()) {
        if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) return fail(s, "a surrogate pair is split");
        if (++piece == pieces.size()) return fail(s, "it runs past the table");
        at = 0;
        // A resumed string may change between one and two bytes a character, so the width is taken
        // anew from this byte.
        const std::uint8_t flags = pieces[piece]->data.at(at++);
        if (flags > 1) return fail(s, "it resumes without its flags byte");
        // Counted once per string, even over several records, and under the width it had before
        // the first split.
        if (!split) ++(wide ? read.strings_split_wide : read.strings_split_compressed);
        split = true;
        wide = flags == 1;
      }
      const std::vector<std::uint8_t>& chars = pieces[piece]->data;
      if (wide) {
        if (at + 2 > chars.size()) return fail(s, "a character is split across records");
        text += static_cast<char16_t>(U16At(chars, at));
        at += 2;
      } else {
        // A compressed character is stored as its low byte alone; the high byte is zero.
        text += static_cast<char16_t>(chars[at++]);
      }
    }
    read.strings.push_back(std::move(text));
  }
  // The last string must end exactly at the end of the last record, so both a spare record and
  // spare bytes are faults.
  if (piece + 1 != pieces.size() || at != pieces[piece]->data.size()) read.fault = "bytes left after the last string";
  return read;
}

}  // namespace export_test
