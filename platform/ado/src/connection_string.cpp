/*
 * Splits a connection string into pairs with one position that ReadKey and ReadValue move forward
 * in turn: the key reader stops behind the '=', the value reader behind the ';'. Keys are stored
 * in lower case, which is what lets Find ignore letter case.
 */
#include "connection_string.h"

#include "ado/ado.h"
#include "text_util.h"

namespace ado::detail {
namespace {

[[noreturn]] void Malformed() {
  throw Error("Format of the initialization string is not valid: expected key=value pairs separated by semicolons.");
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a key up to its '='; "==" stands for a '=' inside the key.
std::string ReadKey(std::string_view text, std::size_t& pos) {
  std::string key;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '=') {
      // In "a==b=c" the doubled sign stays in the key, giving the key "a=b" and the value "c".
      if (pos + 1 < text.size() && text[pos + 1] == '=') {
        key += '=';
        pos += 2;
        continue;
      }
      ++pos;
      return ToLowerAscii(Trim(key));
    }
    if (c == ';') Malformed();
    key += c;
    ++pos;
  }
  Malformed();
}

// Reads a value up to the ';' that ends it (or the end of the text).
std::string ReadValue(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
    const char quote = text[pos++];
    std::string value;
    for (;;) {
      if (pos >= text.size()) Malformed();
      const char c = text[pos++];
      if (c != quote) {
        // Inside quotes a doubled quote stands for one, so 'it''s' reads as it's; semicolons and
        // blanks are kept as they are.
        value += c;
      } else if (pos < text.size() && text[pos] == quote) {
        value += quote;
        ++pos;
      } else {
        break;
      }
    }
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos < text.size() && text[pos] != ';') Malformed();
    if (pos < text.size()) ++pos;
    return value;
  }
  // An unquoted value may be empty, and a quote after its first character is plain text.
  const std::size_t end = std::min(text.find(';', pos), text.size());
  std::string value(Trim(text.substr(pos, end - pos)));
  pos = end < text.size() ? end + 1 : end;
  return value;
}

}  // namespace

ConnectionProperties ConnectionProperties::Parse(std::string_view text) {
  ConnectionProperties properties;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Skipping separators here accepts a trailing ';' or two in a row.
    if (IsBlank(text[pos]) || text[pos] == ';') {
      ++pos;
      continue;
    }
    std::string key = ReadKey(text, pos);
    if (key.empty()) Malformed();
    std::string value = ReadValue(text, pos);
    properties.pairs_.emplace_back(std::move(key), std::move(value));
  }
  return properties;
}

std::optional<std::string> ConnectionProperties::Find(std::string_view key) const {
  const std::string wanted = ToLowerAscii(key);
  // Searching from the back makes the last of several equal keys win.
  for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it) {
    if (it->first == wanted) return it->second;
  }
  return std::nullopt;
}

}  // namespace ado::detail
