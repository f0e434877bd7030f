#pragma once
// Layout name -> parsed definition + handler class. Report kinds fill a registry by an
// explicit call (e.g. reports::analysis::RegisterLayouts(registry)); a layout instance is
// created by name. Each definition is parsed once, when it is added.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "reporting/layout_definition.h"
#include "reporting/report.h"

namespace reporting {

// A layout file embedded at build time by kdl_embed_layouts().
struct EmbeddedLayout {
  std::string_view file_name;
  std::string_view text;
};

class LayoutRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Report>(const LayoutInit&)>;

  // Parses `layout` and records it under the name its file declares, with the handler class
  // `Handlers` (a reporting::Report with a constructor taking const LayoutInit&). Throws
  // LayoutError for a faulty definition or a name that is already taken.
  template <class Handlers = Report>
  void Add(const EmbeddedLayout& layout) {
    Add(layout, [](const LayoutInit& init) -> std::unique_ptr<Report> {
      return std::make_unique<Handlers>(init);
    });
  }
  void Add(const EmbeddedLayout& layout, Factory factory);

  bool Contains(std::string_view name) const;
  // Throws ReportError for an unknown name.
  std::unique_ptr<Report> Create(std::string_view name) const;
  const LayoutDefinition& Definition(std::string_view name) const;

 private:
  struct Entry {
    std::shared_ptr<const LayoutDefinition> definition;
    Factory factory;
  };
  const Entry& Find(std::string_view name) const;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace reporting
