/*
 * Keeps parsed layouts by name and creates reports from them. Add parses at once, so a faulty
 * layout throws there and not at its first use; Create passes the stored definition to the
 * layout's factory, along with the registry itself.
 */
#include "reporting/layout_registry.h"

namespace reporting {

void LayoutRegistry::Add(const EmbeddedLayout& layout, Factory factory) {
  auto definition =
      std::make_shared<const LayoutDefinition>(ParseLayout(layout.text, layout.file_name));
  // The key is the name inside the layout text, not the file name; adding a taken name throws and
  // keeps the earlier entry.
  std::string name = definition->name;
  if (entries_.contains(name))
    throw LayoutError(std::string(layout.file_name) + ": the layout " + name +
                      " is already registered");
  entries_.emplace(std::move(name), Entry{std::move(definition), std::move(factory)});
}

bool LayoutRegistry::Contains(std::string_view name) const { return entries_.contains(name); }

const LayoutRegistry::Entry& LayoutRegistry::Find(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) throw ReportError("no layout is named " + std::string(name));
  return it->second;
}

std::unique_ptr<Report> LayoutRegistry::Create(std::string_view name) const {
  const Entry& entry = Find(name);
  return entry.factory(LayoutInit{entry.definition, this});
}

const LayoutDefinition& LayoutRegistry::Definition(std::string_view name) const {
  return *Find(name).definition;
}

}  // namespace reporting
