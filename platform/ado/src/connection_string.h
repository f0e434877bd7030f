#pragma once
// The OLE DB connection-string syntax: ';'-separated key=value pairs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado::detail {

class ConnectionProperties {
 public:
  // Throws Error when the text breaks the syntax (an unterminated quote, text after a closing
  // quote, a pair without '=').
  static ConnectionProperties Parse(std::string_view text);

  // The value of `key` (letter case ignored); the last one wins when a key repeats.
  std::optional<std::string> Find(std::string_view key) const;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;  // key in lower case, value
};

}  // namespace ado::detail
