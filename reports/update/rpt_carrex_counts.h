#pragma once
// The three Carrex count lines (files with CU protection, without it, not processed): one label
// whose caption is followed by the count, wherever the overview, a language row or a component
// row places them.
#include <cstdint>
#include <string_view>

#include "carrex_count_statements.h"
#include "reporting/report.h"

namespace reports::update {

class CarrexCountLayout : public reporting::Report {
 protected:
  CarrexCountLayout(const reporting::LayoutInit& init, CarrexCount count, std::string_view label,
                    std::int32_t caption);

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;

  CarrexCount count_;
  std::int32_t caption_;
  reporting::Label& label_;
  reporting::Field& txtTotal = GetField("txtTotal");
};

class rptCarrexWithCUProtection : public CarrexCountLayout {
 public:
  explicit rptCarrexWithCUProtection(const reporting::LayoutInit& init)
      : CarrexCountLayout(init, CarrexCount::WithCUProtection, "lblCarrexWithCU", 6306) {}
};

class rptCarrexWithoutCUProtection : public CarrexCountLayout {
 public:
  explicit rptCarrexWithoutCUProtection(const reporting::LayoutInit& init)
      : CarrexCountLayout(init, CarrexCount::WithoutCUProtection, "lblCarrexWithoutCU", 6307) {}
};

class rptCarrexFilesNotProcessed : public CarrexCountLayout {
 public:
  explicit rptCarrexFilesNotProcessed(const reporting::LayoutInit& init)
      : CarrexCountLayout(init, CarrexCount::NotProcessed, "lblCarrexNotProcessed", 6308) {}
};

}  // namespace reports::update
