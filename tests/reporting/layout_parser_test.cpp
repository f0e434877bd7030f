#include <gtest/gtest.h>

#include "reporting/layout_registry.h"
#include "test_layouts.h"

namespace {

using reporting::ControlKind;

TEST(EmbeddedLayout, LoadsWithEveryColumn) {
  reporting::LayoutRegistry registry;
  reporting_test::RegisterTestLayouts(registry);
  const reporting::LayoutDefinition& layout = registry.Definition("tstTitle");
  EXPECT_EQ(layout.print_width, 9915);
  EXPECT_EQ(layout.window_caption, "Test Report");
  ASSERT_EQ(layout.sections.size(), 3u);
  const auto& detail = layout.sections[1];
  EXPECT_EQ(detail.height, 840);
  ASSERT_EQ(detail.controls.size(), 4u);
  EXPECT_EQ(detail.controls[0].kind, ControlKind::SubReport);
  EXPECT_EQ(detail.controls[1].data_field, "PrjName");
  EXPECT_TRUE(detail.controls[1].font.bold);
  EXPECT_EQ(detail.controls[2].caption, "Report for Project ");
  EXPECT_EQ(detail.controls[3].source, "select * from MainProject");
  EXPECT_FALSE(detail.controls[3].visible);
}

}  // namespace
