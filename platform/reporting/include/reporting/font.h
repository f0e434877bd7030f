#pragma once
// A font object as the layouts and the report font use it: copied by value into a control.
#include <string>

namespace reporting {

struct Font {
  std::string name = "MS Sans Serif";  // a new font object's defaults
  float size = 8.25f;                  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int weight = 400;
  int charset = 0;

  bool operator==(const Font&) const = default;
};

}  // namespace reporting
