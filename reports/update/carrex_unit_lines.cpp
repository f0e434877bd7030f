/*
 * Fills three labels in two steps, caption first and value second, so SetCaptions has to run
 * before every AppendValues.
 */
#include "carrex_unit_lines.h"

#include <string>

#include "localise.h"

namespace reports::update {
namespace {

// rptCarxUnitsInFiles reads its flags through CInt, which turns False into 0; any other text, even
// an empty one, counts as set.
std::string FlagWord(std::string_view state) { return service::LoadLocalisedString(state == "0" ? 6323 : 6322); }

}  // namespace

void CarrexUnitLines::SetCaptions() {
  units_.SetCaption(service::LoadLocalisedString(6319));
  protection_.SetCaption(service::LoadLocalisedString(6320));
  matching_.SetCaption(service::LoadLocalisedString(6321));
}

// Adds to whatever the labels hold: without a reset, 12 followed by 7 would read as 127.
void CarrexUnitLines::AppendValues(std::string_view units, std::string_view protection_state,
                                   std::string_view matching_state) {
  units_.SetCaption(units_.Caption() + std::string(units));
  protection_.SetCaption(protection_.Caption() + FlagWord(protection_state));
  matching_.SetCaption(matching_.Caption() + FlagWord(matching_state));
}

}  // namespace reports::update
