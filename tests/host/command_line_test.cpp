/*
 * Hands argument lists to the command-line parser and compares the fields of the Command it
 * returns, or expects a UsageError, without starting a program or opening a database. The lists
 * begin with the command word, and p.mdb is just text: no test creates such a file. Several tests
 * are tables run through one loop, which puts the arguments or the tested text into the failure
 * message. The help test at the end matches fragments of the printed text, column spacing
 * included, so a change of layout there shows up here. No state passes from one test to another.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// Lets a test write the arguments as a braced list in the call. There is no program name in front:
// the first element is the command.
Command Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLine, ReadsTheOptionsOfEachReportCommand) {
  const Command analysis = Parse({"analysis", "--db", "p.mdb", "--level", "file", "--output=out", "--language",
                                  "1036", "--component", "UI", "--id", "F2", "--id", "F1", "--id", "F3"});
  EXPECT_EQ(analysis.verb, Verb::Analysis);
  EXPECT_EQ(analysis.settings.database, "p.mdb");
  // The level name is turned into its number while parsing: "file" gives 4.
  EXPECT_EQ(analysis.report.level, 4);
  EXPECT_EQ(analysis.report.output, "out");
  EXPECT_EQ(analysis.report.language, "1036");
  EXPECT_EQ(analysis.report.component, "UI");
  // The IDs keep the order of the command line, F2 before F1, and are not sorted.
  EXPECT_EQ(analysis.report.ids, (std::vector<std::string>{"F2", "F1", "F3"}));
  EXPECT_FALSE(analysis.settings.ui_language);

  // A flag does not swallow what follows it: --ui-language after --analysis-done is still read as
  // an option of its own.
  const Command update = Parse({"update", "--db", "p.mdb", "--analysis-done", "--ui-language", "ja", "--font",
                                "MS Gothic", "--font-size", "10", "--charset", "128"});
  EXPECT_TRUE(update.report.analysis_done);
  EXPECT_FALSE(update.report.apply_colour);
  EXPECT_EQ(update.settings.ui_language, 1041);
  EXPECT_EQ(update.settings.font, "MS Gothic");
  EXPECT_EQ(update.settings.font_size, 10);
  EXPECT_EQ(update.settings.charset, 128);

  // The demo needs no --db, and its default output folder differs from the current folder that rfq
  // falls back to.
  const Command demo = Parse({"demo"});
  EXPECT_EQ(demo.report.output, "demo-out");
  EXPECT_EQ(Parse({"demo", "--output", "elsewhere"}).report.output, "elsewhere");
  EXPECT_EQ(Parse({"rfq", "--db", "p.mdb"}).report.output, ".");
}

TEST(CommandLine, LevelsByNameOrNumber) {
  struct Case {
    const char* text;
    std::int32_t level;
  };
  const Case cases[] = {{"project", 1}, {"Prj", 1}, {"language", 2}, {"LANG", 2},
                        {"component", 3}, {"comp", 3}, {"file", 4}, {"4", 4}};
  for (const Case& c : cases) EXPECT_EQ(ParseLevel(c.text), c.level) << c.text;
  // A number is matched as a whole text and not converted: "04" is refused although its value is
  // 4, and "2x" is not read as 2.
  for (const char* bad : {"files", "2x", "0", "5", "9", "-1", "04", ""}) EXPECT_THROW(ParseLevel(bad), UsageError) << bad;
}

// Each level is checked for what it reads before the component is called; the message names the
// options.
TEST(CommandLine, EachLevelGetsWhatItNeedsAndNothingItIgnores) {
  struct Case {
    std::vector<std::string> args;  // after "--db p.mdb"
    std::string message;            // empty: accepted
  };
  // The refused rows stand beside accepted ones that mark the boundary: 1638 points passes, 0 and
  // 99999 do not. A level given by name may come back as a number in the message, as "rfq --level
  // file" is answered with "no level 4".
  const std::vector<Case> cases{
      {{"analysis", "--level", "project"}, ""},
      {{"analysis", "--level", "project", "--id", "1036"}, "--level project takes no --id"},
      {{"analysis", "--level", "project", "--language", "1036"}, "--level project takes no --language"},
      {{"update", "--level", "project", "--component", "UI"}, "--level project takes no --component"},
      {{"analysis", "--level", "language"}, "--level language needs at least one --id LANGID"},
      {{"status", "--level", "2", "--id", "1036", "--id", "1031"}, ""},
      {{"analysis", "--level", "language", "--id", "1036", "--language", "1031"},
       "--level language takes no --language: the languages are the --id values"},
      {{"analysis", "--level", "language", "--id", "French"}, "takes language IDs (whole numbers such as 1036)"},
      {{"analysis", "--level", "component", "--id", "UI"}, "--level component needs --language LANGID"},
      {{"rfq", "--level", "component", "--language", "1036"}, "--level component needs at least one --id COMPONENT"},
      {{"rfq", "--level", "component", "--language", "1036", "--id", "UI"}, ""},
      {{"analysis", "--level", "component", "--language", "fr", "--id", "UI"},
       "--language must be a language ID (a whole number such as 1036), not 'fr'"},
      {{"analysis", "--level", "component", "--language", "1036", "--component", "UI", "--id", "UI"},
       "--level component takes no --component"},
      {{"update", "--level", "file", "--language", "1036", "--id", "F1"}, "--level file needs --component ID"},
      {{"update", "--level", "file", "--language", "1036", "--component", "UI"},
       "--level file needs at least one --id FILEID"},
      {{"update", "--level", "4", "--language", "1036", "--component", "UI", "--id", "F1"}, ""},
      {{"rfq", "--level", "file"}, "'rfq' has no level 4; its levels are project, language or component (1 to 3)"},
      {{"status", "--level", "4"}, "'status' has no level 4"},
      {{"analysis", "--level", "9"}, "--level must be project, language, component or file (or 1 to 4), not '9'"},
      {{"analysis", "--font-size", "0"}, "--font-size must be 1 to 1638 points, not 0"},
      {{"analysis", "--font-size", "99999"}, "--font-size must be 1 to 1638 points, not 99999"},
      {{"analysis", "--font-size", "1638"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // The database goes in behind the command, so {"analysis", "--level", "9"} becomes analysis
    // --db p.mdb --level 9. Without it a row would fail for want of a database and not for the
    // mistake it is about. A row must have at least its command, or begin() + 1 would lie past the
    // end.
    args.insert(args.begin() + 1, {"--db", "p.mdb"});
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    try {
      ParseCommandLine(args);
      // Reached when nothing was thrown, so a row that expects a message fails here.
      EXPECT_EQ(c.message, "") << joined << ": accepted";
    } catch (const UsageError& error) {
      // Searching for an empty text succeeds at position 0, so the check below would pass for a
      // row that should have been accepted. This one catches it.
      EXPECT_FALSE(c.message.empty()) << joined << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << joined << ": " << error.what();
    }
  }
}

TEST(CommandLine, UiLanguagesByNameOrLocaleIdentifier) {
  struct Case {
    const char* text;
    std::int32_t lcid;
  };
  // Names and two-letter codes are read in either case, and a number is taken as the identifier
  // itself: "1040" gives 1040.
  const Case cases[] = {{"english", 1033}, {"fr", 1036},  {"German", 1031},
                        {"es", 1034},      {"ja", 1041},  {"1040", 1040}};
  for (const Case& c : cases) EXPECT_EQ(ParseUiLanguage(c.text), c.lcid) << c.text;
  EXPECT_THROW(ParseUiLanguage("klingon"), UsageError);
}

TEST(CommandLine, RejectsWhatACommandDoesNotTake) {
  // The loop checks the type of the exception and not its message, so a row should hold a single
  // mistake. A second one would hide that the parser had begun to accept the first.
  const std::vector<std::vector<std::string>> bad{
      {},
      {"print"},
      {"analysis"},                                         // no database
      {"rfq", "--db", "p.mdb", "--component", "UI"},        // RFQ has no component
      {"analysis", "--db", "p.mdb", "--analysis-done"},     // update only
      {"analysis", "--db", "p.mdb", "--password", "x"},     // never on the command line
      {"analysis", "--db", "p.mdb", "--level"},             // value missing
      {"update", "--db", "p.mdb", "--analysis-done=yes"},   // a flag takes no value
      {"status", "--db", "p.mdb", "stray"},
      {"register", "--db", "p.mdb"},
      {"analysis", "--db", "p.mdb", "--font-size", "big"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_THROW(ParseCommandLine(args), UsageError) << joined;
  }
}

TEST(CommandLine, OptionsWithoutEffectAreNamed) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> lines;
  };
  // These options are accepted by the parser and reported afterwards, not refused. An empty --font
  // counts as no font, so the --charset beside it is reported too.
  const std::vector<Case> cases{
      {{"--font", "Arial", "--font-size", "10", "--charset", "0"}, {}},
      {{"--font-size", "10"}, {"--font-size has no effect without --font"}},
      {{"--font", "", "--charset", "128"}, {"--charset has no effect without --font"}},
      {{"--apply-colour"}, {"--apply-colour has no effect: the report is the same without it"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"update", "--db", "p.mdb"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The whole list is compared, so an extra line fails as well as an absent one.
    EXPECT_EQ(IneffectiveOptions(Parse(args)), c.lines) << c.options[0];
  }
}

TEST(CommandLine, HelpForTheProgramAndEachCommand) {
  EXPECT_TRUE(Parse({"--help"}).help_for_program);
  EXPECT_TRUE(Parse({"--version"}).version);
  EXPECT_TRUE(Parse({"-V"}).version);
  // With a command after it, --help no longer asks for the help of the program.
  EXPECT_FALSE(Parse({"--help", "demo"}).help_for_program);
  EXPECT_EQ(Parse({"help", "rfq"}).verb, Verb::Rfq);
  // Asking for help lifts the need for --db, without which a plain "status" would be refused.
  const Command help = Parse({"status", "--help"});
  EXPECT_TRUE(help.help);
  EXPECT_EQ(help.verb, Verb::Status);

  // No verb selects the help of the whole program, which has to mention each of the commands.
  const std::string program = HelpText(std::nullopt);
  for (const char* verb : {"analysis", "update", "rfq", "status", "register", "unregister", "demo"})
    EXPECT_NE(program.find(verb), std::string::npos) << verb;
  const std::string update = HelpText(Verb::Update);
  EXPECT_NE(update.find("--analysis-done"), std::string::npos);
  EXPECT_NE(update.find("--component ID"), std::string::npos);
  EXPECT_NE(update.find("4 file        --language LANGID, --component ID, one or more --id FILEID"),
            std::string::npos) << update;
  const std::string rfq = HelpText(Verb::Rfq);
  EXPECT_NE(rfq.find("3 component   --language LANGID, one or more --id COMPONENT"), std::string::npos) << rfq;
  EXPECT_NE(rfq.find("1 project     the whole project; no --id"), std::string::npos) << rfq;
  // RFQ stops at level 3 and takes no component option. The search below includes the dashes
  // because the word "component" itself does occur, as the name of level 3.
  EXPECT_EQ(rfq.find("4 file"), std::string::npos) << rfq;
  EXPECT_EQ(rfq.find("--component"), std::string::npos);
  EXPECT_EQ(rfq.find("--analysis-done"), std::string::npos);
}

}  // namespace
}  // namespace host
