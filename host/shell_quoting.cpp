/*
 * Passes plain text through and single-quotes the rest: "a b" becomes 'a b', and an empty text
 * becomes '' instead of vanishing from the command.
 */
#include "shell_quoting.h"

#include <algorithm>

namespace host {
namespace {

bool IsLiteral(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_./-+,:@%=").find(ch) != std::string_view::npos || c >= 0x80;
}

}  // namespace

std::string ShellQuoted(std::string_view text) {
  if (!text.empty() && std::all_of(text.begin(), text.end(), IsLiteral)) return std::string(text);
  std::string quoted = "'";
  for (const char ch : text) {
    if (ch == '\'') {
      // A backslash doesn't escape inside single quotes, so the quotes are closed, an escaped
      // quote is added and they are opened again.
      quoted += "'\\''";
    } else {
      quoted += ch;
    }
  }
  return quoted + "'";
}

}  // namespace host
