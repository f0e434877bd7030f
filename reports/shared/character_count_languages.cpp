/*
 * Looks the ID up in a fixed list of nine texts, so an empty or unlisted ID yields false.
 */
#include "character_count_languages.h"

#include <algorithm>
#include <array>

namespace reports::shared {

bool CharacterCountLanguages(std::string_view source_language_id) {
  static constexpr std::array<std::string_view, 9> kMembers = {
      "2052", "1028", "3076", "4100", "1041", "1042", "2066", "1054", "1066"};
  return std::find(kMembers.begin(), kMembers.end(), source_language_id) != kMembers.end();
}

}  // namespace reports::shared
