#pragma once
// The readable source of a string table: UTF-8 text, one string per line,
//
//   # a comment
//   5821 "RFQ for Project "
//
// the number, blanks, then the text between the first and the last double quote of the line
// (so blanks at either end of a text stay visible and survive editors). Blank lines and lines
// starting with '#' are ignored.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lngc {

class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Number -> UTF-8 text; throws SourceError naming `source_name`, the line and the fault.
std::map<std::int32_t, std::string> ParseStringSource(std::string_view utf8, std::string_view source_name);
std::map<std::int32_t, std::string> ReadStringSource(const std::string& path);

}  // namespace lngc
