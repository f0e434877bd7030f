#pragma once
// The run of a layout tree: handlers, queries, bands and their geometry, into pages.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "flow.h"
#include "reporting/data_provider.h"
#include "reporting/report.h"
#include "text_metrics.h"

namespace reporting {

class LayoutRunner {
 public:
  LayoutRunner(DataProvider& data, FlowOut& out) : data_(data), out_(out) {}

  // Runs `report` completely with its output starting at (left, top) of the flow; returns the
  // height of its output.
  std::int64_t RunLayout(Report& report, std::int32_t left, std::int64_t top);
  // Holds every line until the pagination's Finish, as if the whole flow were cut at once.
  void SettleOnlyAtTheEnd() { settles_ = false; }

 private:
  std::int64_t PrintSection(Section& section, std::int32_t left, std::int64_t top);
  // Tells pagination how far down the output is final, `printed` being the bottom of the band
  // just printed.
  void Settle(std::int64_t printed);

  // A control of the section being printed, where it goes.
  struct Placed {
    const Control* control;
    std::int64_t top;  // the control's own top, before pushes
    std::int64_t bottom;
    std::int64_t shift = 0;
    std::int64_t growth = 0;
  };

  // A section being printed: its top and the top of its next control still to print.
  struct OpenSection {
    std::int64_t top;
    std::int64_t next_control_top;
  };

  // What a control's font gives, kept by the font's stamp: a report prints millions of texts
  // in a few fonts.
  struct ControlFont {
    std::uint64_t stamp = 0;
    Font font;
    std::optional<TextMeasure> measure;  // of `font`
    int flow_index = -1;                 // in the output's fonts, once asked for
  };
  ControlFont& FontOf(const Control& control);
  std::uint16_t FlowFontIndex(ControlFont& font);

  DataProvider& data_;
  FlowOut& out_;
  std::array<ControlFont, 64> fonts_;
  std::vector<OpenSection> open_;
  std::deque<std::vector<Placed>> placed_by_depth_;  // a deque: a deeper section adds one while
                                                     // a shallower one holds its list
  bool settles_ = true;
  std::vector<std::string_view> lines_;  // of the control being printed
};

}  // namespace reporting
