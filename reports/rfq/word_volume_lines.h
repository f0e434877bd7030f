#pragma once
// The nine word lines of the RFQ figure layouts (No match, 100%, 95% - 99%, 85% - 94%,
// 75% - 84%, 50% - 74%, Repetitions, Carrexed, then the six-band total), each a label and the
// bound figure to its right, with their captions and the per-row no-data rule.
#include <array>
#include <string_view>

#include "reporting/controls.h"

namespace reporting {
class Report;
}

namespace reports::rfq {

// The string number of line 1 in each figure layout; lines 2 to 9 follow it in turn.
inline constexpr int kLanguageLines = 5827;
inline constexpr int kComponentLines = 5837;
inline constexpr int kComponentTotalsLines = 5848;
// Line 9 for a character-count source language, in every figure layout.
inline constexpr int kTotalCharacters = 5857;

class WordVolumeLines {
 public:
  // Resolves the labels lblWordsInNoMatches ... lblWordCount and the fields named
  // `field_prefix` + WordsInNoMatches ... WordCount ("txt", or "txtTot" in the component totals).
  WordVolumeLines(reporting::Report& layout, int first_caption, std::string_view field_prefix);

  // The start step: the nine captions, line 9 by the source language.
  void SetCaptions();

  // The row step; returns whether the row has data (line 1's figure is not empty). Without data
  // line 1's label carries the no-data message and everything else is hidden.
  bool ApplyNoDataRule();

 private:
  int first_caption_;
  std::array<reporting::Label*, 9> labels_;
  std::array<reporting::Field*, 9> figures_;
};

}  // namespace reports::rfq
