#include "layout_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <strings.h>

#include "text_wrap.h"

namespace reporting {
namespace {

constexpr std::int64_t kNoControl = std::numeric_limits<std::int64_t>::max();

// Rounded half away from zero, as the engine rounds: a line is 567/2 twips.
std::int64_t RasterOffset(std::size_t line) { return static_cast<std::int64_t>((line * 567 + 1) / 2); }

// The raster rows a box of `twips` (>= 0) holds, rounded to the nearest (never a tie: 567 is odd).
std::int64_t RasterRowsIn(std::int64_t twips) { return (4 * twips + 567) / 1134; }

// For every field of the layout, its column in the result, if the result has one.
std::vector<std::optional<std::size_t>> FieldColumns(const std::vector<Field*>& fields,
                                                     const RowCursor& cursor) {
  std::vector<std::optional<std::size_t>> columns;
  columns.reserve(fields.size());
  for (const Field* field : fields) {
    std::optional<std::size_t> column;
    for (std::size_t i = 0; i < cursor.ColumnCount() && !column; ++i)
      if (strcasecmp(cursor.ColumnName(i).c_str(), field->DataField().c_str()) == 0) column = i;
    columns.push_back(column);
  }
  return columns;
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

double NumberOf(const common::Value& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  return std::get<double>(value);
}

// A control of a band as it prints: where it landed and how much it grew.
}  // namespace

std::int64_t LayoutRunner::RunLayout(Report& report, std::int32_t left, std::int64_t top) {
  std::int64_t height = 0;
  const bool grouped = report.Definition().FindSection(SectionType::GroupHeader1) != nullptr;
  auto section_of = [&](SectionType type) -> Section* {
    for (Section& section : report.sections_)
      if (section.Type() == type) return &section;
    return nullptr;
  };
  Section* detail = section_of(SectionType::Detail);

  report.ActiveReport_ReportStart();
  std::unique_ptr<RowCursor> rows;
  if (report.data_control_)
    rows = data_.Open(report.data_control_->ConnectionString(), report.data_control_->Source());

  if (grouped) {
    report.GroupHeader1_Format();
    height += PrintSection(*section_of(SectionType::GroupHeader1), left, top + height);
  }
  if (rows) {
    const std::vector<std::optional<std::size_t>> columns = FieldColumns(report.fields_, *rows);
    for (; !rows->AtEnd(); rows->MoveNext()) {
      for (std::size_t i = 0; i < report.fields_.size(); ++i) {
        Field& field = *report.fields_[i];
        if (field.DataField().empty()) continue;
        field.Bind(columns[i] ? rows->ColumnValue(*columns[i]) : common::Value{});
      }
      report.Detail_Format();
      height += PrintSection(*detail, left, top + height);
    }
  }
  if (grouped) height += PrintSection(*section_of(SectionType::GroupFooter1), left, top + height);
  report.ActiveReport_ReportEnd();
  return height;
}

LayoutRunner::ControlFont& LayoutRunner::FontOf(const Control& control) {
  ControlFont& entry = fonts_[control.FontStamp() % fonts_.size()];
  if (entry.stamp != control.FontStamp()) {
    entry.stamp = 0;
    entry.measure.reset();
    entry.font = control.Font();
    entry.flow_index = -1;
    entry.measure.emplace(entry.font);
    entry.stamp = control.FontStamp();
  }
  return entry;
}

std::uint16_t LayoutRunner::FlowFontIndex(ControlFont& font) {
  if (font.flow_index < 0) font.flow_index = out_.FontIndex(font.font);
  return static_cast<std::uint16_t>(font.flow_index);
}

std::int64_t LayoutRunner::PrintSection(Section& section, std::int32_t left, std::int64_t top) {
  if (!section.Visible()) return 0;
  // One list per depth of sections being printed, kept from row to row.
  if (placed_by_depth_.size() <= open_.size()) placed_by_depth_.resize(open_.size() + 1);
  std::vector<Placed>& placed = placed_by_depth_[open_.size()];
  placed.clear();
  for (const Control* control : section.Controls()) {
    if (!control->Visible() || control->Kind() == ControlKind::DataControl) continue;
    // A handler may move a control above its band; it prints at the band's top instead.
    const std::int64_t control_top = std::max(0, control->Top());
    placed.push_back({control, control_top, control_top + std::max(0, control->Height())});
  }
  // Topmost first: the order in which children run and in which growth pushes downwards. An
  // insertion sort keeps equal tops in their order; a section has few controls, mostly in order.
  for (std::size_t i = 1; i < placed.size(); ++i) {
    const Placed moved = placed[i];
    std::size_t j = i;
    for (; j > 0 && placed[j - 1].top > moved.top; --j) placed[j] = placed[j - 1];
    placed[j] = moved;
  }

  std::int64_t band_bottom = section.Height();
  open_.push_back({top, kNoControl});
  bool pushes = false;  // whether a control printed so far grew or was pushed
  for (std::size_t i = 0; i < placed.size(); ++i) {
    Placed& current = placed[i];
    open_.back().next_control_top = i + 1 < placed.size() ? top + placed[i + 1].top : kNoControl;
    for (std::size_t j = 0; j < i && pushes; ++j) {
      const Placed& above = placed[j];
      if (above.top < current.top && above.bottom <= current.top)
        current.shift = std::max(current.shift, above.shift + above.growth);
    }
    const Control& control = *current.control;
    const std::int64_t y = top + current.top + current.shift;
    const std::int32_t x = left + control.Left();
    const std::int64_t box = current.bottom - current.top;
    std::int64_t printed = box;

    if (control.Kind() == ControlKind::SubReport) {
      if (Report* child = static_cast<const SubReport&>(control).Object())
        printed = std::max(box, RunLayout(*child, x, y));
    } else {
      const bool is_label = control.Kind() == ControlKind::Label;
      const std::string& text = is_label ? static_cast<const Label&>(control).Caption()
                                         : static_cast<const Field&>(control).Text();
      const Field* field = is_label ? nullptr : static_cast<const Field*>(&control);
      const bool is_number = field && field->ShowsNumber();
      const double number = is_number ? NumberOf(field->Value()) : 0;
      ControlFont& control_font = FontOf(control);
      std::vector<std::string_view>& lines = lines_;
      WrapText(text, control.Width(), *control_font.measure, lines);
      const auto capacity = std::max<std::int64_t>(1, RasterRowsIn(box));
      if (static_cast<std::int64_t>(lines.size()) > capacity)
        printed = RasterOffset(lines.size());
      const std::uint16_t font = lines.empty() ? 0 : FlowFontIndex(control_font);
      bool continues = false;
      for (std::size_t n = 0; n < lines.size(); ++n) {
        if (IsBlank(lines[n])) continue;
        FlowItem& item = out_.Add(lines[n]);
        item.y = y + RasterOffset(n);
        item.left = x;
        item.width = std::max(0, control.Width());
        item.height = static_cast<std::int32_t>(
            lines.size() == 1 ? box : RasterOffset(n + 1) - RasterOffset(n));
        item.font = font;
        item.is_number = is_number;
        item.number = number;
        item.continues = continues;
        continues = true;
      }
    }
    current.growth = printed - box;
    pushes = pushes || current.shift + current.growth != 0;
    band_bottom = std::max(band_bottom, current.top + current.shift + printed);
  }
  open_.pop_back();
  out_.AddBand({top, top + band_bottom});
  Settle(top + band_bottom);
  return band_bottom;
}

// Nothing still to come prints above the band just printed, nor above the next control of any
// section still open; a section still open whose band may yet fit a page keeps its top open.
void LayoutRunner::Settle(std::int64_t printed) {
  if (!settles_) return;
  std::int64_t settled = printed;
  for (const OpenSection& section : open_) {
    settled = std::min(settled, section.next_control_top);
    if (printed - section.top <= out_.BodyHeight()) settled = std::min(settled, section.top);
  }
  out_.Advance(settled);
}

}  // namespace reporting
