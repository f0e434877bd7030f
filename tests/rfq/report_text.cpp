/*
 * Builds the requests and fixture paths of the tests and turns report text back into figures.
 * BlockBelow and SumBelow take the same path: the text is split into trimmed lines, the title is
 * located, and each following line is tried as a caption with a figure. The first stops at the end
 * of its block, the second reads on to the end of the text.
 */
#include "report_text.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "language_files_environment.h"

namespace rfq_test {
namespace {

// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it.
[[maybe_unused]] ::testing::Environment* const kLanguageFiles =
    ::testing::AddGlobalTestEnvironment(new test_support::BuiltLanguageFiles(KDL_LANGUAGE_FOLDER));

// Keep the size equal to the number of entries: a spare element would be an empty caption, which
// is a prefix of every line.
constexpr std::array<std::string_view, 10> kCaptions = {
    "Total no match:",        "Total 100% match:",      "Total 95% - 99% match:", "Total 85% - 94% match:",
    "Total 75% - 84% match:", "Total 50% - 74% match:", "Total repetitions:",     "Total Carrexed:",
    "Total words:",           "Total characters:"};

std::string Trimmed(std::string_view line) {
  // A form feed is dropped at the start only, so a title that opens a page still compares equal.
  const auto first = line.find_first_not_of(" \f");
  if (first == std::string_view::npos) return {};
  const auto last = line.find_last_not_of(' ');
  return std::string(line.substr(first, last - first + 1));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(Trimmed(line));
  return lines;
}

struct WordLine {
  std::string caption;
  std::optional<double> figure;
};

std::optional<WordLine> AsWordLine(const std::string& line) {
  for (std::string_view caption : kCaptions) {
    if (line.rfind(caption, 0) != 0) continue;
    const std::string rest = Trimmed(std::string_view(line).substr(caption.size()));
    if (rest.empty()) return WordLine{std::string(caption), std::nullopt};
    std::size_t used = 0;
    const double figure = std::stod(rest, &used);
    // stod stops at the first character it cannot use: "1,234" would give 1 with one character
    // used, so it is rejected here.
    if (used != rest.size()) throw std::runtime_error("not a whole figure: '" + line + "'");
    return WordLine{std::string(caption), figure};
  }
  return std::nullopt;
}

// The whole trimmed line must match. If the title is the last line, the result equals lines.size()
// and the callers' loops do not run.
std::size_t LineAfter(const std::vector<std::string>& lines, const std::string& title) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == title) return i + 1;
  throw std::runtime_error("the report has no line '" + title + "'");
}

}  // namespace

std::filesystem::path FixtureDatabase(const std::string& name) {
  return std::filesystem::path(KDL_FIXTURE_FOLDER) / (name + ".mdb");
}

test_support::HostRequest Rfq(std::int32_t level, std::vector<std::string> ids, std::string lang_id) {
  test_support::HostRequest request;
  request.kind = service::ReportKind::Rfq;
  request.level = level;
  request.ids = std::move(ids);
  request.lang_id = std::move(lang_id);
  return request;
}

WordLines BlockBelow(const std::string& text, const std::string& title) {
  const std::vector<std::string> lines = Lines(text);
  WordLines block;
  for (std::size_t i = LineAfter(lines, title); i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::optional<WordLine> line = AsWordLine(lines[i]);
    if (!line) break;
    block[line->caption] = line->figure;
  }
  return block;
}

Sums SumBelow(const std::string& text, const std::string& title) {
  const std::vector<std::string> lines = Lines(text);
  Sums sums;
  for (std::size_t i = LineAfter(lines, title); i < lines.size(); ++i) {
    const std::optional<WordLine> line = AsWordLine(lines[i]);
    if (!line) continue;
    // Creates the entry before the figure is checked, so a caption that never has one is still
    // listed with sum 0. Figures 10, none and 5 give 15 and raise the count by 2.
    double& sum = sums.by_caption[line->caption];
    if (line->figure) {
      sum += *line->figure;
      ++sums.figures;
    }
  }
  return sums;
}

}  // namespace rfq_test
