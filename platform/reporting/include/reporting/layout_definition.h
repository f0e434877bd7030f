#pragma once
// A parsed layout definition (docs/layout-format.md): immutable once loaded, shared by every
// instance of the layout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/font.h"

namespace reporting {

enum class ControlKind { Label, Field, SubReport, DataControl };

// The section types of the stored layouts.
enum class SectionType : int {
  PageHeader = 2,
  PageFooter = 3,
  GroupHeader1 = 4,
  GroupFooter1 = 5,
  Detail = 6,
};

struct ControlDefinition {
  ControlKind kind = ControlKind::Label;
  std::string name;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool visible = true;
  std::string caption;            // label caption, or a field's design text
  std::string data_field;         // fields only
  std::string source;             // data control only: the stored statement
  std::string connection_string;  // data control only: the design-time connection string
  Font font;
  int line = 0;  // where the control stands in its file
};

struct SectionDefinition {
  std::string name;
  SectionType type = SectionType::Detail;
  std::int32_t height = 0;
  std::vector<ControlDefinition> controls;  // in stored order
};

struct LayoutDefinition {
  std::string name;
  std::string file_name;
  std::int32_t print_width = 9360;
  std::int32_t margin_left = 1440;
  std::int32_t margin_top = 1440;
  std::int32_t margin_right = 1440;
  std::int32_t margin_bottom = 1440;
  std::string window_caption;
  std::vector<SectionDefinition> sections;  // in print order

  const SectionDefinition* FindSection(SectionType type) const;
};

// Parses the text of one layout file; throws LayoutError naming `file_name` and the line.
LayoutDefinition ParseLayout(std::string_view text, std::string_view file_name);

}  // namespace reporting
