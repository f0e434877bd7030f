/*
 * Controls the match-band table that several layouts share: column titles, row labels and figures.
 * The constructor collects the controls, SetCaptions words them for the block kind, and
 * ApplyNoDataRule then shows either the table or a message for each row. The source language ID in
 * the globals decides whether the table speaks of words or characters, and with characters the
 * characters-per-word row is hidden.
 */
#include "band_table.h"

#include <string>

#include "character_count_languages.h"
#include "localise.h"
#include "reporting/report.h"
#include "tly_globals.h"

namespace reports::shared {
namespace {

constexpr std::array<std::string_view, 5> kColumnTitles = {
    "lblColTitleMatchTypes", "lblColTitleSegments", "lblColTitleWords", "lblColTitlePercent",
    "lblColTitlePlaceables"};
// The order matches the caption numbers. Entry 0 doubles as the message label and the last entry
// depends on the source language, so the loops below treat both ends separately.
constexpr std::array<std::string_view, 10> kRowLabels = {
    "lblRepetitions", "lbl100Percent", "lbl95Percent", "lbl85Percent", "lbl75Percent",
    "lbl50Percent",   "lblNoMatch",    "lblCarrexed",  "lblTotal",     "lblCharsPerWo"};
constexpr std::array<std::string_view, 4> kMeasures = {"Segments", "Words", "Percent",
                                                       "Placeables"};
// Starts with Carrexed, unlike the row labels, so a figure's index can't be derived from its row's
// index.
constexpr std::array<std::string_view, 8> kBandSuffixes = {
    "InCarrex",    "InRepetitions", "In100Matches", "In95Matches",
    "In85Matches", "In75Matches",   "In50Matches",  "InNoMatches"};
constexpr std::array<std::string_view, 4> kTotals = {"txtSegmentCount", "txtWordCount",
                                                     "txtPercentCount", "txtPlaceableCount"};

bool CharacterCountSource() {
  return CharacterCountLanguages(service::Globals().gstrSrcLanguageID);
}

}  // namespace

// Each kind owns a run of 15 strings: 5 column titles, then 10 row labels. For Component these are
// 5903 to 5907 and 5908 to 5917, just before File begins at 5918.
int FirstBandCaption(BlockKind kind) {
  switch (kind) {
    case BlockKind::Language: return 5877;
    case BlockKind::Component: return 5903;
    case BlockKind::File: return 5918;
  }
  // Reached only by a value that matches none of the enumerators.
  return 0;
}

// Some controls are held both by name and in the arrays, so a change made through one shows in the
// other.
BandTable::BandTable(reporting::Report& layout)
    : lblRepetitions(layout.GetLabel("lblRepetitions")),
      lblBlankLine(layout.GetLabel("lblBlankLine")),
      txtSegmentsInRepetitions(layout.GetField("txtSegmentsInRepetitions")),
      lblColTitleWords(layout.GetLabel("lblColTitleWords")),
      lblCharsPerWo(layout.GetLabel("lblCharsPerWo")),
      txtCharsPerWord(layout.GetField("txtCharsPerWord")) {
  for (std::size_t i = 0; i < kColumnTitles.size(); ++i)
    column_titles_[i] = &layout.GetLabel(kColumnTitles[i]);
  for (std::size_t i = 0; i < kRowLabels.size(); ++i)
    row_labels_[i] = &layout.GetLabel(kRowLabels[i]);
  // The running index fills 4 x 8 = 32 band figures, then 4 totals at 32 to 35, and characters per
  // word at 36.
  std::size_t next = 0;
  for (std::string_view measure : kMeasures)
    for (std::string_view band : kBandSuffixes)
      figures_[next++] = &layout.GetField("txt" + std::string(measure) + std::string(band));
  for (std::string_view total : kTotals) figures_[next++] = &layout.GetField(total);
  figures_[next] = &txtCharsPerWord;
}

void BandTable::SetCaptions(BlockKind kind) {
  const int first = FirstBandCaption(kind);
  column_titles_[0]->SetCaption(service::LoadLocalisedString(first));
  column_titles_[1]->SetCaption(service::LoadLocalisedString(first + 1));
  const bool characters = CharacterCountSource();
  // With characters, a separate string replaces the third title; the numbering of the other titles
  // doesn't shift.
  lblColTitleWords.SetCaption(service::LoadLocalisedString(characters ? kCharsTitle : first + 2));
  ShowCharsPerWordRow(!characters);
  column_titles_[3]->SetCaption(service::LoadLocalisedString(first + 3));
  column_titles_[4]->SetCaption(service::LoadLocalisedString(first + 4));
  for (std::size_t i = 0; i < row_labels_.size(); ++i)
    row_labels_[i]->SetCaption(service::LoadLocalisedString(first + 5 + static_cast<int>(i)));
}

// Returns whether the row shows figures. An empty repetitions figure means no data; if the rule
// includes the analysis flag, an unfinished analysis does too, even when figures exist.
bool BandTable::ApplyNoDataRule(const NoDataRule& rule) {
  // Restores the normal size first, since a message on an earlier row may have enlarged the label
  // to 7000 by 850.
  lblRepetitions.SetHeight(284);
  lblRepetitions.SetWidth(1700);
  const bool analysis_done = service::Globals().gblnAnalysisDone;
  const bool no_data = txtSegmentsInRepetitions.Text().empty() ||
                       (rule.analysis_done_takes_part && !analysis_done);
  if (no_data) {
    ShowMessage(rule);
    // With the flag in play, the message appears only if the analysis is done but this row is
    // empty; if it isn't done, the message is hidden as well.
    if (rule.analysis_done_takes_part) lblRepetitions.SetVisible(analysis_done);
  } else {
    ShowTable();
  }
  return !no_data;
}

// Also hides the repetitions label, which ShowTable doesn't turn back on.
void BandTable::Hide() {
  for (reporting::Label* title : column_titles_) title->SetVisible(false);
  for (reporting::Label* label : row_labels_) label->SetVisible(false);
  for (reporting::Field* figure : figures_) figure->SetVisible(false);
  lblBlankLine.SetVisible(false);
}

void BandTable::ShowMessage(const NoDataRule& rule) {
  lblRepetitions.SetHeight(850);
  lblRepetitions.SetWidth(7000);
  lblRepetitions.SetCaption(service::LoadLocalisedString(rule.message));
  for (reporting::Label* title : column_titles_) title->SetVisible(false);
  // Starts at 1 because label 0 now holds the message.
  for (std::size_t i = 1; i < row_labels_.size(); ++i) row_labels_[i]->SetVisible(false);
  for (reporting::Field* figure : figures_) figure->SetVisible(false);
  lblBlankLine.SetVisible(false);
  // The control to move is optional. It lands 600 below the label's top, so a top of 100 puts it
  // at 700.
  if (rule.follows_message) rule.follows_message->SetTop(lblRepetitions.Top() + 600);
}

void BandTable::ShowTable() {
  // Puts back the text that a message may have replaced on an earlier row.
  lblRepetitions.SetCaption(service::LoadLocalisedString(kRepetitionsCaption));
  for (reporting::Label* title : column_titles_) title->SetVisible(true);
  // Repetitions keeps its visibility; Chars/Wo follows the source language.
  for (std::size_t i = 1; i + 1 < row_labels_.size(); ++i) row_labels_[i]->SetVisible(true);
  for (reporting::Field* figure : figures_) figure->SetVisible(true);
  // Must follow the loop over the figures, which also turns on the characters-per-word figure.
  ShowCharsPerWordRow(!CharacterCountSource());
  lblBlankLine.SetVisible(true);
}

void BandTable::ShowCharsPerWordRow(bool show) {
  lblCharsPerWo.SetVisible(show);
  txtCharsPerWord.SetVisible(show);
}

}  // namespace reports::shared
