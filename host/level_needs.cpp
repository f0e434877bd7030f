/*
 * Drives both the check of a report command's options and its help text from one table, so the two
 * state the same needs. A level number minus one is the index into that table, and HighestLevel
 * limits how many rows a command may use. CheckLevelNeeds tests the range before it touches the
 * table, then throws at the first rule that is broken.
 */
#include "level_needs.h"

#include <array>
#include <charconv>
#include <string_view>

namespace host {
namespace {

struct LevelNeeds {
  std::string_view name;
  std::string_view id_kind;  // what --id selects; empty: no --id at this level
  bool language;             // --language LANGID
  bool component;            // --component ID
};

// The order of the rows is the level number, and the code below also compares with the number 2
// directly, so rows can't be moved or inserted without changing those tests.
constexpr std::array<LevelNeeds, 4> kLevels{{
    {"project", "", false, false},
    {"language", "LANGID", false, false},
    {"component", "COMPONENT", true, false},
    {"file", "FILEID", true, true},
}};

// The text must be used up to its end, so "1036x" fails. from_chars skips no blanks and takes no
// plus sign, and a number too large for 32 bits comes back as an error.
bool IsWholeNumber(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string LevelText(const LevelNeeds& level) { return "--level " + std::string(level.name); }

std::string LevelNames(std::int32_t highest) {
  std::string names;
  for (std::int32_t i = 0; i < highest; ++i) {
    // The last name is joined with "or": a highest level of 3 gives "project, language or
    // component (1 to 3)".
    if (i > 0) names += i + 1 == highest ? " or " : ", ";
    names += kLevels[static_cast<std::size_t>(i)].name;
  }
  return names + " (1 to " + std::to_string(highest) + ")";
}

}  // namespace

std::int32_t HighestLevel(Verb verb) { return verb == Verb::Analysis || verb == Verb::Update ? 4 : 3; }

void CheckLevelNeeds(Verb verb, const ReportArguments& arguments) {
  const std::int32_t highest = HighestLevel(verb);
  if (arguments.level < 1 || arguments.level > highest)
    throw UsageError("'" + std::string(VerbName(verb)) + "' has no level " + std::to_string(arguments.level) +
                     "; its levels are " + LevelNames(highest));
  const LevelNeeds& level = kLevels[static_cast<std::size_t>(arguments.level - 1)];
  if (level.id_kind.empty() && !arguments.ids.empty())
    throw UsageError(LevelText(level) + " takes no --id: it reports the whole project");
  if (!level.id_kind.empty() && arguments.ids.empty())
    throw UsageError(LevelText(level) + " needs at least one --id " + std::string(level.id_kind));
  if (level.language && !arguments.language)
    throw UsageError(LevelText(level) + " needs --language LANGID");
  if (!level.language && arguments.language)
    throw UsageError(LevelText(level) + " takes no --language" +
                     (arguments.level == 2 ? ": the languages are the --id values" : ""));
  if (level.component && !arguments.component) throw UsageError(LevelText(level) + " needs --component ID");
  if (!level.component && arguments.component) throw UsageError(LevelText(level) + " takes no --component");
  if (arguments.language && !IsWholeNumber(*arguments.language))
    throw UsageError("--language must be a language ID (a whole number such as 1036), not '" + *arguments.language +
                     "'");
  // At this level the IDs are languages themselves, so they get the same number test as
  // --language; IDs of other levels are not checked for their form.
  if (arguments.level == 2) {
    for (const std::string& id : arguments.ids)
      if (!IsWholeNumber(id))
        throw UsageError("--level language takes language IDs (whole numbers such as 1036) as --id, not '" + id + "'");
  }
}

std::string LevelNeedsHelp(Verb verb) {
  std::string text = "\nLevels (--level NAME or number):\n";
  for (std::int32_t i = 0; i < HighestLevel(verb); ++i) {
    const LevelNeeds& level = kLevels[static_cast<std::size_t>(i)];
    std::string line = "  " + std::to_string(i + 1) + " " + std::string(level.name);
    // Pads to a fixed column so that the needs line up. The longest start, "  3 component", has 13
    // characters; a name that brought it past 16 would be cut off.
    line.resize(16, ' ');
    if (level.id_kind.empty()) {
      line += "the whole project; no --id";
    } else {
      if (level.language) line += "--language LANGID, ";
      if (level.component) line += "--component ID, ";
      line += "one or more --id " + std::string(level.id_kind);
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace host
