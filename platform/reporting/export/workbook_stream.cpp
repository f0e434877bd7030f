#include "workbook_stream.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <stdexcept>

#include "cell_spool.h"
#include "sheet_writer.h"

namespace reporting::detail {
namespace {

// Sheets written at once; each is held whole until its turn (a few megabytes).
constexpr std::size_t kSheetsAtOnce = 6;

constexpr std::uint16_t kFirstReportFont = 5;  // font index 4 does not exist

constexpr std::size_t kEofBytes = 4;

void WriteWindow1(BiffStream& out) {
  out.Begin(biff::kWindow1);
  out.U16(0);      // left
  out.U16(0);      // top
  out.U16(15000);  // width, twips
  out.U16(9000);   // height
  out.U16(0x0038);  // horizontal and vertical scroll bars, sheet tabs
  out.U16(0);      // active sheet
  out.U16(0);      // first visible tab
  out.U16(1);      // selected sheets
  out.U16(600);    // tab bar width ratio
  out.End();
}

void WriteFont(BiffStream& out, const CellFont& font) {
  std::uint16_t flags = 0;
  if (font.bold) flags |= 0x0001;  // kept in step with the weight, some readers look only here
  if (font.italic) flags |= 0x0002;
  if (font.underline) flags |= 0x0004;
  if (font.strikethrough) flags |= 0x0008;
  out.Begin(biff::kFont);
  out.U16(font.height);
  out.U16(flags);
  out.U16(0x7FFF);  // automatic colour
  out.U16(font.bold ? 700 : 400);
  out.U16(0);  // no super- or subscript
  out.U8(font.underline ? 1 : 0);
  out.U8(0);  // family
  out.U8(font.charset);
  out.U8(0);
  out.ShortString(font.name);
  out.End();
}

void WriteXf(BiffStream& out, std::uint16_t font, bool style, std::uint8_t used_attributes, bool wraps = false) {
  out.Begin(biff::kXf);
  out.U16(font);
  out.U16(0);                          // number format "General"
  out.U16(style ? 0xFFF5 : 0x0001);    // locked; a style XF has no parent, a cell XF style 0
  // Left, as the report prints every text and figure; bottom, or top and wrapped. Style XFs
  // keep the general alignment.
  out.U8(style ? 0x20 : wraps ? 0x09 : 0x21);
  out.U8(0);                           // no rotation
  out.U8(0);                           // no indent
  out.U8(used_attributes);
  out.U32(0);                          // no borders
  out.U32(0);
  out.U16(0x20C0);                     // automatic pattern colours
  out.End();
}

void WriteFormats(BiffStream& out, const Workbook& book) {
  const std::u16string arial = u"Arial";
  WriteFont(out, {arial, 200, false});
  WriteFont(out, {arial, 200, true});
  WriteFont(out, {arial, 200, false, true});
  WriteFont(out, {arial, 200, true, true});
  for (const CellFont& font : book.fonts) WriteFont(out, font);

  WriteXf(out, 0, true, 0x00);
  for (std::uint16_t i = 1; i < kDefaultCellXf; ++i) WriteXf(out, i <= 2 ? 1 : i <= 4 ? 2 : 0, true, 0xF4);
  WriteXf(out, 0, false, 0x00);
  for (std::size_t i = 0; i < book.fonts.size(); ++i) {  // own font, then also own alignment
    WriteXf(out, static_cast<std::uint16_t>(kFirstReportFont + i), false, 0x08);
    WriteXf(out, static_cast<std::uint16_t>(kFirstReportFont + i), false, 0x18, true);
  }

  out.Begin(biff::kStyle);
  out.U16(0x8000);  // built-in style on XF 0
  out.U8(0);        // "Normal"
  out.U8(0xFF);
  out.End();
}

// Returns where each BOUNDSHEET keeps its sheet's offset, to be filled in once it is known.
std::vector<std::size_t> WriteBoundSheets(BiffStream& out, std::size_t sheets) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < sheets; ++i) {
    out.Begin(biff::kBoundSheet);
    offsets.push_back(out.Position());
    out.U32(0);
    out.U16(0);  // visible worksheet
    const std::string name = "Sheet" + std::to_string(i + 1);
    out.ShortString(std::u16string(name.begin(), name.end()));
    out.End();
  }
  return offsets;
}

PrintSetup PrintSetupOf(const Workbook& book) {
  PrintSetup print;
  print.margin_left = book.margin_left / 1440.0;
  print.margin_top = book.margin_top / 1440.0;
  print.margin_right = book.margin_right / 1440.0;
  print.margin_bottom = book.margin_bottom / 1440.0;
  return print;
}

// One sheet's records, from the spooled cells of its pages.
std::vector<std::uint8_t> SheetRecords(const CellSpool& spool, const Workbook& book, std::size_t sheet,
                                       std::size_t first_page, std::size_t end_page, const PrintSetup& print,
                                       std::vector<std::uint8_t> room) {
  const std::size_t bytes = SheetBytes(book.sheets[sheet], book.column_widths.size());
  BiffStream out(std::move(room));
  out.Reserve(bytes);
  SheetWriter writer(out, book.column_widths, book.sheets[sheet], print, sheet == 0);
  std::vector<PageCell> spooled;
  std::string page_bytes;
  std::uint64_t at = first_page < end_page ? book.sheet_starts[sheet].spooled_at : 0;
  for (std::size_t p = first_page; p < end_page; ++p) {
    const CellSpool::ReadBack page = spool.ReadPage(at, spooled, page_bytes);
    at = page.next;
    std::deque<std::string> joined;
    for (PageCell& cell : PlacedCells(std::move(spooled), book, joined)) {
      if (book.spooled_strings && !cell.is_number) cell.string = book.strings.IndexOf(cell.text);
      writer.Add(MakeCell(cell, page.first_row));
    }
    spooled.clear();
  }
  writer.Finish();
  // The BOUNDSHEET offsets already written rely on it.
  if (out.Position() != bytes)
    throw std::logic_error("a sheet written at another size than counted");
  return out.TakeBytes();
}

// The sheets are independent of each other: a few are written at once, each into memory, and
// handed on in order. Each of a few threads writes every few-th sheet, one at a time, in memory
// of its own: it starts the next once the writer has handed back that memory.
class SheetsInOrder {
 public:
  SheetsInOrder(const CellSpool& spool, const Workbook& book)
      : spool_(spool),
        book_(book),
        print_(PrintSetupOf(book)),
        first_pages_(FirstPagesOfSheets(book)),
        at_once_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kSheetsAtOnce)),
        slots_(at_once_) {
    try {
      for (std::size_t w = 0; w < std::min(at_once_, book.sheets.size()); ++w) {
        workers_.emplace_back([this, w] { Work(w); });
      }
    } catch (...) {
      Stop();
      throw;
    }
  }
  ~SheetsInOrder() { Stop(); }

  // The records of the next sheet; Done takes them back once they are written.
  std::vector<std::uint8_t> Next() {
    Slot& slot = slots_[next_ % at_once_];
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return slot.state == State::Ready; });
    if (slot.error) std::rethrow_exception(slot.error);
    slot.state = State::Taken;
    ++next_;
    return std::move(slot.records);
  }
  void Done(std::vector<std::uint8_t> records) {
    Slot& slot = slots_[(next_ - 1) % at_once_];
    {
      std::lock_guard lock(mutex_);
      slot.records = std::move(records);
      slot.state = State::Free;
    }
    changed_.notify_all();
  }

 private:
  enum class State { Free, Ready, Taken };
  struct Slot {
    State state = State::Free;
    std::vector<std::uint8_t> records;  // Free: the memory of the sheet written before
    std::exception_ptr error;
  };

  void Work(std::size_t worker) {
    Slot& slot = slots_[worker];
    // Room for the largest of its sheets from the start: memory given up for a larger block as
    // a sheet grows stays with the process.
    std::size_t largest = 0;
    for (std::size_t sheet = worker; sheet < book_.sheets.size(); sheet += at_once_)
      largest = std::max(largest, SheetBytes(book_.sheets[sheet], book_.column_widths.size()));
    slot.records.reserve(largest);
    for (std::size_t sheet = worker; sheet < book_.sheets.size(); sheet += at_once_) {
      std::vector<std::uint8_t> room;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopping_ || slot.state == State::Free; });
        if (stopping_) return;
        room = std::move(slot.records);
      }
      std::vector<std::uint8_t> records;
      std::exception_ptr error;
      try {
        records = SheetRecords(spool_, book_, sheet, first_pages_[sheet], first_pages_[sheet + 1], print_,
                               std::move(room));
      } catch (...) {
        error = std::current_exception();
      }
      {
        std::lock_guard lock(mutex_);
        slot.records = std::move(records);
        slot.error = error;
        slot.state = State::Ready;
      }
      changed_.notify_all();
      if (error) return;
    }
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  const CellSpool& spool_;
  const Workbook& book_;
  const PrintSetup print_;
  const std::vector<std::size_t> first_pages_;
  const std::size_t at_once_;
  std::vector<Slot> slots_;  // a worker's: sheet n is in slot n % at_once_
  std::size_t next_ = 0;     // the sheet Next hands on
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

// The globals' records before the strings stay in memory until the sheets' offsets are known,
// while the first sheets are being written; the strings, ready since the last page, and the
// sheets, by far the larger part, go to the sink in turn.
void WriteWorkbookStream(const CellSpool& spool, const Workbook& book, const BiffStream::Sink& sink) {
  SheetsInOrder sheets(spool, book);
  BiffStream globals;
  WriteBof(globals, biff::kBofGlobals);
  globals.Begin(biff::kCodePage);
  globals.U16(1200);  // UTF-16
  globals.End();
  WriteWindow1(globals);
  WriteFormats(globals, book);
  const std::vector<std::size_t> sheet_offsets = WriteBoundSheets(globals, book.sheets.size());
  const std::size_t strings_at = globals.Position();
  const std::size_t after_strings = strings_at + book.strings.TableBytes();

  std::size_t offset = after_strings + kEofBytes;
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    globals.PatchU32(sheet_offsets[i], static_cast<std::uint32_t>(offset));
    offset += SheetBytes(book.sheets[i], book.column_widths.size());
  }
  sink(globals.Bytes());
  book.strings.WriteTo(sink, strings_at);

  BiffStream out(sink);
  WriteEof(out);
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    std::vector<std::uint8_t> records = sheets.Next();
    out.Append(records);
    sheets.Done(std::move(records));
  }
  if (offset < kMinWorkbookStream) out.PadTo(kMinWorkbookStream - after_strings);
  out.Flush();
}

}  // namespace reporting::detail
