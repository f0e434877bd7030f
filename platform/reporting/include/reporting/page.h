#pragma once
// The finished report as the exports read it: pages of printed items with absolute positions.
#include <cstdint>
#include <string>
#include <vector>

#include "reporting/font.h"

namespace reporting {

// The raster shared by the layout engine and both exports: one text line per half centimetre,
// one character column per 120 twips. The engine spaces wrapped lines kRasterRowTwips apart (it
// wraps by the font's size, see ColumnsThatFit); the exports map positions onto this raster and
// push a text right where its neighbour would otherwise overwrite it.
inline constexpr double kRasterRowTwips = 567.0 / 2;
inline constexpr int kRasterColumnTwips = 120;

// US Letter.
inline constexpr std::int32_t kPageWidthTwips = 12240;
inline constexpr std::int32_t kPageHeightTwips = 15840;

struct PrintedItem {
  std::string text;  // UTF-8, one line: the engine has already wrapped it and split it at line breaks
  std::int32_t left = 0;  // twips from the page's top-left corner
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  Font font;
  bool is_number = false;  // the value came from a numeric column
};

struct Page {
  std::int32_t width = kPageWidthTwips;
  std::int32_t height = kPageHeightTwips;
  std::int32_t margin_left = 1440;
  std::int32_t margin_top = 1440;
  std::int32_t margin_right = 1440;
  std::int32_t margin_bottom = 1440;
  std::vector<PrintedItem> items;  // in print order
};

using Pages = std::vector<Page>;

}  // namespace reporting
