#pragma once
// The translation-memory settings of one component row: the language component's record, else
// the language's, else the project's, else the record 'DEFAULT'.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "reporting/controls.h"

namespace reporting {
class Report;
}

namespace reports::shared {

// The captions of the ten value labels, in the order of kSettingsValueLabels.
using SettingsCaptions = std::array<std::string, 10>;

inline constexpr std::array<std::string_view, 10> kSettingsValueLabels = {
    "lblValueMinMatch",           "lblValueMaxHit",
    "lblValueFormatDiffPenalty",  "lblValueAttributeDiffPenalty",
    "lblValuePlaceableDiffPenalty", "lblValueAlignmentPenalty",
    "lblValueMachineTransPenalty", "lblValueApplyPlaceablePenalty",
    "dlblValuePathForHtml",       "dlblValuePathForXml"};

// The four statements, in their order: the record of a settings ID (the language component's,
// then the language's), the project's record, the record 'DEFAULT'.
std::string SettingsByKey(std::string_view settings_id);
inline constexpr std::string_view kSettingsByProject =
    "select VantorSettings.* from VantorSettings,MainProject "
    "where VantorSettings.SettingsID=MainProject.VantorSettingsID";
inline constexpr std::string_view kSettingsDefault =
    "select VantorSettings.* from VantorSettings where VantorSettings.SettingsID='DEFAULT'";

// Opens its own connection with `connect_string` and runs the four statements in turn until one
// yields a row; none yields nothing. Database errors propagate (they end the calling handler).
std::optional<SettingsCaptions> SettingsSourceOrder(std::string_view connect_string,
                                                    std::string_view lang_comp_settings_id,
                                                    std::string_view language_settings_id);

// The settings block of both component layouts: twelve title labels, the ten value labels and
// the row's two hidden settings-ID fields.
class ComponentSettings {
 public:
  // Resolves the controls of `layout` by their names; throws when one is missing.
  explicit ComponentSettings(reporting::Report& layout);

  // The start step: the localised captions of the titles.
  void SetCaptions();

  // The row step: looks the settings up for the row and fills the value labels; a row for which
  // no record is found shows "????" in all ten.
  void Show();

  // Shows or hides the block as a whole: the titles and the value labels (the update report
  // hides it when no analysis was run).
  void SetVisible(bool visible);

 private:
  reporting::Field& txtLangCompVantorSettingsID;
  reporting::Field& txtLanguagesVantorSettingsID;
  std::array<reporting::Label*, 12> titles_;
  std::array<reporting::Label*, 10> values_;
};

}  // namespace reports::shared
