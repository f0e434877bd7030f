/*
 * Builds a report's sections and controls from its layout definition, finds them by name and kind,
 * and runs the report into pages. A run sends the layout's output through a pagination thread to a
 * page sink. The overload without a sink collects the pages and keeps them in the report until the
 * next run.
 */
#include "reporting/report.h"

#include "reporting/layout_registry.h"

#include "flow.h"
#include "layout_runner.h"
#include "pagination_thread.h"

namespace reporting {
namespace {

std::unique_ptr<Control> MakeControl(const ControlDefinition& definition) {
  switch (definition.kind) {
    case ControlKind::Label:
      return std::make_unique<Label>(definition);
    case ControlKind::Field:
      return std::make_unique<Field>(definition);
    case ControlKind::SubReport:
      return std::make_unique<SubReport>(definition);
    case ControlKind::DataControl:
      return std::make_unique<reporting::DataControl>(definition);
  }
  // Reached only when the kind holds a value outside the enumeration.
  throw ReportError("unknown control kind of " + definition.name);
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "Label";
    case ControlKind::Field:
      return "Field";
    case ControlKind::SubReport:
      return "SubReport";
    case ControlKind::DataControl:
      return "DataControl";
  }
  return "control";
}

}  // namespace

// Keeps a pointer, not a copy, so the definition must outlive the section.
Section::Section(const SectionDefinition& definition) : definition_(&definition) {}

// Each control is owned by controls_ and lives on the heap, so the plain pointers in the sections,
// fields_ and data_control_ stay good while controls_ grows. With several data controls,
// data_control_ ends up at the last one.
Report::Report(const LayoutInit& init)
    : definition_(init.definition), registry_(init.registry) {
  if (!definition_) throw ReportError("a layout instance needs a definition");
  window_caption_ = definition_->window_caption;
  sections_.reserve(definition_->sections.size());
  for (const SectionDefinition& section_definition : definition_->sections) {
    Section& section = sections_.emplace_back(section_definition);
    for (const ControlDefinition& control_definition : section_definition.controls) {
      Control& control = *controls_.emplace_back(MakeControl(control_definition));
      section.controls_.push_back(&control);
      if (control.Kind() == ControlKind::Field) fields_.push_back(static_cast<Field*>(&control));
      if (control.Kind() == ControlKind::DataControl)
        data_control_ = static_cast<reporting::DataControl*>(&control);
    }
  }
}

Report::~Report() = default;

Section& Report::GetSection(std::string_view name) {
  for (Section& section : sections_)
    if (section.Name() == name) return section;
  throw ReportError("the layout " + Name() + " has no section " + std::string(name));
}

// Gives null for an unknown name, where GetControl throws; among controls of the same name the
// first in definition order wins.
Control* Report::FindControl(std::string_view name) {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

Control& Report::GetControl(std::string_view name) {
  if (Control* control = FindControl(name)) return *control;
  throw ReportError("the layout " + Name() + " has no control " + std::string(name));
}

namespace {

template <class T>
T& As(Control& control, ControlKind kind, const std::string& layout) {
  // The static_cast below checks nothing itself, so the kind must be compared first; asking for a
  // label by the name of a field throws here.
  if (control.Kind() != kind)
    throw ReportError("the control " + control.Name() + " of the layout " + layout + " is a " +
                      KindName(control.Kind()) + ", not a " + KindName(kind));
  return static_cast<T&>(control);
}

}  // namespace

Label& Report::GetLabel(std::string_view name) {
  return As<Label>(GetControl(name), ControlKind::Label, Name());
}

Field& Report::GetField(std::string_view name) {
  return As<Field>(GetControl(name), ControlKind::Field, Name());
}

SubReport& Report::GetSubReport(std::string_view name) {
  return As<SubReport>(GetControl(name), ControlKind::SubReport, Name());
}

reporting::DataControl& Report::GetDataControl(std::string_view name) {
  return As<reporting::DataControl>(GetControl(name), ControlKind::DataControl, Name());
}

reporting::DataControl& Report::DataControl() { return GetDataControl("DataControl"); }

std::unique_ptr<Report> Report::CreateLayout(std::string_view name) const {
  if (!registry_) throw ReportError("the layout " + Name() + " cannot create other layouts");
  return registry_->Create(name);
}

void Report::Run(DataProvider& data, PageSink& pages) {
  // Swapping with an empty object gives up the memory of an earlier run's pages before the new run
  // starts, which clearing need not do.
  reporting::Pages().swap(pages_);
  PaginationThread pagination(FrameOf(*definition_), pages);
  LayoutRunner(data, pagination).RunLayout(*this, 0, 0);
  // Sends the last, partly filled block and lets the paginator place what is still pending; a
  // failure on the thread that no earlier block reported surfaces here.
  pagination.Finish();
}

const reporting::Pages& Report::Run(DataProvider& data) {
  pages_.clear();
  PageCollector pages;
  // The pages gather in a local collector and move into the report only after success, so a run
  // that throws leaves pages_ empty.
  Run(data, pages);
  pages_ = std::move(pages.pages);
  return pages_;
}

// Releasing twice in a row throws the second time, because the first call leaves the control
// without an object.
void ReleaseChild(SubReport& control) {
  if (!control.Object())
    throw ReportError("the sub-report control " + control.Name() + " holds no layout to release");
  control.SetObject(nullptr);
}

}  // namespace reporting
