// The workbook stream checked record by record, for the faults that readers are least
// forgiving of.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/utf.h"
#include "export_test_support.h"
#include "reporting/spreadsheet_export.h"

namespace {

using namespace export_test;
using reporting::Pages;

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kFont = 0x0031, kXf = 0x00E0, kBoundSheet = 0x0085,
                        kSst = 0x00FC, kExtSst = 0x00FF, kDimensions = 0x0200, kWindow2 = 0x023E, kCodePage = 0x0042;

// Holds all that the checks need in memory, since the file's folder lasts only as long as the call
// to Write. The globals are the substream at position 0, before the sheets.
struct WrittenWorkbook {
  std::vector<std::uint8_t> stream;
  std::uint32_t mini_stream_cutoff = 0;
  std::vector<BiffRecord> globals;
  std::vector<std::uint32_t> sheet_offsets;  // from the BOUNDSHEET records
};

WrittenWorkbook Write(const Pages& pages) {
  ScratchFolder folder;
  reporting::SpreadsheetExport sheet;
  sheet.ExportFileName(folder / "report.xls");
  sheet.Export(pages);
  WrittenWorkbook book;
  book.stream = ReadWorkbookStream(folder / "report.xls");
  book.mini_stream_cutoff = MiniStreamCutoff(folder / "report.xls");
  book.globals = ReadSubstream(book.stream, 0);
  for (const BiffRecord& r : book.globals) {
    // A BOUNDSHEET record begins with the position of its sheet's BOF, counted from the start of
    // the workbook stream.
    if (r.id == kBoundSheet) book.sheet_offsets.push_back(U32At(r.data, 0));
  }
  return book;
}

// The pointers lead into the given records and hold only as long as that vector does. For a
// temporary, use nothing but the size within the same expression, as the tests here do.
std::vector<const BiffRecord*> WithId(const std::vector<BiffRecord>& records, std::uint16_t id) {
  std::vector<const BiffRecord*> found;
  for (const BiffRecord& r : records) {
    if (r.id == id) found.push_back(&r);
  }
  return found;
}

Pages OneColumn(const std::vector<std::string>& texts) {
  Pages pages;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i % 50 == 0) pages.emplace_back();
    AddItem(pages.back(), Item(texts[i], 0, RowTop(static_cast<int>(i % 50))));
  }
  return pages;
}

// 66,000 rows in pages of 50 are 1,320 pages, more than the 1,027 a sheet may hold, so two sheets
// are written. The labels repeat after 100, which keeps the string table small.
TEST(WorkbookStructure, SubstreamsAreWholeAndFoundThroughTheirBoundSheets) {
  std::vector<std::string> texts;
  for (int i = 0; i < 66000; ++i) texts.push_back("r" + std::to_string(i % 100));
  const WrittenWorkbook book = Write(OneColumn(texts));

  ASSERT_EQ(book.globals.front().id, kBof);
  // The second field of a BOF tells the kind of substream: 0x0005 for the workbook globals, 0x0010
  // for a worksheet.
  EXPECT_EQ(U16At(book.globals.front().data, 2), 0x0005);
  ASSERT_EQ(WithId(book.globals, kCodePage).size(), 1u);
  EXPECT_EQ(U16At(WithId(book.globals, kCodePage)[0]->data, 0), 1200);
  ASSERT_EQ(book.sheet_offsets.size(), 2u);

  // Each sheet begins where the previous substream ended; only padding follows the last.
  std::size_t expected_offset = book.globals.back().offset + 4;
  for (std::uint32_t offset : book.sheet_offsets) {
    EXPECT_EQ(offset, expected_offset);
    const std::vector<BiffRecord> sheet = ReadSubstream(book.stream, offset);
    ASSERT_EQ(sheet.front().id, kBof);
    EXPECT_EQ(U16At(sheet.front().data, 2), 0x0010);
    EXPECT_EQ(WithId(sheet, kDimensions).size(), 1u);
    EXPECT_EQ(WithId(sheet, kWindow2).size(), 1u);
    for (const BiffRecord& r : sheet) ASSERT_LE(r.data.size(), 8224u) << "record " << r.id;
    // The last record is the EOF, a four-byte header without data, so the next substream must
    // start four bytes after it.
    expected_offset = sheet.back().offset + 4;
  }
  EXPECT_TRUE(std::all_of(book.stream.begin() + static_cast<std::ptrdiff_t>(expected_offset), book.stream.end(),
                          [](std::uint8_t b) { return b == 0; }));
  for (const BiffRecord& r : book.globals) ASSERT_LE(r.data.size(), 8224u) << "record " << r.id;
}

// A compound file puts streams shorter than its cutoff into the mini stream. One cell needs far
// less than 4096 bytes, so the stream has to be padded to reach that size.
TEST(WorkbookStructure, SmallWorkbookStaysOutOfTheMiniStream) {
  const WrittenWorkbook book = Write({PageOf({Item("x", 0, 0)})});
  EXPECT_GE(book.stream.size(), 4096u);
  EXPECT_GE(book.stream.size(), book.mini_stream_cutoff);
  ASSERT_EQ(book.sheet_offsets.size(), 1u);
  EXPECT_EQ(WithId(ReadSubstream(book.stream, book.sheet_offsets[0]), kWindow2).size(), 1u);
}

TEST(WorkbookStructure, EmptyReportStillHasOneWholeSheet) {
  const WrittenWorkbook book = Write({});
  ASSERT_EQ(book.sheet_offsets.size(), 1u);
  const std::vector<BiffRecord> sheet = ReadSubstream(book.stream, book.sheet_offsets[0]);
  EXPECT_EQ(WithId(sheet, kWindow2).size(), 1u);
  EXPECT_EQ(WithId(sheet, kDimensions).size(), 1u);
}

TEST(WorkbookStructure, FontIndexFourIsNeverUsed) {
  reporting::Font other = RegularFont();
  other.name = "Courier New";
  const WrittenWorkbook book = Write({PageOf({Item("a", 0, 0), Item("b", 0, RowTop(1), false, BoldFont()),
                                              Item("c", 0, RowTop(2), false, other)})});
  const auto fonts = WithId(book.globals, kFont);
  const auto xfs = WithId(book.globals, kXf);
  // Four fonts come before the three of the report. Index 4 is skipped in the format, so the seven
  // records have the indexes 0 to 3 and 5 to 7, and the highest valid index equals the number of
  // records.
  ASSERT_EQ(fonts.size(), 4u + 3u);
  ASSERT_EQ(xfs.size(), 16u + 2 * 3u);  // a plain and a wrapped cell XF per report font
  for (std::size_t i = 0; i < xfs.size(); ++i) {
    const std::uint16_t font = U16At(xfs[i]->data, 0);
    // Bit 2 of this field marks a style XF. The first 15 must be styles; XF 15 and those after it
    // are cell formats.
    const bool style = (U16At(xfs[i]->data, 4) & 0x0004) != 0;
    EXPECT_NE(font, 4) << "XF " << i;
    EXPECT_LT(font, fonts.size() + 1) << "XF " << i;
    EXPECT_EQ(style, i < 15) << "XF " << i;
  }
  // The report's fonts follow the gap: index 5 is the fifth FONT record.
  for (std::size_t i = 16; i < xfs.size(); ++i) EXPECT_EQ(U16At(xfs[i]->data, 0), (i - 16) / 2 + 5);
}

// Texts whose lengths and encodings put string boundaries at every position of a record.
std::vector<std::string> BoundaryTexts(int shift) {
  // The first text grows by one byte per shift and so moves the texts after it against the record
  // boundaries. Later texts carry their own number, because equal ones would share an entry and
  // upset the count.
  std::vector<std::string> texts{std::string(static_cast<std::size_t>(shift) + 1, 's')};
  for (int i = 0; i < 2500; ++i) {
    const std::string n = std::to_string(i);
    // The kinds differ in storage: é still fits in one byte per character, 日本 makes its whole
    // string two bytes wide, and 𠮷 adds surrogate pairs.
    switch (i % 5) {
      case 0: texts.push_back(n + std::string(static_cast<std::size_t>(i % 23), 'a')); break;
      case 1: texts.push_back(n + "日本" + std::string(static_cast<std::size_t>(i % 7), 'b')); break;
      case 2: texts.push_back("𠮷" + n + "𠮷"); break;
      case 3: texts.push_back("é" + n); break;
      default: texts.push_back(std::string(static_cast<std::size_t>(i % 301), 'z') + n); break;
    }
  }
  // These three are longer than a record and must be split several times. None exceeds 32,767
  // units, so they come back uncut.
  texts.push_back(std::string(32767, 'L'));
  texts.push_back("Ж" + std::string(32766, 'W'));
  std::string pairs;
  for (int i = 0; i < 10000; ++i) pairs += "𠮷";
  texts.push_back(pairs);
  return texts;
}

TEST(WorkbookStructure, SharedStringsSplitOnlyWhereReadersAllow) {
  // Summed over the eight shifts, because a single shift need not reach all three cases.
  int split_compressed = 0, split_wide = 0, ended_early = 0;
  for (int shift = 0; shift < 8; ++shift) {
    SCOPED_TRACE("shift " + std::to_string(shift));
    const std::vector<std::string> texts = BoundaryTexts(shift);
    const WrittenWorkbook book = Write(OneColumn(texts));
    const SharedStringsRead read = ReadSharedStrings(book.globals);
    ASSERT_EQ(read.fault, "");
    ASSERT_EQ(read.strings.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(common::Utf16ToUtf8(read.strings[i]), texts[i]) << i;
    for (const BiffRecord& r : book.globals) ASSERT_LE(r.data.size(), 8224u);
    split_compressed += read.strings_split_compressed;
    split_wide += read.strings_split_wide;
    ended_early += read.records_ended_early;
  }
  // The texts did reach each of the awkward cases.
  EXPECT_GT(split_compressed, 0);
  EXPECT_GT(split_wide, 0);
  EXPECT_GT(ended_early, 0);
}

TEST(WorkbookStructure, EqualTextsShareOneString) {
  const std::string cut_a = std::string(32766, 'x') + "after the cut";
  const std::string cut_b = std::string(32766, 'x') + "another ending";
  const std::string longest = std::string(32767, 'x');
  const std::string cut_short = std::string(32770, 'x');
  std::string accents;  // more bytes than the limit, but fewer characters: kept whole
  for (int i = 0; i < 20000; ++i) accents += "é";
  // Nine cells lead to five strings. Texts are compared after the cut: cut_a, cut_b and cut_short
  // all become 32,766 x and the mark, while longest just fits and stays separate. The strings
  // stand in the order of their first use.
  const std::vector<std::string> texts = {"a", "b", "a", cut_a, longest, cut_b, cut_short, accents, "b"};
  const WrittenWorkbook book = Write(OneColumn(texts));
  const SharedStringsRead read = ReadSharedStrings(book.globals);
  ASSERT_EQ(read.fault, "");
  const std::u16string cut = std::u16string(32766, u'x') + u"\u2026";
  const std::vector<std::u16string> expected = {u"a", u"b", cut, std::u16string(32767, u'x'),
                                                std::u16string(20000, u'é')};
  EXPECT_TRUE(read.strings == expected);
  const auto sst = WithId(book.globals, kSst);
  ASSERT_EQ(sst.size(), 1u);
  EXPECT_EQ(U32At(sst[0]->data, 0), texts.size());  // every cell counts as a reference
  EXPECT_EQ(U32At(sst[0]->data, 4), expected.size());
}

TEST(WorkbookStructure, ExtSstPointsAtItsBucketsFirstStrings) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back("text " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), '-'));
  const WrittenWorkbook book = Write(OneColumn(texts));
  const SharedStringsRead read = ReadSharedStrings(book.globals);
  ASSERT_EQ(read.fault, "");
  ASSERT_GT(read.records, 1);
  const auto extsst = WithId(book.globals, kExtSst);
  ASSERT_EQ(extsst.size(), 1u);
  const std::vector<std::uint8_t>& data = extsst[0]->data;
  const std::size_t per_bucket = U16At(data, 0);
  ASSERT_GE(per_bucket, 8u);
  // After the two-byte bucket size come entries of eight bytes: stream position, offset within the
  // record and two reserved bytes. The last bucket may be partly filled, so the expected count is
  // rounded up.
  const std::size_t buckets = (data.size() - 2) / 8;
  ASSERT_EQ(buckets, (texts.size() + per_bucket - 1) / per_bucket);
  for (std::size_t b = 0; b < buckets; ++b) {
    const std::uint32_t position = U32At(data, 2 + 8 * b);
    const std::uint16_t in_record = U16At(data, 2 + 8 * b + 4);
    EXPECT_EQ(position, read.string_positions.at(b * per_bucket)) << "bucket " << b;
    // Records are in stream order, so searching from the back finds the last one that starts
    // before the position, which is the one holding the string.
    const auto record = std::find_if(book.globals.rbegin(), book.globals.rend(),
                                     [&](const BiffRecord& r) { return r.offset < position; });
    ASSERT_NE(record, book.globals.rend());
    // The offset counts from the start of the record, its four-byte header included.
    EXPECT_EQ(in_record, position - record->offset) << "bucket " << b;
  }
}

}  // namespace
