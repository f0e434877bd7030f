/*
 * Turns the argument list into a Command, driven by two tables: kVerbs names the commands, and
 * Options() says which commands accept each option and how its value is stored. ParseCommandLine
 * finds the verb first, because the verb decides which options are valid, then applies the options
 * in the order given and finally checks what the level needs. HelpText prints from the same
 * tables, so a new row shows up in both parsing and help. Wrong input leaves as a UsageError.
 */
#include "command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#include "level_needs.h"

namespace host {
namespace {

// One bit per verb, so a set of verbs fits in one unsigned. Rfq is the third enumerator, value 2,
// and gives 1 << 2 = 4.
constexpr unsigned Bit(Verb v) { return 1u << static_cast<unsigned>(v); }
constexpr unsigned kReports = Bit(Verb::Analysis) | Bit(Verb::Update) | Bit(Verb::Rfq) | Bit(Verb::Status);
// The verbs that take the object's settings: the four reports (bits 0 to 3, 15) plus Demo (bit 6,
// 64), together 79.
constexpr unsigned kObject = kReports | Bit(Verb::Demo);

struct VerbEntry {
  Verb verb;
  std::string_view name;
  std::string_view summary;
};

constexpr std::array kVerbs{
    VerbEntry{Verb::Analysis, "analysis", "make the analysis report"},
    VerbEntry{Verb::Update, "update", "make the update report"},
    VerbEntry{Verb::Rfq, "rfq", "make the request-for-quotation report"},
    VerbEntry{Verb::Status, "status", "make the status report"},
    VerbEntry{Verb::Register, "register", "register the component in the registry store"},
    VerbEntry{Verb::Unregister, "unregister", "remove the component's registration"},
    VerbEntry{Verb::Demo, "demo", "make every report kind of the sample project at project level"},
};

// One row of the option table. The verbs field is a mask of Bit() values, and apply receives the
// option's text, which is empty for a flag.
struct Option {
  std::string_view name;
  std::string_view value_name;  // empty: a flag
  unsigned verbs;
  std::string_view help;
  std::function<void(Command&, std::string_view)> apply;
};

// Accepts the text only if from_chars consumes all of it. "12x" stops at the x and is refused, as
// are an empty text, a leading plus sign or blank, and a number beyond 32 bits. A minus sign is
// accepted, so callers check the range themselves.
std::int32_t ParseWholeNumber(std::string_view text, std::string_view what) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw UsageError(std::string(what) + " must be a whole number, not '" + std::string(text) + "'");
  return value;
}

// Built once, on first use, and returned by reference. ParseCommandLine relies on that: its
// begin() and end() come from separate calls and must belong to the same vector.
const std::vector<Option>& Options() {
  static const std::vector<Option> options{
      {"db", "FILE", kObject, "the project database (.mdb); demo: the bundled sample project",
       [](Command& c, std::string_view v) { c.settings.database = v; }},
      {"level", "LEVEL", kReports,
       "the level by name or number (default project); see Levels below",
       [](Command& c, std::string_view v) { c.report.level = ParseLevel(v); }},
      {"output", "DIR", kObject, "the folder the report files go into (default: . ; demo: demo-out)",
       [](Command& c, std::string_view v) { c.report.output = v; }},
      {"language", "LANGID", Bit(Verb::Analysis) | Bit(Verb::Update) | Bit(Verb::Rfq) | Bit(Verb::Status),
       "the language (locale identifier) of a component- or file-level report",
       [](Command& c, std::string_view v) { c.report.language = std::string(v); }},
      {"component", "ID", Bit(Verb::Analysis) | Bit(Verb::Update), "the component of a file-level report",
       [](Command& c, std::string_view v) { c.report.component = std::string(v); }},
      {"id", "ID", kReports,
       "a selected language, component or file ID of the level; repeat it for several (in order)",
       [](Command& c, std::string_view v) { c.report.ids.emplace_back(v); }},
      {"analysis-done", "", Bit(Verb::Update), "an analysis was run with the update",
       [](Command& c, std::string_view) { c.report.analysis_done = true; }},
      {"apply-colour", "", Bit(Verb::Update), "accepted for the host interface; has no effect",
       [](Command& c, std::string_view) { c.report.apply_colour = true; }},
      {"ui-language", "LANG", kObject,
       "caption language: english, french, german, spanish, japanese or a locale identifier",
       [](Command& c, std::string_view v) { c.settings.ui_language = ParseUiLanguage(v); }},
      {"font", "NAME", kObject, "the font of the report's fields",
       [](Command& c, std::string_view v) { c.settings.font = std::string(v); }},
      {"font-size", "POINTS", kObject, "the size of that font, 1 to 1638",
       [](Command& c, std::string_view v) {
         // Held in a local until the range check has passed, so a refused size never reaches the
         // settings.
         const std::int32_t size = ParseWholeNumber(v, "--font-size");
         if (size < 1 || size > kLargestFontSize)
           throw UsageError("--font-size must be 1 to " + std::to_string(kLargestFontSize) + " points, not " +
                            std::string(v));
         c.settings.font_size = size;
       }},
      {"charset", "N", kObject, "the character set of that font",
       [](Command& c, std::string_view v) { c.settings.charset = ParseWholeNumber(v, "--charset"); }},
      {"ask-password", "", kObject,
       "ask for the database password on the terminal (else TALLYRA_PASSWORD, else none)",
       [](Command& c, std::string_view) { c.settings.ask_password = true; }},
  };
  return options;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The parameter is an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes outside ASCII.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return lower;
}

}  // namespace

// Matches exactly, so "RFQ" is not found, unlike level and language names, which ignore case.
std::optional<Verb> FindVerb(std::string_view name) {
  for (const auto& entry : kVerbs)
    if (entry.name == name) return entry.verb;
  return std::nullopt;
}

std::string_view VerbName(Verb verb) {
  for (const auto& entry : kVerbs)
    if (entry.verb == verb) return entry.name;
  return {};
}

std::int32_t ParseLevel(std::string_view text) {
  static constexpr std::array<std::array<std::string_view, 2>, 4> kNames{
      {{"project", "prj"}, {"language", "lang"}, {"component", "comp"}, {"file", "file"}}};
  const std::string lower = Lower(text);
  // The position in the table is the level minus one: "Lang" becomes "lang", is found at index 1
  // and gives 2.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (lower == kNames[i][0] || lower == kNames[i][1]) return static_cast<std::int32_t>(i + 1);
  // Only a single digit counts, so "01" and "5" both fall through to the error.
  if (lower.size() == 1 && lower[0] >= '1' && lower[0] <= '4') return lower[0] - '0';
  throw UsageError("--level must be project, language, component or file (or 1 to 4), not '" + std::string(text) +
                   "'");
}

std::int32_t ParseUiLanguage(std::string_view text) {
  struct Name {
    std::string_view name, code;
    std::int32_t lcid;
  };
  static constexpr std::array<Name, 5> kNames{{{"english", "en", 1033},
                                               {"french", "fr", 1036},
                                               {"german", "de", 1031},
                                               {"spanish", "es", 1034},
                                               {"japanese", "ja", 1041}}};
  const std::string lower = Lower(text);
  for (const auto& n : kNames)
    if (lower == n.name || lower == n.code) return n.lcid;
  // Names and codes are tried first, so "DE" gives 1031; other text must be a number. The error is
  // replaced because ParseWholeNumber's message would not mention the names that are also
  // accepted.
  try {
    return ParseWholeNumber(text, "--ui-language");
  } catch (const UsageError&) {
    throw UsageError("--ui-language must be english, french, german, spanish, japanese or a locale "
                     "identifier, not '" + std::string(text) + "'");
  }
}

Command ParseCommandLine(const std::vector<std::string>& args) {
  Command command;
  if (args.empty()) throw UsageError("no command given");
  // Looked at only as the first argument, and whatever follows it is ignored.
  if (args[0] == "--version" || args[0] == "-V") {
    command.version = true;
    return command;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    command.help = true;
    // Only a bare help request is for the whole program. "help rfq" instead sets the verb and ends
    // up like "rfq --help".
    command.help_for_program = args.size() == 1;
    if (args.size() > 1) {
      const auto verb = FindVerb(args[1]);
      if (!verb) throw UsageError("unknown command '" + args[1] + "'");
      command.verb = *verb;
    }
    return command;
  }
  const auto verb = FindVerb(args[0]);
  if (!verb) throw UsageError("unknown command '" + args[0] + "'");
  command.verb = *verb;
  // Set before the options are read, so that --output can still replace it.
  if (command.verb == Verb::Demo) command.report.output = "demo-out";

  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a wrong option later in the line is still reported. The
      // checks for --db and the level's needs are skipped.
      command.help = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) throw UsageError("unexpected argument '" + arg + "'");
    const std::size_t equals = arg.find('=');
    // For "--level=3" the equals sign is at index 7, so 5 characters from index 2 give "level".
    const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const auto option = std::find_if(Options().begin(), Options().end(), [&](const Option& o) {
      // Both name and verb must match, so an option that belongs to another command is reported as
      // unknown to this one.
      return o.name == name && (o.verbs & Bit(command.verb));
    });
    if (option == Options().end())
      throw UsageError("'" + std::string(VerbName(command.verb)) + "' has no option --" + name);
    std::string value;
    if (option->value_name.empty()) {
      if (equals != std::string::npos) throw UsageError("--" + name + " takes no value");
    } else if (equals != std::string::npos) {
      // Splits at the first equals sign only, so the value may contain more of them. "--db=" gives
      // an empty value, which a report command then refuses as a missing database.
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Takes the next argument as it stands, even if it starts with dashes, and advances i so
      // that the loop does not read it again as an option.
      value = args[++i];
    } else {
      throw UsageError("--" + name + " needs a value (" + std::string(option->value_name) + ")");
    }
    option->apply(command, value);
  }
  // Demo is not in kReports, so it may run without --db.
  if (!command.help && command.settings.database.empty() &&
      (Bit(command.verb) & kReports))
    throw UsageError("'" + std::string(VerbName(command.verb)) + "' needs --db FILE");
  // Has to wait until the loop is done, since --level may come after the options that depend on
  // it.
  if (!command.help && (Bit(command.verb) & kReports)) CheckLevelNeeds(command.verb, command.report);
  return command;
}

std::vector<std::string> IneffectiveOptions(const Command& command) {
  std::vector<std::string> lines;
  // An empty font name counts as no font, so a size or character set given with it is reported as
  // well.
  const bool font = command.settings.font && !command.settings.font->empty();
  if (command.settings.font_size && !font) lines.push_back("--font-size has no effect without --font");
  if (command.settings.charset && !font) lines.push_back("--charset has no effect without --font");
  if (command.report.apply_colour) lines.push_back("--apply-colour has no effect: the report is the same without it");
  return lines;
}

std::string HelpText(std::optional<Verb> verb) {
  std::string text;
  if (!verb) {
    text = "usage: tallyra COMMAND [OPTIONS]\n\nCommands:\n";
    // Pads names to 12 columns. A verb name longer than 12 characters would make the unsigned
    // subtraction wrap around; the longest now has 10.
    for (const auto& entry : kVerbs)
      text += "  " + std::string(entry.name) + std::string(12 - entry.name.size(), ' ') +
              std::string(entry.summary) + "\n";
    text +=
        "\n`tallyra COMMAND --help` lists the options of a command and what each level needs;\n"
        "`tallyra --version` prints the version.\n"
        "The database password comes from the environment variable TALLYRA_PASSWORD or, with\n"
        "--ask-password, from the terminal; the registry store is $KDL_REGISTRY if set.\n";
    return text;
  }
  // The result is used without a check against end(), so each Verb needs a row in kVerbs.
  const auto entry = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const VerbEntry& e) { return e.verb == *verb; });
  text = "usage: tallyra " + std::string(entry->name) + (Bit(*verb) & kObject ? " [OPTIONS]" : "") +
         "\n" + std::string(entry->summary) + "\n";
  bool first = true;
  for (const auto& option : Options()) {
    if (!(option.verbs & Bit(*verb))) continue;
    // The heading waits for the first matching option, so register and unregister, which have
    // none, print no empty section.
    if (first) text += "\nOptions:\n";
    first = false;
    std::string left = "  --" + std::string(option.name);
    if (!option.value_name.empty()) left += " " + std::string(option.value_name);
    // Help texts start at column 26, or two spaces after a longer entry: 20 characters are padded
    // to 26, while 25 grow to 27.
    left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
    text += left + std::string(option.help) + "\n";
  }
  if (Bit(*verb) & kReports) text += LevelNeedsHelp(*verb);
  return text;
}

}  // namespace host
