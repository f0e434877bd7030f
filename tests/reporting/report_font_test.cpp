/*
 * Checks how PrepareFont fills the global font state and how ApplyReportFont then puts that font
 * on a layout's controls. Both work through Globals(), so the fixture resets it and creates a new
 * tstFonts report for each test. The order is fixed: prepare the font, set the language, apply,
 * then compare each control's font.
 */
#include <gtest/gtest.h>

#include "reporting/layout_registry.h"
#include "report_font.h"
#include "test_layouts.h"
#include "tly_globals.h"

namespace {

using reporting::Font;
using service::Globals;

const Font kRegular{.name = "Arial", .size = 8, .weight = 400, .charset = 1};
const Font kBold{.name = "Arial", .size = 8.5f, .bold = true, .weight = 700, .charset = 0};

class ReportFont : public testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive a test. Without this reset a language set by one test would reach the
    // one that expects none.
    Globals() = service::TlyGlobals{};
    reporting_test::RegisterTestLayouts(registry);
    report = registry.Create("tstFonts");
  }
  // Returns a copy; changing it does not touch the control until SetFont.
  Font FontOf(const std::string& name) { return report->GetControl(name).Font(); }

  reporting::LayoutRegistry registry;
  std::unique_ptr<reporting::Report> report;
};

TEST_F(ReportFont, PrepareFontBuildsANewFontFromNameSizeAndCharacterSet) {
  service::PrepareFont("Gothic", 12, 128);
  ASSERT_TRUE(Globals().gfntReportFont);
  EXPECT_TRUE(Globals().gblnFontPrepared);
  EXPECT_EQ(*Globals().gfntReportFont, (Font{.name = "Gothic", .size = 12, .charset = 128}));
  service::PrepareFont("Mincho", 0, 0);  // a new object: no size or character set carried over
  EXPECT_EQ(*Globals().gfntReportFont, (Font{.name = "Mincho", .size = Font{}.size, .charset = 0}));
  // A size of zero or below means the default size, while character set 0 is taken as given.
  service::PrepareFont("Mincho", -2, 1);
  EXPECT_EQ(Globals().gfntReportFont->size, Font{}.size);
}

TEST_F(ReportFont, AnEmptyNameSwitchesTheFontOffButKeepsTheLastOne) {
  service::PrepareFont("Gothic", 10, 128);
  service::PrepareFont("", 12, 0);
  EXPECT_FALSE(Globals().gblnFontPrepared);
  ASSERT_TRUE(Globals().gfntReportFont);
  EXPECT_EQ(Globals().gfntReportFont->name, "Gothic");
  // Under 1041 labels would change too, so this language exposes any font applied in spite of the
  // cleared flag.
  Globals().gvarUiLanguage = 1041;
  service::ApplyReportFont(*report);
  for (const reporting::Section& section : report->Sections())
    for (const reporting::Control* control : section.Controls())
      EXPECT_EQ(control->Font(), registry.Create("tstFonts")->GetControl(control->Name()).Font())
          << control->Name();
}

struct FontCase {
  const char* control;
  Font english;   // after ApplyReportFont under 1033
  Font japanese;  // under 1041
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.control; }

// The report font: "Gothic", default size, character set 128.
const Font kReport{.name = "Gothic", .charset = 128};
// A bold field takes the report font's name, size and character set but stays bold with weight
// 700.
const Font kReportBold{.name = "Gothic", .bold = true, .weight = 700, .charset = 128};
// Labels take only the name and character set: the size of 8.5 and the weight remain their own.
const Font kBoldLabelJapanese{.name = "Gothic", .size = 8.5f, .bold = true, .weight = 700, .charset = 128};
const Font kRegularLabelJapanese{.name = "Gothic", .size = 8, .weight = 400, .charset = 128};

class FontRule : public ReportFont, public testing::WithParamInterface<FontCase> {};

TEST_P(FontRule, FollowsTheNamePrefixAndTheUserInterfaceLanguage) {
  const FontCase& c = GetParam();
  service::PrepareFont("Gothic", 0, 128);
  Globals().gvarUiLanguage = 1033;
  service::ApplyReportFont(*report);
  EXPECT_EQ(FontOf(c.control), c.english);

  // The first pass has already changed the fonts, so the second language needs an untouched
  // report.
  report = registry.Create("tstFonts");
  Globals().gvarUiLanguage = 1041;
  service::ApplyReportFont(*report);
  EXPECT_EQ(FontOf(c.control), c.japanese);
}

// The prefixes txt, dlbl and lbl match in either case. "tx" and "dlbx" fall just short of a prefix
// and keep their font, as do the subreport and the data control.
INSTANTIATE_TEST_SUITE_P(
    Controls, FontRule,
    testing::Values(FontCase{"txtPlain", kReport, kReport},
                    FontCase{"txtBold", kReportBold, kReportBold},
                    FontCase{"TXTUpper", kReport, kReport},
                    FontCase{"tx", kRegular, kRegular},
                    FontCase{"dlblData", kReportBold, kReportBold},
                    FontCase{"DLBLUpper", kReport, kReport},
                    FontCase{"dlbxOther", kRegular, kRegular},
                    FontCase{"lblFixed", kBold, kBoldLabelJapanese},
                    FontCase{"LBLUpper", kRegular, kRegularLabelJapanese},
                    FontCase{"rptSub", kRegular, kRegular},
                    FontCase{"DataControl", kRegular, kRegular}),
    [](const auto& info) { return std::string(info.param.control); });

TEST_F(ReportFont, WithoutAUserInterfaceLanguageLabelsKeepTheirFont) {
  service::PrepareFont("Gothic", 0, 128);
  // No language is set after the reset: text fields change all the same, labels do not.
  service::ApplyReportFont(*report);
  EXPECT_EQ(FontOf("lblFixed"), kBold);
  EXPECT_EQ(FontOf("txtPlain"), kReport);
}

TEST_F(ReportFont, ControlsGetCopiesOfTheReportFont) {
  service::PrepareFont("Gothic", 0, 128);
  service::ApplyReportFont(*report);
  EXPECT_FALSE(Globals().gfntReportFont->bold);  // re-bolding a field did not reach it
  Font changed = FontOf("txtPlain");
  changed.italic = true;
  // Were the font object shared between controls, this italic would show up in TXTUpper.
  report->GetControl("txtPlain").SetFont(changed);
  EXPECT_FALSE(FontOf("TXTUpper").italic);
}

}  // namespace
