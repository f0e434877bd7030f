#include "command_line.h"

#include <gtest/gtest.h>

namespace host {
namespace {

Command Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLine, ReadsTheOptionsOfEachReportCommand) {
  const Command analysis = Parse({"analysis", "--db", "p.mdb", "--level", "file", "--output=out", "--language",
                                  "1036", "--component", "UI", "--id", "F2", "--id", "F1", "--id", "F3"});
  EXPECT_EQ(analysis.verb, Verb::Analysis);
  EXPECT_EQ(analysis.settings.database, "p.mdb");
  EXPECT_EQ(analysis.report.level, 4);
  EXPECT_EQ(analysis.report.output, "out");
  EXPECT_EQ(analysis.report.language, "1036");
  EXPECT_EQ(analysis.report.component, "UI");
  EXPECT_EQ(analysis.report.ids, (std::vector<std::string>{"F2", "F1", "F3"}));
  EXPECT_FALSE(analysis.settings.ui_language);

  const Command update = Parse({"update", "--db", "p.mdb", "--analysis-done", "--ui-language", "ja", "--font",
                                "MS Gothic", "--font-size", "10", "--charset", "128"});
  EXPECT_TRUE(update.report.analysis_done);
  EXPECT_FALSE(update.report.apply_colour);
  EXPECT_EQ(update.settings.ui_language, 1041);
  EXPECT_EQ(update.settings.font, "MS Gothic");
  EXPECT_EQ(update.settings.font_size, 10);
  EXPECT_EQ(update.settings.charset, 128);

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
  const Case cases[] = {{"project", 1}, {"Prj", 1}, {"language", 2}, {"LANG", 2}, {"component", 3},
                        {"comp", 3},    {"file", 4}, {"4", 4},        {"5", 5},    {"-1", -1}};
  for (const Case& c : cases) EXPECT_EQ(ParseLevel(c.text), c.level) << c.text;
  EXPECT_THROW(ParseLevel("files"), UsageError);
  EXPECT_THROW(ParseLevel("2x"), UsageError);
}

TEST(CommandLine, UiLanguagesByNameOrLocaleIdentifier) {
  struct Case {
    const char* text;
    std::int32_t lcid;
  };
  const Case cases[] = {{"english", 1033}, {"fr", 1036},  {"German", 1031},
                        {"es", 1034},      {"ja", 1041},  {"1040", 1040}};
  for (const Case& c : cases) EXPECT_EQ(ParseUiLanguage(c.text), c.lcid) << c.text;
  EXPECT_THROW(ParseUiLanguage("klingon"), UsageError);
}

TEST(CommandLine, RejectsWhatACommandDoesNotTake) {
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

TEST(CommandLine, HelpForTheProgramAndEachCommand) {
  EXPECT_TRUE(Parse({"--help"}).help_for_program);
  EXPECT_FALSE(Parse({"--help", "demo"}).help_for_program);
  EXPECT_EQ(Parse({"help", "rfq"}).verb, Verb::Rfq);
  const Command help = Parse({"status", "--help"});
  EXPECT_TRUE(help.help);
  EXPECT_EQ(help.verb, Verb::Status);

  const std::string program = HelpText(std::nullopt);
  for (const char* verb : {"analysis", "update", "rfq", "status", "register", "unregister", "demo"})
    EXPECT_NE(program.find(verb), std::string::npos) << verb;
  const std::string update = HelpText(Verb::Update);
  EXPECT_NE(update.find("--analysis-done"), std::string::npos);
  EXPECT_NE(update.find("--component ID"), std::string::npos);
  const std::string rfq = HelpText(Verb::Rfq);
  EXPECT_EQ(rfq.find("--component"), std::string::npos);
  EXPECT_EQ(rfq.find("--analysis-done"), std::string::npos);
}

}  // namespace
}  // namespace host
