#pragma once
// The row statements of the RFQ figure layouts. Each row carries the eight word bands and
// `WordCount`, the sum of the six match bands (100% to No match; Repetitions and Carrexed stay
// out of it). An owner without an analysis record still yields a row, with Null figures.
#include <string>
#include <string_view>

namespace reports::rfq {

// Every target language, or (`id_list` given, language level) the selected ones, by name.
std::string LanguageRows();
std::string LanguageRows(std::string_view id_list);

// The active language components of one target language, in database order. `lang_id` is the
// language ID as text; a text that is not a whole number throws.
std::string ComponentRowsOfLanguage(std::string_view lang_id);
// Those of them whose component is selected (`id_list`, component level).
std::string SelectedComponentRows(std::string_view lang_id, std::string_view id_list);

// One row: the sums of the figures that the blocks of `SelectedComponentRows` print (rows
// without No-match words print no figures and are left out), named Tot<column>. Null sums
// when no block prints figures.
std::string SelectedComponentTotals(std::string_view lang_id, std::string_view id_list);

}  // namespace reports::rfq
