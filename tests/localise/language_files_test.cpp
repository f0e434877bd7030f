// The built language files against their UTF-8 sources.
#include <regex>

#include "localise_fixture.h"
#include "string_source.h"
#include "win/code_page.h"
#include "win/resource_module.h"

namespace localise_test {
namespace {

std::map<std::int32_t, std::string> Source(std::int32_t lcid) { return lngc::ReadStringSource(LanguageSource(lcid).string()); }

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class BuiltLanguageFile : public LocaliseFixture, public testing::WithParamInterface<std::int32_t> {};

TEST_P(BuiltLanguageFile, LoadsAndYieldsEveryCatalogueNumber) {
  win::SetComponentFolderForTesting(BuiltComponentFolder());
  service::SetUiLanguage(GetParam());
  // Stops here if the switch did not take effect, because captions would then not come from the
  // language under test.
  ASSERT_EQ(service::Localise().glngUiLcid, GetParam()) << win::LastLoadError();
  ASSERT_TRUE(messages_.empty());
  for (std::int32_t number : CatalogueNumbers())
    EXPECT_FALSE(service::LoadLocalisedString(number).empty()) << "string " << number;
}

TEST_P(BuiltLanguageFile, HoldsItsSourceInTheLanguagesCodePage) {
  const auto module = win::ResourceModule::Load(BuiltComponentFolder() / "Lng" / ("Kdl4Win" + std::to_string(GetParam()) + ".lng"));
  ASSERT_TRUE(module) << win::LastLoadError();
  EXPECT_EQ(module->code_page(), GetParam() == 1041 ? 932u : 1252u);
  const auto source = Source(GetParam());
  std::vector<std::int32_t> numbers;
  for (const auto& [number, text] : source) {
    numbers.push_back(number);
    std::vector<char> buffer(70000);
    // The returned count, not a terminating null, sets the length of the text that is compared
    // below.
    const int n = module->LoadString(number, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(win::AnsiToUtf8Strict(std::string_view(buffer.data(), static_cast<std::size_t>(n)), module->code_page()), text)
        << "string " << number;
  }
  // The map yields its keys in ascending order and CatalogueNumbers() is built ascending, so this
  // fails on a number too many as well as on one missing.
  EXPECT_EQ(numbers, CatalogueNumbers()) << "the source holds exactly the catalogue";
}

INSTANTIATE_TEST_SUITE_P(UiLanguages, BuiltLanguageFile, testing::ValuesIn(kUiLanguages),
                         [](const auto& info) { return "Lcid" + std::to_string(info.param); });

TEST(BuiltJapaneseFile, IsShiftJis) {
  const auto module = win::ResourceModule::Load(BuiltComponentFolder() / "Lng" / "Kdl4Win1041.lng");
  ASSERT_TRUE(module) << win::LastLoadError();
  char buffer[100];
  const int n = module->LoadString(5806, buffer, sizeof buffer);
  // Three characters of two bytes each: 96 7C, 96 F3 and 92 86.
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "\x96\x7C\x96\xF3\x92\x86");  // 翻訳中
}

// What a translation must keep of the English text: placeholders, "\n" sequences, and the
// blanks at either end (captions are joined to names and numbers without separators).
struct Shape {
  // Sorting lets a translation reorder its placeholders, so "%2% / %1%" matches "%1% / %2%", while
  // a dropped or doubled one still differs.
  std::vector<std::string> placeholders;  // sorted
  std::size_t line_breaks = 0;
  std::size_t leading_blanks = 0;
  std::size_t trailing_blanks = 0;
  bool operator==(const Shape&) const = default;
};

// For the text " Total %1%\n " with a literal backslash and n, the size is 13 and the last
// non-blank is at 11, so the shape is one placeholder, one line break, one leading blank and 13 -
// 1 - 11 = 1 trailing blank.
Shape ShapeOf(const std::string& text) {
  Shape shape;
  static const std::regex placeholder("%[0-9]+%");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    shape.placeholders.push_back(it->str());
  std::sort(shape.placeholders.begin(), shape.placeholders.end());
  // Looks for the two characters backslash and n as stored, not for a real line feed, and steps
  // over both after each hit.
  for (std::size_t pos = text.find("\\n"); pos != std::string::npos; pos = text.find("\\n", pos + 2)) ++shape.line_breaks;
  const std::size_t first = text.find_first_not_of(' ');
  // A text that is empty or all blanks counts its whole length at both ends; without this case the
  // leading count would become npos.
  shape.leading_blanks = first == std::string::npos ? text.size() : first;
  const std::size_t last = text.find_last_not_of(' ');
  shape.trailing_blanks = last == std::string::npos ? text.size() : text.size() - 1 - last;
  return shape;
}

// GoogleTest prints a Shape through this operator when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Shape& s) {
  out << "{placeholders:";
  for (const auto& p : s.placeholders) out << " " << p;
  return out << ", \\n: " << s.line_breaks << ", leading: " << s.leading_blanks << ", trailing: " << s.trailing_blanks
             << "}";
}

// Every number of every translation against the English source, read from the built files.
class Translation : public testing::TestWithParam<std::int32_t> {};

TEST_P(Translation, KeepsTheShapeOfTheEnglishText) {
  const auto english = Source(1033);
  const auto module = win::ResourceModule::Load(BuiltComponentFolder() / "Lng" / ("Kdl4Win" + std::to_string(GetParam()) + ".lng"));
  ASSERT_TRUE(module) << win::LastLoadError();
  for (std::int32_t number : CatalogueNumbers()) {
    std::vector<char> buffer(70000);
    const int n = module->LoadString(number, buffer.data(), static_cast<int>(buffer.size()));
    const std::string translated = win::AnsiToUtf8(std::string_view(buffer.data(), static_cast<std::size_t>(n)), module->code_page());
    // The English text comes from the source file, and at() throws if that source lacks the
    // number.
    EXPECT_EQ(ShapeOf(translated), ShapeOf(english.at(number))) << "string " << number << ": \"" << translated << "\"";
  }
}

// 1033 is left out because English is the reference the others are measured against.
INSTANTIATE_TEST_SUITE_P(Languages, Translation, testing::Values(1036, 1031, 1034, 1041),
                         [](const auto& info) { return "Lcid" + std::to_string(info.param); });

// The shape test only compares translations with English, so the placeholder has to be pinned in
// the English text itself; together they require it in each translation of 6301.
TEST(EnglishSource, GivesTheProjectNameItsPlaceInTheUpdateTitle) {
  EXPECT_NE(Source(1033).at(6301).find("%1%"), std::string::npos);
}

}  // namespace
}  // namespace localise_test
