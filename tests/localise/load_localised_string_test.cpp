/*
 * Exercises the caption loader through its public calls: a test installs a small language,
 * switches to it, asks for a text and compares the result. This covers the growing read buffer,
 * the conversion from the language's code page, the line break sequences and the filling of
 * placeholders. The order install, switch, load matters, because until a language is loaded the
 * captions come from the host's table. The later tests cover that table, including what happens
 * when it is absent or damaged.
 */
#include "localise_fixture.h"
#include "win/resource_module.h"

namespace localise_test {
namespace {

constexpr std::int32_t kText = 5801;

class LoadLocalisedStringTest : public LocaliseFixture {
 protected:
  // Loads a language whose string 5801 is `text` (bytes in code page 1252).
  void UseText(const std::string& text) {
    InstallLanguage(1036, {{kText, text}, {5802, "other"}});
    service::SetUiLanguage(1036);
    // ASSERT_TRUE compiles only in a function that returns void, so this helper reports failure
    // through the test result and not through a return value.
    ASSERT_TRUE(service::Localise().ghLanguageDll) << win::LastLoadError();
  }
  // Needs a loaded language. The count is cumulative, so tests take it before and after a call and
  // compare the difference.
  std::uint64_t Loads() const { return service::Localise().ghLanguageDll->load_count(); }
};

struct LengthCase {
  std::size_t length;
  // Buffer k holds 101 * k - 1 bytes, and a text is accepted once it is at least two bytes shorter
  // than the buffer. So 98 fits the first buffer of 100, while 99 fills it up to the terminator,
  // cannot be told from a cut text and costs a second load.
  std::uint64_t loads;  // buffers of 100, 201, 302, ... bytes
};

class GrowingBuffer : public LoadLocalisedStringTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(GrowingBuffer, LoadsAgainWhileTheTextFillsTheBuffer) {
  std::string text;
  // The running alphabet makes a piece lost or repeated at a buffer boundary show up in the
  // comparison.
  for (std::size_t i = 0; i < GetParam().length; ++i) text += static_cast<char>('A' + i % 26);
  UseText(text);
  const std::uint64_t before = Loads();
  EXPECT_EQ(service::LoadLocalisedString(kText), text);
  EXPECT_EQ(Loads() - before, GetParam().loads);
}

// The lengths sit on both sides of the steps: 98 and 99, 199 and 200, and 301 as the first to need
// four loads. For 5000, buffer 49 has 4948 bytes and buffer 50 has 5049, hence 50 loads.
INSTANTIATE_TEST_SUITE_P(Lengths, GrowingBuffer,
                         testing::Values(LengthCase{1, 1}, LengthCase{98, 1}, LengthCase{99, 2}, LengthCase{199, 2},
                                         LengthCase{200, 3}, LengthCase{250, 3}, LengthCase{301, 4},
                                         LengthCase{5000, 50}),
                         [](const auto& info) { return "Length" + std::to_string(info.param.length); });

TEST_F(LoadLocalisedStringTest, AMissingNumberIsEmptyAfterOneLoad) {
  UseText("x");
  const std::uint64_t before = Loads();
  // UseText installs only 5801 and 5802. An empty result ends the loading at once, and passing an
  // argument adds no load.
  EXPECT_EQ(service::LoadLocalisedString(6323), "");
  EXPECT_EQ(service::LoadLocalisedString(6323, "argument"), "");
  EXPECT_EQ(Loads() - before, 2u);
}

struct TextCase {
  const char* name;
  std::string stored;  // bytes in code page 1252
  std::vector<std::string> arguments;
  std::string expected;  // UTF-8
};

class TextShaping : public LoadLocalisedStringTest, public testing::WithParamInterface<TextCase> {};

// Line breaks are replaced before arguments go in, so a backslash and n inside an argument stay as
// they are. Arguments are then filled one pass each, in order.
TEST_P(TextShaping, UnescapesAndFillsPlaceholders) {
  UseText(GetParam().stored);
  EXPECT_EQ(service::LoadLocalisedStringWithArguments(kText, GetParam().arguments), GetParam().expected);
}

// With "%1% and %2%" and the arguments "%2%" and "x", the first pass gives "%2% and %2%" and the
// second "x and x". Within a pass the search goes on after the inserted text, otherwise "%1%"
// filled with "%1%%1%" would never end. The closing percent sign is part of the match, so "%1%"
// does not hit "%10%". In a doubled backslash before n, only the second backslash belongs to the
// sequence and the first remains.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextShaping,
    testing::Values(
        TextCase{"LineBreak", "Total\\nWords", {}, "Total\rWords"},
        TextCase{"EveryLineBreak", "\\na\\n\\n", {}, "\ra\r\r"},
        TextCase{"OtherEscapesStay", "a\\tb\\\\c\\", {}, "a\\tb\\\\c\\"},
        TextCase{"DoubledBackslashBeforeN", "a\\\\nb", {}, "a\\\rb"},
        TextCase{"NoBackslashUnchanged", "Total words: ", {}, "Total words: "},
        TextCase{"TwoArguments", "%1% of %2%", {"3", "5"}, "3 of 5"},
        TextCase{"LaterPassSeesEarlierArgument", "%1% and %2%", {"%2%", "x"}, "x and x"},
        TextCase{"EarlierPassDoesNotSeeItsOwnInsertion", "%1%", {"%1%%1%"}, "%1%%1%"},
        TextCase{"NoPlaceholderIgnoresArgument", "Overall Results", {"ignored"}, "Overall Results"},
        TextCase{"RepeatedPlaceholder", "%1%-%1%", {"ab"}, "ab-ab"},
        TextCase{"EmptyArgument", "Overall Results%1%", {""}, "Overall Results"},
        TextCase{"PlaceholderWithoutArgumentStays", "%1% %2%", {"a"}, "a %2%"},
        TextCase{"CaseAndDigitsExact", "%01% %1 %1%", {"z"}, "%01% %1 z"},
        TextCase{"TenthArgument", "%10%|%1%", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten|1"},
        TextCase{"ArgumentWithLineBreakSequenceStays", "%1%", {"a\\nb"}, "a\\nb"},
        TextCase{"ConvertedByCodePage", "\xC9tat \x80", {}, "\xC3\x89tat \xE2\x82\xAC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadLocalisedStringTest, ArgumentsOfAnyKindBecomeText) {
  UseText("%1% of %2%, %3%, %4%");
  EXPECT_EQ(service::LoadLocalisedString(kText, 3, 5, "x", std::string("y")), "3 of 5, x, y");
  // A boolean becomes the word True, and a Null becomes an empty text, which leaves two separators
  // in a row.
  EXPECT_EQ(service::LoadLocalisedString(kText, 2.5, true, common::Value(common::Null{}), -7L), "2.5 of True, , -7");
}

TEST_F(LoadLocalisedStringTest, ConvertsWithTheCodePageOfTheLoadedLanguage) {
  // The same bytes read as Japanese (932) and as Western (1252).
  InstallLanguage(1041, {{kText, "\x96\x7C\x96\xF3"}}, 932);
  service::SetUiLanguage(1041);
  // Code page 932 reads the four bytes as two characters, where 1252 below reads four.
  EXPECT_EQ(service::LoadLocalisedString(kText), "\xE7\xBF\xBB\xE8\xA8\xB3");  // 翻訳
  InstallLanguage(1036, {{kText, "\x96\x7C\x96\xF3"}}, 1252);
  service::SetUiLanguage(1036);
  EXPECT_EQ(service::LoadLocalisedString(kText), "\xE2\x80\x93|\xE2\x80\x93\xC3\xB3");  // –|–ó
}

TEST_F(LoadLocalisedStringTest, BeforeAnySwitchTheHostsTableIsRead) {
  EXPECT_EQ(service::LoadLocalisedString(5822), "Source Language");
  EXPECT_EQ(service::LoadLocalisedString(6301, "Apollo"), "Update Report for Project Apollo");
  // Registering no table is not an error: the caption is merely empty, unlike a registered file
  // that fails to load.
  KdlSetHostResourcePath(nullptr);
  EXPECT_EQ(service::LoadLocalisedString(5822), "");
}

// With no language loaded, a host table that is registered but cannot be loaded leaves no source
// of captions: asking for one fails and names the file, where it used to give every caption empty.
TEST_F(LoadLocalisedStringTest, AHostTableThatCannotBeLoadedFailsNamingTheFile) {
  struct Case {
    const char* name;
    std::string bytes;  // of the registered file; "-" for none
    const char* reason;
  };
  // The damaged file has a valid header but breaks off inside its fourth line. The last literal is
  // split after \x7f because the following E would otherwise be read as another hex digit.
  const Case cases[] = {
      {"missing", "-", "no such file"},
      {"empty", "", "line 1"},
      {"damaged", "Kdl4Win language resource file 1\ncodepage 1252\n5822 Source\n58", "line"},
      {"not a language file", std::string("\x7f" "ELF\x02\x01\x01", 7), "line 1"},
  };
  for (const Case& c : cases) {
    const fs::path table = folder_ / (std::string(c.name) + ".lng");
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the path is registered.
    if (c.bytes != "-") std::ofstream(table, std::ios::binary) << c.bytes;
    KdlSetHostResourcePath(table.c_str());
    try {
      const std::string text = service::LoadLocalisedString(5822);
      // Reached only when no exception was thrown, which is itself the failure.
      ADD_FAILURE() << c.name << ": loaded \"" << text << "\"";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Cannot load the language file " + table.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
  }
  // A number that a loadable table lacks stays an empty text, and so does every number while the
  // host registers no table at all.
  KdlSetHostResourcePath(host_table_.c_str());
  EXPECT_EQ(service::LoadLocalisedString(4999), "");
  // Reading this caption after four failed tables shows that an earlier failure does not stick
  // once a good path is registered.
  EXPECT_EQ(service::LoadLocalisedString(5822), "Source Language");
  KdlSetHostResourcePath(nullptr);
  EXPECT_EQ(service::LoadLocalisedString(5822), "");
}

// A loaded language is the source of every caption; the host's table no longer matters.
TEST_F(LoadLocalisedStringTest, ALoadedLanguageServesWhateverTheHostsTable) {
  InstallBuiltLanguage(1036);
  service::SetUiLanguage(1036);
  // This file is never created, so consulting the host's table would throw as in the test above.
  KdlSetHostResourcePath((folder_ / "missing.lng").c_str());
  EXPECT_EQ(service::LoadLocalisedString(5822), "Langue source");
}

}  // namespace
}  // namespace localise_test
