/*
 * Keeps the host's chosen font in the thread's globals and puts it on a layout's controls.
 * PrepareFont must run first on the same thread; ApplyReportFont then picks controls by the prefix
 * of their names.
 */
#include "report_font.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "reporting/report.h"
#include "tly_globals.h"

namespace service {
namespace {

constexpr std::int32_t kJapanese = 1041;
constexpr int kBoldWeight = 700;  // what setting a font bold gives its weight

std::string NameKey(const std::string& name) {
  // Four characters are enough for the longest prefix, "dlbl"; shorter names come back whole. Case
  // is ignored: "TxtTotal" gives "txtt", which starts with "txt".
  std::string key = name.substr(0, 4);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

void PrepareFont(std::string_view font_name, std::int32_t font_size, std::int32_t charset) {
  TlyGlobals& globals = Globals();
  // Switched off first and on again only at the end, so an exception in between cannot leave a
  // half-built font in use.
  globals.gblnFontPrepared = false;
  if (font_name.empty()) return;
  reporting::Font font;
  font.name = std::string(font_name);
  // A size of zero or less keeps the default size of reporting::Font.
  if (font_size > 0) font.size = static_cast<float>(font_size);
  font.charset = charset;
  globals.gfntReportFont = font;
  globals.gblnFontPrepared = true;
}

void ApplyReportFont(reporting::Report& report) {
  const TlyGlobals& globals = Globals();
  if (!globals.gblnFontPrepared || !globals.gfntReportFont) return;
  const reporting::Font& report_font = *globals.gfntReportFont;
  const bool japanese = globals.gvarUiLanguage == kJapanese;
  for (reporting::Section& section : report.Sections()) {
    for (reporting::Control* control : section.Controls()) {
      const std::string key = NameKey(control->Name());
      if (key.starts_with("txt") || key == "dlbl") {
        // Read before SetFont replaces the control's font, which would lose the answer. A weight
        // of 400 is then raised to 700, while 900 stays.
        const bool was_bold = control->Font().bold;
        control->SetFont(report_font);
        if (was_bold) {
          reporting::Font bold = control->Font();
          bold.bold = true;
          bold.weight = std::max(bold.weight, kBoldWeight);
          control->SetFont(bold);
        }
      } else if (key.starts_with("lbl") && japanese) {
        // Starts from the label's own font, so its size and boldness are kept.
        reporting::Font font = control->Font();
        font.name = report_font.name;
        font.charset = report_font.charset;
        control->SetFont(font);
      }
    }
  }
}

}  // namespace service
