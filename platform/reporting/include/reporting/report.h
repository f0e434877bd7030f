#pragma once
// A layout instance: the stored layout's sections and controls with their current properties,
// and the handlers of its layout. A report kind derives one class per layout and overrides the
// handlers it has; the control references are resolved once, when the instance is built:
//
//   class rptExample : public reporting::Report {
//    public:
//     using Report::Report;
//    private:
//     void ActiveReport_ReportStart() override;
//     reporting::Label& lblTitle = GetLabel("lblTitle");
//     reporting::SubReport& rptSub = GetSubReport("rptSub");
//   };
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/controls.h"
#include "reporting/data_provider.h"
#include "reporting/errors.h"
#include "reporting/layout_definition.h"
#include "reporting/page.h"
#include "reporting/page_sink.h"
#include "reporting/section.h"

namespace reporting {

class LayoutRegistry;
class LayoutRunner;

// What a layout instance is built from; the registry hands it to the handler class.
struct LayoutInit {
  std::shared_ptr<const LayoutDefinition> definition;
  const LayoutRegistry* registry = nullptr;  // where CreateLayout finds other layouts
};

class Report {
 public:
  explicit Report(const LayoutInit& init);
  virtual ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  const std::string& Name() const { return definition_->name; }
  const LayoutDefinition& Definition() const { return *definition_; }

  const std::string& WindowCaption() const { return window_caption_; }
  void SetWindowCaption(std::string caption) { window_caption_ = std::move(caption); }

  // Count with size(), item by index from 0, in print order.
  std::vector<Section>& Sections() { return sections_; }
  const std::vector<Section>& Sections() const { return sections_; }
  // Throws ReportError when the layout has no section of that name.
  Section& GetSection(std::string_view name);

  // Controls by name; throw ReportError when the layout has no such control or it is of
  // another kind.
  Control& GetControl(std::string_view name);
  Label& GetLabel(std::string_view name);
  Field& GetField(std::string_view name);
  SubReport& GetSubReport(std::string_view name);
  reporting::DataControl& GetDataControl(std::string_view name);
  // The data control by the member name a parent uses: the control named "DataControl".
  reporting::DataControl& DataControl();

  // A new instance of the layout `name` from the registry this instance came from.
  std::unique_ptr<Report> CreateLayout(std::string_view name) const;

  // Runs this layout and its children completely and lays out the pages (US Letter, this
  // layout's margins, its page header and footer heights kept free). Any error of a start or
  // format handler or of a query fails the whole run with that error.
  const reporting::Pages& Run(DataProvider& data);
  // The same, handing each page to `pages` as soon as it is complete; Pages() stays empty.
  void Run(DataProvider& data, PageSink& pages);
  // The pages of the last run.
  const reporting::Pages& Pages() const { return pages_; }

 protected:
  // The handlers of a layout; the defaults do nothing.
  virtual void ActiveReport_ReportStart() {}
  virtual void GroupHeader1_Format() {}
  virtual void Detail_Format() {}
  virtual void ActiveReport_ReportEnd() {}

 private:
  friend class LayoutRunner;
  Control* FindControl(std::string_view name);

  std::shared_ptr<const LayoutDefinition> definition_;
  const LayoutRegistry* registry_;
  std::string window_caption_;
  std::vector<std::unique_ptr<Control>> controls_;  // all sections, in stored order
  std::vector<Section> sections_;
  std::vector<Field*> fields_;
  reporting::DataControl* data_control_ = nullptr;  // the layout's one data control, if any
  reporting::Pages pages_;
};

// Releases the child of `control` (the instance and what it holds are discarded) and leaves
// the control empty; throws ReportError when the control holds no child.
void ReleaseChild(SubReport& control);

// Runs each step in turn, skipping any that fails: what end handlers do.
//   IgnoreErrors([&] { ReleaseChild(rptSub); }, [&] { ReleaseChild(rptSub2); });
template <class... Steps>
void IgnoreErrors(Steps&&... steps) noexcept {
  auto run = [](auto& step) noexcept {
    try {
      step();
    } catch (const std::exception&) {
    }
  };
  (run(steps), ...);
}

}  // namespace reporting
