#pragma once
// A section of a layout instance: its stored height and its controls in stored order.
#include <cstdint>
#include <string>
#include <vector>

#include "reporting/controls.h"
#include "reporting/layout_definition.h"

namespace reporting {

class Section {
 public:
  explicit Section(const SectionDefinition& definition);

  const std::string& Name() const { return definition_->name; }
  SectionType Type() const { return definition_->type; }
  std::int32_t Height() const { return definition_->height; }

  // A hidden section runs its format handler but prints nothing and runs no children.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Count with size(), item by index from 0; the report instance owns the controls.
  const std::vector<Control*>& Controls() const { return controls_; }

 private:
  friend class Report;
  const SectionDefinition* definition_;
  bool visible_ = true;
  std::vector<Control*> controls_;
};

}  // namespace reporting
