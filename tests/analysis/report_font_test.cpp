// The report font of a request, as the workbook's font records show it: fields and "dlbl"
// labels take it, fixed labels only their face and character set under the Japanese interface.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "analysis_request.h"
#include "test_environment.h"

namespace analysis_test {
namespace {

struct FontCase {
  const char* name;
  AnalysisRequest request;
  // "text|face|size in 1/20 pt|bold|character set", one line per probed text.
  std::vector<std::string> fonts;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

// Each path and text goes to the shell in single quotes, so a probed text may hold blanks,
// backslashes or a bar but no single quote. The script's exit status is not looked at; a run that
// fails shows as missing lines when the caller compares the vectors.
std::vector<std::string> WorkbookFonts(const std::filesystem::path& xls,
                                       const std::vector<std::string>& texts) {
  std::string command = "/usr/bin/python3 '" KDL_WORKBOOK_FONTS "' '" + xls.string() + "'";
  for (const std::string& text : texts) command += " '" + text + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // popen gives null when no pipe or process can be made. The deleter, pclose, is not called for a
  // null pointer, so throwing here is fine.
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::vector<std::string> lines;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
    std::string line(buffer);
    // fgets leaves the newline on the line, but the last line of the output may come without one,
    // hence the check before cutting.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Takes the texts to look up from the expected lines themselves, so that question and answer stay
// in the same order: "Match Types|Arial|170|1|0" gives "Match Types". A line without a bar would
// be taken whole.
std::vector<std::string> ProbedTexts(const std::vector<std::string>& fonts) {
  std::vector<std::string> texts;
  for (const std::string& line : fonts) texts.push_back(line.substr(0, line.find('|')));
  return texts;
}

class ReportFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(ReportFontTest, WorkbookCellsCarryTheFontOfTheirControls) {
  const FontCase& c = GetParam();
  ScratchFolder folder;
  const ReportFiles files = MakeAnalysisReport(c.request, FixtureDatabase("project"), folder.path());
  // Compares whole vectors, so a text that is missing, found twice or reported in another order
  // fails as well as a wrong font.
  EXPECT_EQ(WorkbookFonts(files.xls, ProbedTexts(c.fonts)), c.fonts);
}

// The size is in points while the expected lines count twentieths: 11 becomes 220. A size of 0
// leaves it to the report, which then shows 165, that is 8.25 points. With an empty font name the
// size and character set have no effect either: 12 and 128 still give Arial at 170.
AnalysisRequest WithFont(std::string font, std::int32_t size, std::int32_t charset,
                         std::optional<std::int32_t> ui_language = std::nullopt) {
  AnalysisRequest request;
  request.level = 1;
  request.font = std::move(font);
  request.font_size = size;
  request.charset = charset;
  request.ui_language = ui_language;
  return request;
}

// Probed controls: txtPrjName (bold field), txtCharsPerWord (field), dlblValuePathForHtml,
// lblColTitleMatchTypes (bold label), lblCarrexed (label).
INSTANTIATE_TEST_SUITE_P(
    Fonts, ReportFontTest,
    ::testing::Values(
        FontCase{"NoFontKeepsTheDesignFonts", WithFont("", 12, 128),
                 {"Tally Demo|Arial|170|1|0", "5.25|Arial|160|0|1", "C:\\ini\\html.ini|Arial|160|0|1",
                  "Match Types|Arial|170|1|0", "Carrexed|Arial|160|0|1"}},
        FontCase{"FieldsAndDataLabelsTakeTheFont", WithFont("DejaVu Sans", 11, 128),
                 {"Tally Demo|DejaVu Sans|220|1|128", "5.25|DejaVu Sans|220|0|128",
                  "C:\\ini\\html.ini|DejaVu Sans|220|0|128", "Match Types|Arial|170|1|0",
                  "Carrexed|Arial|160|0|1"}},
        FontCase{"NoSizeKeepsTheNewFontsSize", WithFont("DejaVu Serif", 0, 0),
                 {"Tally Demo|DejaVu Serif|165|1|0", "5.25|DejaVu Serif|165|0|0"}},
        FontCase{"JapaneseLabelsTakeFaceAndCharacterSet", WithFont("MS Gothic", 9, 128, 1041),
                 {"Tally Demo|MS Gothic|180|1|128", "5.25|MS Gothic|180|0|128",
                  "一致タイプ|MS Gothic|170|1|128", "Carrex 処理済み|MS Gothic|160|0|128"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace analysis_test
