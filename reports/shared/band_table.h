#pragma once
// The match-band grid that the analysis and update reports print for one language, language
// component or language file: five column titles, ten row labels, 37 bound figure fields and a
// blank spacer line, with the captions of its block kind and the per-row no-data rule.
#include <array>
#include <string_view>

#include "reporting/controls.h"

namespace reporting {
class Report;
}

namespace reports::shared {

enum class BlockKind { Language, Component, File };

// The string number of the first band-table caption of each block kind; the fifteen captions
// (column titles, then Repetitions to No match, Carrexed, Total, Chars/Wo) follow it in turn.
int FirstBandCaption(BlockKind kind);

inline constexpr int kCharsTitle = 5936;                 // the word column of character languages
inline constexpr int kRepetitionsCaption = 5908;         // the Repetitions label of every data row
inline constexpr int kNoAnalysisDataMessage = 5934;      // file blocks
inline constexpr int kIncompleteAnalysisMessage = 5935;  // language and component blocks

// The parameters of the no-data rule that differ between the six layouts.
struct NoDataRule {
  int message = kIncompleteAnalysisMessage;
  // Update layouts: a row is also a no-data row when no analysis was run, and the message then
  // stays hidden.
  bool analysis_done_takes_part = false;
  // Moved to the message label's top + 600 on a no-data row, so the child blocks follow the
  // message; none in the file blocks.
  reporting::SubReport* follows_message = nullptr;
};

class BandTable {
 public:
  // Resolves the grid's controls of `layout` by their names; throws when one is missing.
  explicit BandTable(reporting::Report& layout);

  // The start step: captions of `kind`, the word column titled "Chars" and the Chars/Wo row
  // hidden for a character-count source language.
  void SetCaptions(BlockKind kind);

  // The row step; returns whether the row prints the table (a data row). The caller places its
  // child on a data row.
  bool ApplyNoDataRule(const NoDataRule& rule);

  // Hides the whole grid, the message label included (the component blocks at file level).
  void Hide();

  reporting::Label& lblRepetitions;
  reporting::Label& lblBlankLine;

 private:
  void ShowTable();
  void ShowMessage(const NoDataRule& rule);
  void ShowCharsPerWordRow(bool show);

  reporting::Field& txtSegmentsInRepetitions;
  reporting::Label& lblColTitleWords;
  reporting::Label& lblCharsPerWo;
  reporting::Field& txtCharsPerWord;
  std::array<reporting::Label*, 5> column_titles_;
  // In caption order: Repetitions, 100% ... No match, Carrexed, Total, Chars/Wo.
  std::array<reporting::Label*, 10> row_labels_;
  std::array<reporting::Field*, 37> figures_;  // txtCharsPerWord last
};

}  // namespace reports::shared
