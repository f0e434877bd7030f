/*
 * Drives nine label and figure pairs through parallel arrays: the constructor finds the controls,
 * SetCaptions names them once, and ApplyNoDataRule switches them for each row.
 */
#include "word_volume_lines.h"

#include <string>

#include "localise.h"
#include "reporting/report.h"
#include "shared/band_table.h"
#include "shared/character_count_languages.h"
#include "tly_globals.h"

namespace reports::rfq {
namespace {

// The order is binding: position gives the caption number, the first entry carries the no-data
// message and the last is the total.
constexpr std::array<std::string_view, 9> kColumns = {
    "WordsInNoMatches", "WordsIn100Matches",  "WordsIn95Matches", "WordsIn85Matches", "WordsIn75Matches",
    "WordsIn50Matches", "WordsInRepetitions", "WordsInCarrex",    "WordCount"};

}  // namespace

WordVolumeLines::WordVolumeLines(reporting::Report& layout, int first_caption, std::string_view field_prefix)
    : first_caption_(first_caption) {
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    labels_[i] = &layout.GetLabel("lbl" + std::string(kColumns[i]));
    figures_[i] = &layout.GetField(std::string(field_prefix) + std::string(kColumns[i]));
  }
}

void WordVolumeLines::SetCaptions() {
  for (std::size_t i = 0; i + 1 < labels_.size(); ++i)
    labels_[i]->SetCaption(service::LoadLocalisedString(first_caption_ + static_cast<int>(i)));
  const bool characters = shared::CharacterCountLanguages(service::Globals().gstrSrcLanguageID);
  labels_.back()->SetCaption(service::LoadLocalisedString(characters ? kTotalCharacters : first_caption_ + 8));
}

bool WordVolumeLines::ApplyNoDataRule() {
  const bool data = !figures_.front()->Text().empty();
  // Set in both cases, because an earlier row may have left the message in this label.
  labels_.front()->SetCaption(
      service::LoadLocalisedString(data ? first_caption_ : shared::kNoAnalysisDataMessage));
  for (std::size_t i = 1; i < labels_.size(); ++i) labels_[i]->SetVisible(data);
  for (reporting::Field* figure : figures_) figure->SetVisible(data);
  return data;
}

}  // namespace reports::rfq
