#pragma once
// The one rule by which values enter SQL text: language IDs as numbers, text keys as literals.
#include <string>
#include <string_view>

namespace service {

// A language ID as plain decimal digits (with '-' when negative); blanks around it are ignored.
// Throws std::runtime_error when the text is not a whole number ("10x3", "").
std::string SpliceLanguageId(std::string_view text);

// A text key as an SQL string literal: 'O''Neil'.
std::string SpliceTextLiteral(std::string_view text);

// The text with each single quote doubled, for statements whose fixed pieces carry the quotes.
std::string DoubleQuotes(std::string_view text);

}  // namespace service
