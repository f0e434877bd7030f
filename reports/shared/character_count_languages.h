#pragma once
// Source languages whose word figures are counted in characters (Chinese, Japanese, Korean,
// Thai, Vietnamese): their band tables title the word column "Chars" and drop the
// characters-per-word row.
#include <string_view>

namespace reports::shared {

// `source_language_id` is compared as exact text, the way the request state holds it: "1041 "
// or "01041" is not a member.
bool CharacterCountLanguages(std::string_view source_language_id);

}  // namespace reports::shared
