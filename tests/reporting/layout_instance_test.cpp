/*
 * Covers what a registry hands out when it creates a report from a layout: stored property values,
 * independence between instances, lookup of controls by name and kind, and the life of a child in
 * a sub-report. The fixture fills a fresh registry with the test layouts, and the tests change or
 * question the reports made from it. Wrong references raise ReportError, while a second
 * registration of a name raises LayoutError. The last test covers a helper that runs several steps
 * and swallows their errors.
 */
#include <gtest/gtest.h>

#include "reporting/layout_registry.h"
#include "test_layouts.h"

namespace {

using reporting::ControlKind;
using reporting::LayoutError;
using reporting::LayoutRegistry;
using reporting::Report;
using reporting::ReportError;

class LayoutInstance : public testing::Test {
 protected:
  void SetUp() override { reporting_test::RegisterTestLayouts(registry); }
  LayoutRegistry registry;
};

TEST_F(LayoutInstance, ControlsStartWithTheirStoredProperties) {
  std::unique_ptr<Report> root = registry.Create("tstRoot");
  EXPECT_EQ(root->Name(), "tstRoot");
  ASSERT_EQ(root->Sections().size(), 5u);
  // The sections keep the order of the layout, so with five of them Detail is the middle one,
  // between the headers and the footers.
  const reporting::Section& detail = root->Sections()[2];
  EXPECT_EQ(detail.Name(), "Detail");
  EXPECT_EQ(detail.Height(), 1134);
  ASSERT_EQ(detail.Controls().size(), 5u);
  EXPECT_EQ(detail.Controls()[0]->Name(), "rptLower");  // stored order, not position
  EXPECT_EQ(detail.Controls()[0]->Top(), 851);
  EXPECT_EQ(root->GetLabel("lblHeader").Caption(), "Root header");
  EXPECT_EQ(root->DataControl().Source(), "select Key from Roots");
  // The stored connection string is handed out as it is until a caller sets another.
  EXPECT_EQ(root->DataControl().ConnectionString(), "design only");
  EXPECT_FALSE(root->DataControl().Visible());
  // A sub-report control starts without a child; one has to be put in with SetObject.
  EXPECT_EQ(root->GetSubReport("rptUpper").Object(), nullptr);
}

TEST_F(LayoutInstance, InstancesOfOneLayoutShareNothingChangeable) {
  std::unique_ptr<Report> first = registry.Create("tstLeaf");
  std::unique_ptr<Report> second = registry.Create("tstLeaf");
  first->DataControl().SetSource("changed");
  // The font is copied out, changed and put back. Editing the local copy alone would not touch the
  // control.
  reporting::Font font = first->GetField("txtItem").Font();
  font.name = "Changed";
  first->GetField("txtItem").SetFont(font);
  EXPECT_EQ(second->DataControl().Source(), "select Item from Leaves");
  EXPECT_EQ(second->GetField("txtItem").Font().name, "Arial");
  // A third instance, created after the changes, shows that they did not reach the definition kept
  // in the registry either.
  EXPECT_EQ(registry.Create("tstLeaf")->DataControl().Source(), "select Item from Leaves");
}

TEST_F(LayoutInstance, AFontPutIntoAControlIsACopy) {
  std::unique_ptr<Report> root = registry.Create("tstRoot");
  reporting::Font font;
  font.name = "Gothic";
  root->GetField("txtKey").SetFont(font);
  // The change comes after SetFont, so it shows whether the control kept its own copy or a link to
  // the local variable.
  font.bold = true;
  EXPECT_FALSE(root->GetField("txtKey").Font().bold);
  EXPECT_EQ(root->GetField("txtKey").Font().name, "Gothic");
}

struct WrongReference {
  const char* name;
  ControlKind asked;
  const char* reason;
};

// googletest finds this overload through the parameter's type and uses it to describe the case.
// Without it the struct would be shown as raw bytes.
void PrintTo(const WrongReference& c, std::ostream* out) {
  // The enum value is the index, so the names have to stand in the order of ControlKind, and a new
  // kind needs an entry here.
  static const char* const kinds[] = {"Label", "Field", "SubReport", "DataControl"};
  *out << c.name << "_as_" << kinds[static_cast<int>(c.asked)];
}

class WrongControlReference : public LayoutInstance,
                              public testing::WithParamInterface<WrongReference> {};

TEST_P(WrongControlReference, FailsLoudly) {
  std::unique_ptr<Report> root = registry.Create("tstRoot");
  const WrongReference& c = GetParam();
  try {
    // Each getter accepts only its own kind, so the call itself has to throw. Reaching FAIL means
    // that a wrong reference was resolved.
    switch (c.asked) {
      case ControlKind::Label: root->GetLabel(c.name); break;
      case ControlKind::Field: root->GetField(c.name); break;
      case ControlKind::SubReport: root->GetSubReport(c.name); break;
      case ControlKind::DataControl: root->GetDataControl(c.name); break;
    }
    FAIL() << "resolved " << c.name;
  } catch (const ReportError& e) {
    // The expected reason is only part of the message, so most rows give just the piece that tells
    // the actual kind from the one asked for.
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    References, WrongControlReference,
    testing::Values(WrongReference{"lblMissing", ControlKind::Label, "has no control lblMissing"},
                    WrongReference{"txtKey", ControlKind::Label, "txtKey of the layout tstRoot is a Field, not a Label"},
                    WrongReference{"lblNote", ControlKind::SubReport, "is a Label, not a SubReport"},
                    WrongReference{"rptUpper", ControlKind::Field, "is a SubReport, not a Field"},
                    WrongReference{"txtKey", ControlKind::DataControl, "is a Field, not a DataControl"}));

TEST_F(LayoutInstance, ALayoutWithoutAControlNamedDataControlHasNoneForItsParent) {
  // A registry of its own keeps this odd layout away from the shared ones. Its data control is
  // called DataControl1, and DataControl() goes by the name, not the kind, so it throws although
  // GetDataControl finds the control.
  reporting::LayoutRegistry own;
  own.Add({"other.layout",
           "layout tstOther\nsection PageHeader 0\nsection Detail 0\n"
           "| DataControl1 | DataControl | 0 | 0 | 0 | 0 | hidden | source \"x\" | |\n"
           "section PageFooter 0\n"});
  std::unique_ptr<Report> other = own.Create("tstOther");
  EXPECT_THROW(other->DataControl(), ReportError);
  EXPECT_EQ(other->GetDataControl("DataControl1").Source(), "x");
}

TEST_F(LayoutInstance, UnknownLayoutsAndSectionsFail) {
  EXPECT_THROW(registry.Create("tstNothing"), ReportError);
  EXPECT_THROW(registry.Create("tstRoot")->CreateLayout("tstNothing"), ReportError);
  // The layout exists here, but it has no group header; asking for a missing section throws and
  // does not give null.
  EXPECT_THROW(registry.Create("tstLeaf")->GetSection("GroupHeader1"), ReportError);
}

TEST_F(LayoutInstance, ALayoutNameIsRegisteredOnce) {
  try {
    // The file name is new but the layout name is taken. The error has to name the file that was
    // being added, since that is the one to change.
    registry.Add({"again.layout", "layout tstLeaf\nsection PageHeader 0\nsection Detail 0\nsection PageFooter 0\n"});
    FAIL() << "registered tstLeaf twice";
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("again.layout"), std::string::npos) << e.what();
  }
}

TEST_F(LayoutInstance, ReleasingAChildDiscardsItAndAnEmptyControlRefuses) {
  std::unique_ptr<Report> middle = registry.Create("tstMiddle");
  reporting::SubReport& sub = middle->GetSubReport("rptSub");
  EXPECT_THROW(sub.Child(), ReportError);
  // Releasing is not a harmless repeat: with no child in place it throws, just as Child does.
  EXPECT_THROW(reporting::ReleaseChild(sub), ReportError);
  // The control takes over the report from the unique_ptr, and ReleaseChild later leaves it empty
  // again.
  sub.SetObject(registry.Create("tstLeaf"));
  EXPECT_EQ(sub.Child().Name(), "tstLeaf");
  reporting::ReleaseChild(sub);
  EXPECT_EQ(sub.Object(), nullptr);
}

TEST(IgnoreErrors, RunsEveryStepWhateverFails) {
  std::vector<int> ran;
  // Every step notes its number before it may throw, so the list shows which steps were started.
  // The first and third fail with different exception types, and neither may keep the next step
  // from running.
  reporting::IgnoreErrors([&] { ran.push_back(1); throw ReportError("first"); },
                          [&] { ran.push_back(2); },
                          [&] { ran.push_back(3); throw std::runtime_error("third"); },
                          [&] { ran.push_back(4); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
