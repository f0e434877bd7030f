/*
 * Builds a layout's controls from their definitions and keeps what may change during a run: fonts,
 * field texts and bound values. A run binds each row's value to a field first, and a text set
 * afterwards replaces it until the next Bind.
 */
#include "reporting/controls.h"

#include <atomic>

#include "reporting/errors.h"
#include "reporting/report.h"

namespace reporting {
namespace {

// Stamps start at 1, which leaves 0 free to mark an empty entry in LayoutRunner's font cache. The
// counter is atomic, so controls made on several threads still get distinct stamps.
std::uint64_t NewFontStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

Control::Control(const ControlDefinition& definition)
    : kind_(definition.kind),
      name_(definition.name),
      font_(definition.font),
      font_stamp_(NewFontStamp()),
      visible_(definition.visible),
      left_(definition.left),
      top_(definition.top),
      width_(definition.width),
      height_(definition.height) {}

void Control::SetFont(const reporting::Font& font) {
  font_ = font;
  // LayoutRunner::FontOf compares stamps, not fonts; without a new one it would go on measuring
  // with the old font.
  font_stamp_ = NewFontStamp();
}

Control::~Control() = default;

Label::Label(const ControlDefinition& definition)
    : Control(definition), caption_(definition.caption) {}

Field::Field(const ControlDefinition& definition)
    : Control(definition), data_field_(definition.data_field), text_(definition.caption) {}

void Field::SetText(std::string text) {
  text_ = std::move(text);
  text_known_ = true;
  text_replaced_ = true;
}

void Field::Bind(common::Value value) {
  value_ = std::move(value);
  text_known_ = false;
  text_replaced_ = false;
}

SubReport::SubReport(const ControlDefinition& definition) : Control(definition) {}

SubReport::~SubReport() = default;

void SubReport::SetObject(std::unique_ptr<Report> child) { child_ = std::move(child); }

Report& SubReport::Child() const {
  if (!child_) throw ReportError("the sub-report control " + Name() + " holds no layout");
  return *child_;
}

DataControl::DataControl(const ControlDefinition& definition)
    : Control(definition),
      connection_string_(definition.connection_string),
      source_(definition.source) {}

}  // namespace reporting
