#pragma once
// The finished report as the exports read it: pages of printed items with absolute positions.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/font.h"

namespace reporting {

// The raster shared by the layout engine and both exports: one text line per half centimetre,
// one character column per 120 twips. The engine spaces wrapped lines kRasterRowTwips apart (it
// wraps by the font's own metrics); the exports map positions onto this raster and push a text
// right where its neighbour would otherwise overwrite it.
inline constexpr double kRasterRowTwips = 567.0 / 2;
inline constexpr int kRasterColumnTwips = 120;

// US Letter.
inline constexpr std::int32_t kPageWidthTwips = 12240;
inline constexpr std::int32_t kPageHeightTwips = 15840;

// One printed line. A long report holds millions of them, so the text and the font live in
// the page (Page::Text, Page::FontOf) and the item keeps only where to find them.
struct PrintedItem {
  std::uint32_t text_start = 0;  // into Page::texts; UTF-8, one line: the engine has already
  std::uint32_t text_size = 0;   // wrapped it and split it at line breaks
  std::int32_t left = 0;  // twips from the page's top-left corner
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t font = 0;  // into Page::fonts
  bool is_number = false;  // the value came from a numeric column: `number`
  bool continues = false;  // a further line of the control of the item before it
  double number = 0;
};

struct Page {
  std::int32_t width = kPageWidthTwips;
  std::int32_t height = kPageHeightTwips;
  std::int32_t margin_left = 1440;
  std::int32_t margin_top = 1440;
  std::int32_t margin_right = 1440;
  std::int32_t margin_bottom = 1440;
  std::vector<PrintedItem> items;  // in print order
  std::string texts;               // the items' texts, end to end
  std::vector<Font> fonts;         // the distinct fonts of the items

  std::string_view Text(const PrintedItem& item) const {
    return std::string_view(texts).substr(item.text_start, item.text_size);
  }
  const Font& FontOf(const PrintedItem& item) const { return fonts.at(item.font); }

  // The index of `font` in `fonts`, adding it when new.
  std::uint16_t FontIndex(const Font& font) {
    for (std::size_t i = fonts.size(); i-- > 0;)
      if (fonts[i] == font) return static_cast<std::uint16_t>(i);
    if (fonts.size() > UINT16_MAX) throw std::length_error("a page with too many distinct fonts");
    fonts.push_back(font);
    return static_cast<std::uint16_t>(fonts.size() - 1);
  }

  // Appends `item` with its text; `item.font` must already index `fonts`.
  PrintedItem& Add(PrintedItem item, std::string_view text) {
    if (texts.size() + text.size() > UINT32_MAX) throw std::length_error("a page with too much text");
    item.text_start = static_cast<std::uint32_t>(texts.size());
    item.text_size = static_cast<std::uint32_t>(text.size());
    texts += text;
    return items.emplace_back(item);
  }
  PrintedItem& Add(PrintedItem item, std::string_view text, const Font& font) {
    item.font = FontIndex(font);
    return Add(item, text);
  }
};

using Pages = std::vector<Page>;

}  // namespace reporting
