#pragma once
// The three Carrex unit lines of one language file: the number of Carrexed transfer units and
// whether CU protection and advanced matching are on. Printed inline by the file block, or at
// file level by rptCarxUnitsInFiles.
#include <string_view>

#include "reporting/controls.h"

namespace reports::update {

class CarrexUnitLines {
 public:
  CarrexUnitLines(reporting::Label& units, reporting::Label& protection, reporting::Label& matching)
      : units_(units), protection_(protection), matching_(matching) {}

  // The three captions afresh, so a row's values never follow the previous row's.
  void SetCaptions();

  // Each caption followed directly by its value: the unit count as it stands, each state text
  // as the cleared-flag word when it is exactly "0", else the set-flag word.
  void AppendValues(std::string_view units, std::string_view protection_state,
                    std::string_view matching_state);

 private:
  reporting::Label& units_;
  reporting::Label& protection_;
  reporting::Label& matching_;
};

}  // namespace reports::update
