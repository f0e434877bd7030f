#pragma once
// The four select-list pieces that every band-table statement puts right after the piece that
// selects the analysis columns: each sums the eight bands of one measure, so one Null band
// empties its total. The texts are sent exactly as they stand, blanks included.
#include <string_view>

namespace reports::shared {

inline constexpr std::string_view kSegmentCount =
    "  AnalysisData.SegmentsInCarrex+AnalysisData.SegmentsInRepetitions+AnalysisData.SegmentsIn100Matches+"
    "AnalysisData.SegmentsIn95Matches+AnalysisData.SegmentsIn85Matches+AnalysisData.SegmentsIn75Matches+"
    "AnalysisData.SegmentsIn50Matches+AnalysisData.SegmentsInNoMatches as SegmentCount,";
inline constexpr std::string_view kWordCount =
    "  AnalysisData.WordsInCarrex+AnalysisData.WordsInRepetitions+AnalysisData.WordsIn100Matches+"
    "AnalysisData.WordsIn95Matches+AnalysisData.WordsIn85Matches+AnalysisData.WordsIn75Matches+"
    "AnalysisData.WordsIn50Matches+AnalysisData.WordsInNoMatches as WordCount,";
inline constexpr std::string_view kPercentCount =
    "  AnalysisData.PercentInCarrex+AnalysisData.PercentInRepetitions+AnalysisData.PercentIn100Matches+"
    "AnalysisData.PercentIn95Matches+AnalysisData.PercentIn85Matches+AnalysisData.PercentIn75Matches+"
    "AnalysisData.PercentIn50Matches+AnalysisData.PercentInNoMatches as PercentCount,";
inline constexpr std::string_view kPlaceableCount =
    "  AnalysisData.PlaceablesInCarrex+AnalysisData.PlaceablesInRepetitions+AnalysisData.PlaceablesIn100Matches+"
    "AnalysisData.PlaceablesIn95Matches+AnalysisData.PlaceablesIn85Matches+AnalysisData.PlaceablesIn75Matches+"
    "AnalysisData.PlaceablesIn50Matches+AnalysisData.PlaceablesInNoMatches as PlaceableCount ";

// The four pieces joined in their order.
std::string_view BandTotals();

}  // namespace reports::shared
