/*
 * Fills the settings block of a component row. Show takes the two settings IDs from the row's
 * hidden fields, SettingsSourceOrder runs up to four statements on a connection of its own, and
 * Fill turns the first record found into ten captions. The record is used whole: a Null field is
 * not filled up from the next source. Captions and value labels are paired by index alone, so
 * Fill, kSettingsValueLabels and values_ must keep one order.
 */
#include "settings_source_order.h"

#include <array>
#include <string>

#include "ado/ado.h"
#include "common/value.h"
#include "localise.h"
#include "reporting/report.h"
#include "sql_splice.h"
#include "tly_globals.h"

namespace reports::shared {
namespace {

struct SettingsTitle {
  std::string_view label;
  int caption;
};
// Holds two more entries than the value labels, so an index here does not point to the matching
// value: lblTitleMinMatch is 1, lblValueMinMatch is 0.
constexpr std::array<SettingsTitle, 12> kSettingsTitles = {{
    {"lblTranslationMemoryTitle", 5892},
    {"lblTitleMinMatch", 5893},
    {"lblTitleMaxHit", 5894},
    {"lblTitleFormatDiffPenalty", 5895},
    {"lblTitleAttributeDiffPenalty", 5896},
    {"lblTitlePlaceableDiffPenalty", 5897},
    {"lblTitleAlignmentPenalty", 5898},
    {"lblTitleMachineTransPenalty", 5899},
    {"lblTitleApplyPlaceablePenalty2", 5900},
    {"lblTitleApplyPlaceablePenalty", 5933},
    {"lblTitlePathForHtml", 5901},
    {"lblTitlePathForXml", 5902},
}};

// The design caption of every value label.
constexpr std::string_view kNoSettings = "????";

std::string Percent(const common::Value& v) { return common::ToText(v) + "%"; }

// Null gives an empty caption; the number -1 becomes true and 0 false before the conversion to
// text, and other values are converted as they are.
std::string Flag(const common::Value& v) {
  if (common::IsNull(v)) return "";
  // A Yes/No value that reaches here as Jet's -1 / 0.
  if (common::IsNumber(v)) return common::ToText(common::Value(common::ToText(v) != "0"));
  return common::ToText(v);
}

// Builds strings of its own, so the captions outlast the recordset, which is closed right
// afterwards.
SettingsCaptions Fill(const ado::Recordset& rs) {
  auto value = [&rs](std::string_view column) -> const common::Value& {
    return rs.Fields(column).Value();
  };
  return {Percent(value("GEN_MinimumMatchValue")),
          common::ToText(value("GEN_MaximumHits")),
          Percent(value("PEN_FormattingMismatchPenalty")),
          Percent(value("PEN_AttributeMismatchPenalty")),
          Percent(value("PEN_PlaceableMismatchPenalty")),
          Percent(value("PEN_AlignmentPenalty")),
          Percent(value("PEN_MachineTranslationPenalty")),
          Flag(value("PEN_ApplyPlaceablePenaltyOnSourceTagDifference")),
          common::ToText(value("TOO_HTMLSettingsFile")),
          common::ToText(value("TOO_SGMLSettingsFile"))};
}

}  // namespace

std::string SettingsByKey(std::string_view settings_id) {
  return "select * from VantorSettings where SettingsID='" + service::DoubleQuotes(settings_id) + "'";
}

std::optional<SettingsCaptions> SettingsSourceOrder(std::string_view connect_string,
                                                    std::string_view lang_comp_settings_id,
                                                    std::string_view language_settings_id) {
  ado::Connection connection;
  connection.Open(connect_string, "", "", -1);
  // The array order is the precedence: if the component's ID finds nothing and the language's
  // does, the project and DEFAULT statements are not run.
  const std::string statements[] = {SettingsByKey(lang_comp_settings_id),
                                    SettingsByKey(language_settings_id),
                                    std::string(kSettingsByProject), std::string(kSettingsDefault)};
  std::optional<SettingsCaptions> found;
  for (const std::string& sql : statements) {
    ado::Recordset rs;
    rs.Open(sql, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
    // Only the first row counts; the recordset is closed before the loop goes on or ends.
    if (!rs.IsEof()) found = Fill(rs);
    rs.Close();
    if (found) break;
  }
  connection.Close();
  return found;
}

// Keeps references and pointers to the controls of `layout`, which must therefore outlive this
// object.
ComponentSettings::ComponentSettings(reporting::Report& layout)
    : txtLangCompVantorSettingsID(layout.GetField("txtLangCompVantorSettingsID")),
      txtLanguagesVantorSettingsID(layout.GetField("txtLanguagesVantorSettingsID")) {
  for (std::size_t i = 0; i < kSettingsTitles.size(); ++i)
    titles_[i] = &layout.GetLabel(kSettingsTitles[i].label);
  for (std::size_t i = 0; i < kSettingsValueLabels.size(); ++i)
    values_[i] = &layout.GetLabel(kSettingsValueLabels[i]);
}

void ComponentSettings::SetCaptions() {
  for (std::size_t i = 0; i < kSettingsTitles.size(); ++i)
    titles_[i]->SetCaption(service::LoadLocalisedString(kSettingsTitles[i].caption));
}

// Has to run for each row after its fields are filled, since the IDs are read from their text.
void ComponentSettings::Show() {
  const std::optional<SettingsCaptions> found =
      SettingsSourceOrder(service::Globals().gstrConnectString, txtLangCompVantorSettingsID.Text(),
                          txtLanguagesVantorSettingsID.Text());
  // A row without a record shows the design placeholder, never the settings of an earlier row.
  for (std::size_t i = 0; i < values_.size(); ++i) values_[i]->SetCaption(found ? (*found)[i] : std::string(kNoSettings));
}

void ComponentSettings::SetVisible(bool visible) {
  for (reporting::Label* title : titles_) title->SetVisible(visible);
  for (reporting::Label* value : values_) value->SetVisible(visible);
}

}  // namespace reports::shared
