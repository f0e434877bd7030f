#pragma once
// The tallyra command line: a subcommand and its options.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class Verb { Analysis, Update, Rfq, Status, Register, Unregister, Demo };

// What the user asked for does not form a valid command; the text says what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The properties of the component object that a command sets (unset: left at their defaults).
struct ObjectSettings {
  std::string database;
  std::optional<std::string> font;
  std::optional<std::int32_t> font_size;
  std::optional<std::int32_t> charset;
  std::optional<std::int32_t> ui_language;
  bool ask_password = false;
};

struct ReportArguments {
  std::int32_t level = 1;
  std::string output = ".";
  std::optional<std::string> language;
  std::optional<std::string> component;
  std::vector<std::string> ids;  // in the order given
  bool analysis_done = false;
  bool apply_colour = false;
};

struct Command {
  Verb verb = Verb::Demo;
  bool version = false;
  bool help = false;
  bool help_for_program = false;  // help without a command
  ObjectSettings settings;
  ReportArguments report;
};

// args without the program name. Throws UsageError, also when a report command's level lacks an
// option it needs or is given one it does not read.
Command ParseCommandLine(const std::vector<std::string>& args);

// The options given that have no effect on the report: --font-size or --charset without --font,
// --apply-colour. One line each, for a warning.
std::vector<std::string> IneffectiveOptions(const Command& command);

// The help text of one subcommand, or of the whole program.
std::string HelpText(std::optional<Verb> verb);

// "project", "prj" or "1" ... "file", "4". Throws UsageError for anything else.
std::int32_t ParseLevel(std::string_view text);
// 1033 or a name: english, french, german, spanish, japanese (or en, fr, de, es, ja).
std::int32_t ParseUiLanguage(std::string_view text);

std::string_view VerbName(Verb verb);
std::optional<Verb> FindVerb(std::string_view name);

// The largest font size a report takes, in points.
inline constexpr std::int32_t kLargestFontSize = 1638;

}  // namespace host
