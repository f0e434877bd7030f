/*
 * Checks the parser that turns layout text into a definition. One complete sample is compared
 * property by property, a minimal one shows the defaults, and a table of broken texts is run
 * through a single parameterized test. Each broken text has to raise a LayoutError that starts
 * with the file name and line and contains the reason.
 */
#include <gtest/gtest.h>

#include "case_name.h"

#include <string>

#include "reporting/errors.h"
#include "reporting/layout_definition.h"

namespace {

using reporting::ControlKind;
using reporting::LayoutError;
using reporting::ParseLayout;
using reporting::SectionType;

// The sample packs in the awkward forms: a comment, a blank line, doubled quotes for a quote
// inside text, a bar inside a quoted caption, and padded columns. The DataControl row ends after
// its eighth column, so the font column may be left out.
constexpr const char* kComplete = R"(# every column and setting
layout rptSample
window-caption "Sample ""Report"""
margins 1000 1100 1200 1300
print-width 9915

section PageHeader 360
section GroupHeader1 285
| lblTitle    | Label       | 567  | 0   | 3402 | 283 | yes    | "A | B"                        | 8.5 bold |
section Detail 840
| txtPrjName  | Field       | 4535 | 10  | 3827 | 283 | hidden | PrjName "design text"          |          |
| txtPlain    | Field       | 0    | 0   | 100  | 283 | yes    |                                | "MS Gothic" 9 bold charset 128 |
| rptSub      | SubReport   | 0    | 425 | 9213 | 425 | yes    |                                |          |
| DataControl | DataControl | 0    | 0   | 425  | 425 | no     | connection "Provider=x" source "select 1" |
section GroupFooter1 0
section PageFooter 180
)";

TEST(LayoutParser, ReadsEverySettingAndColumn) {
  const reporting::LayoutDefinition layout = ParseLayout(kComplete, "rptSample.layout");
  EXPECT_EQ(layout.name, "rptSample");
  EXPECT_EQ(layout.file_name, "rptSample.layout");
  EXPECT_EQ(layout.window_caption, "Sample \"Report\"");
  EXPECT_EQ(layout.print_width, 9915);
  EXPECT_EQ(layout.margin_left, 1000);
  EXPECT_EQ(layout.margin_top, 1100);
  EXPECT_EQ(layout.margin_right, 1200);
  EXPECT_EQ(layout.margin_bottom, 1300);
  ASSERT_EQ(layout.sections.size(), 5u);
  EXPECT_EQ(layout.sections[1].type, SectionType::GroupHeader1);
  EXPECT_EQ(layout.sections[2].height, 840);

  const auto& title = layout.sections[1].controls.at(0);
  EXPECT_EQ(title.caption, "A | B");
  // The cell says only "8.5 bold". The name falls back to Arial, bold sets the weight to 700, and
  // the charset is 0, unlike the 1 that an empty font cell gives further down.
  EXPECT_EQ(title.font, (reporting::Font{.name = "Arial", .size = 8.5f, .bold = true, .weight = 700, .charset = 0}));
  EXPECT_EQ(title.line, 9);

  const auto& detail = layout.sections[2].controls;
  ASSERT_EQ(detail.size(), 4u);
  EXPECT_EQ(detail[0].kind, ControlKind::Field);
  // In a field's row the bare word is the column it is bound to, and the quoted text after it is
  // the design caption.
  EXPECT_EQ(detail[0].data_field, "PrjName");
  EXPECT_EQ(detail[0].caption, "design text");
  EXPECT_FALSE(detail[0].visible);
  EXPECT_EQ(detail[0].left, 4535);
  EXPECT_EQ(detail[0].top, 10);
  EXPECT_EQ(detail[0].width, 3827);
  EXPECT_EQ(detail[0].height, 283);
  // An empty font cell gives the full default: Arial 8, weight 400, charset 1.
  EXPECT_EQ(detail[0].font, (reporting::Font{.name = "Arial", .size = 8, .weight = 400, .charset = 1}));
  EXPECT_EQ(detail[1].data_field, "");
  EXPECT_EQ(detail[1].font, (reporting::Font{.name = "MS Gothic", .size = 9, .bold = true, .weight = 700, .charset = 128}));
  EXPECT_EQ(detail[2].kind, ControlKind::SubReport);
  EXPECT_EQ(detail[3].kind, ControlKind::DataControl);
  // The row gives the connection before the source. Each is found by its keyword.
  EXPECT_EQ(detail[3].source, "select 1");
  EXPECT_EQ(detail[3].connection_string, "Provider=x");
  // This row says "no" and the txtPrjName row says "hidden"; both make a control invisible.
  EXPECT_FALSE(detail[3].visible);
}

TEST(LayoutParser, DefaultsWhereTheFileSaysNothing) {
  // These three sections are the smallest shape that loads, since the group sections may be
  // absent.
  const auto layout = ParseLayout("layout x\nsection PageHeader 0\nsection Detail 0\nsection PageFooter 0\n", "x.layout");
  // The defaults are in twips, 1440 to the inch: 9360 is 6.5 inches, and with a margin of 1440 on
  // either side it makes 12240, a page 8.5 inches wide.
  EXPECT_EQ(layout.print_width, 9360);
  EXPECT_EQ(layout.margin_left, 1440);
  EXPECT_EQ(layout.margin_bottom, 1440);
  EXPECT_EQ(layout.window_caption, "");
}

struct FaultCase {
  const char* what;
  std::string text;
  // Counted from 1, as it appears in the message.
  int line;
  const char* reason;
};

const std::string kHead = "layout bad\nsection PageHeader 360\nsection Detail 283\n";  // lines 1-3
const std::string kTail = "section PageFooter 360\n";

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

class LayoutFault : public testing::TestWithParam<FaultCase> {};

TEST_P(LayoutFault, FailsWithFileLineAndReason) {
  const FaultCase& c = GetParam();
  try {
    ParseLayout(c.text, "bad.layout");
    // Reached only if the parser accepted the text; the caption of the case then says which fault
    // went unnoticed.
    FAIL() << "loaded a layout with " << c.what;
  } catch (const LayoutError& e) {
    const std::string message = e.what();
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with, for example, "bad.layout:4: ".
    EXPECT_EQ(message.rfind("bad.layout:" + std::to_string(c.line) + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutFault,
    testing::Values(
        FaultCase{"no layout line", "section Detail 0\n", 1, "starts with"},
        FaultCase{"an unknown keyword", "layout bad\npage-size 3\n", 2, "unknown keyword"},
        FaultCase{"a setting after the sections", kHead + "margins 1 2 3 4\n" + kTail, 4, "after the first section"},
        FaultCase{"an unknown section", "layout bad\nsection Body 10\n", 2, "unknown section"},
        FaultCase{"a section out of order", "layout bad\nsection PageHeader 1\nsection PageFooter 2\nsection Detail 3\n", 3, "out of order"},
        FaultCase{"an incomplete shape", "layout bad\nsection PageHeader 1\nsection Detail 2\n", 3, "needs the sections"},
        FaultCase{"a row before any section", "layout bad\n| a | Label | 0 | 0 | 0 | 0 | yes | \"\" | |\n", 2, "before any section"},
        FaultCase{"an unknown kind", kHead + "| a | Image | 0 | 0 | 0 | 0 | yes | | |\n" + kTail, 4, "unknown control kind"},
        FaultCase{"a duplicate name", kHead + "| a | Label | 0 | 0 | 0 | 0 | yes | | |\n| a | Field | 0 | 0 | 0 | 0 | yes | X | |\n" + kTail, 5, "a second control named a"},
        FaultCase{"a second data control", kHead + "| d1 | DataControl | 0 | 0 | 0 | 0 | hidden | source \"a\" | |\n| d2 | DataControl | 0 | 0 | 0 | 0 | hidden | source \"b\" | |\n" + kTail, 5, "a second data control"},
        FaultCase{"a data control outside Detail", "layout bad\nsection PageHeader 360\n| d | DataControl | 0 | 0 | 0 | 0 | hidden | source \"a\" | |\n", 3, "outside Detail"},
        FaultCase{"a fraction", kHead + "| a | Label | 0 | 1.5 | 0 | 0 | yes | | |\n" + kTail, 4, "top is not a whole number"},
        FaultCase{"a section height in words", "layout bad\nsection PageHeader tall\n", 2, "not a whole number"},
        FaultCase{"an open quote", kHead + "| a | Label | 0 | 0 | 0 | 0 | yes | \"open | |\n" + kTail, 4, "not closed"},
        FaultCase{"a bare caption", kHead + "| a | Label | 0 | 0 | 0 | 0 | yes | open | |\n" + kTail, 4, "one quoted text"},
        FaultCase{"a bad visibility", kHead + "| a | Label | 0 | 0 | 0 | 0 | maybe | | |\n" + kTail, 4, "visible is yes or hidden"},
        FaultCase{"a short row", kHead + "| a | Label | 0 | 0 |\n" + kTail, 4, "columns"},
        FaultCase{"a font without size", kHead + "| a | Label | 0 | 0 | 0 | 0 | yes | | Arial |\n" + kTail, 4, "no size"},
        FaultCase{"a word in the font", kHead + "| a | Label | 0 | 0 | 0 | 0 | yes | | 8 heavy |\n" + kTail, 4, "unknown word in the font"},
        FaultCase{"a caption on a sub-report", kHead + "| a | SubReport | 0 | 0 | 0 | 0 | yes | \"x\" | |\n" + kTail, 4, "nothing in the caption"},
        FaultCase{"a data control without quotes", kHead + "| d | DataControl | 0 | 0 | 0 | 0 | hidden | source select | |\n" + kTail, 4, "one quoted text"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return reporting_test::CaseName(info.param.what); });

}  // namespace
