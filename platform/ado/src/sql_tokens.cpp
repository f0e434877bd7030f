/*
 * Cuts a statement into tokens that lie end to end and cover every byte, spaces included, so
 * joining them untouched gives the statement back. The first character picks a token's kind and
 * how far it runs; what fits no other kind becomes a symbol of one character. The tokens are
 * views, so the statement's text must outlive them.
 */
#include "sql_tokens.h"

namespace ado::detail {
namespace {

// Bytes from 0x80 up count as letters, so a name in UTF-8 stays in one word.
bool IsWordStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool IsWordChar(unsigned char c) { return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The end of a run quoted by `close`, where a doubled `close` stands for itself.
std::size_t QuotedEnd(std::string_view sql, std::size_t pos, char close) {
  // For 'it''s' from position 0, the quote at 3 is followed by another, both are stepped over, and
  // the end is 7. A doubled ']' does not count: [a]] ends at 3.
  for (std::size_t i = pos + 1; i < sql.size(); ++i) {
    if (sql[i] != close) continue;
    if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
      ++i;
      continue;
    }
    return i + 1;
  }
  return sql.size();  // unterminated: the engine reports it
}

}  // namespace

std::vector<SqlToken> TokenizeSql(std::string_view sql) {
  std::vector<SqlToken> tokens;
  tokens.reserve(sql.size() / 4 + 1);  // about as many as statements have
  std::size_t pos = 0;
  while (pos < sql.size()) {
    const auto c = static_cast<unsigned char>(sql[pos]);
    std::size_t end = pos + 1;
    SqlToken::Kind kind = SqlToken::kSymbol;
    if (IsSpace(c)) {
      kind = SqlToken::kSpace;
      while (end < sql.size() && IsSpace(static_cast<unsigned char>(sql[end]))) ++end;
    } else if (c == '\'' || c == '"') {
      kind = SqlToken::kString;
      end = QuotedEnd(sql, pos, static_cast<char>(c));
    } else if (c == '[') {
      kind = SqlToken::kQuotedName;
      end = QuotedEnd(sql, pos, ']');
    } else if (c == '`') {
      kind = SqlToken::kQuotedName;
      end = QuotedEnd(sql, pos, '`');
    } else if (IsWordStart(c)) {
      kind = SqlToken::kWord;
      while (end < sql.size() && IsWordChar(static_cast<unsigned char>(sql[end]))) ++end;
    } else if (IsDigit(c) || (c == '.' && pos + 1 < sql.size() && IsDigit(static_cast<unsigned char>(sql[pos + 1])))) {
      kind = SqlToken::kNumber;
      while (end < sql.size() && (IsDigit(static_cast<unsigned char>(sql[end])) || sql[end] == '.')) ++end;
      // The exponent is taken only when a digit follows: 2e+5 is one number, while 2e+x gives the
      // number 2, the word e, the symbol + and the word x.
      if (end < sql.size() && (sql[end] == 'e' || sql[end] == 'E')) {
        std::size_t exp = end + 1;
        if (exp < sql.size() && (sql[exp] == '+' || sql[exp] == '-')) ++exp;
        if (exp < sql.size() && IsDigit(static_cast<unsigned char>(sql[exp]))) {
          end = exp;
          while (end < sql.size() && IsDigit(static_cast<unsigned char>(sql[end]))) ++end;
        }
      }
    }
    tokens.push_back({kind, sql.substr(pos, end - pos)});
    pos = end;
  }
  return tokens;
}

std::string JoinTokens(const std::vector<SqlToken>& tokens) {
  std::size_t size = 0;
  for (const auto& t : tokens) size += t.text.size();
  std::string out;
  out.reserve(size);
  for (const auto& t : tokens) out += t.text;
  return out;
}

std::string_view TokenName(const SqlToken& token) {
  // A lone opening mark at the end of the text has no inside to take and is returned as it is.
  if (token.kind == SqlToken::kQuotedName && token.text.size() >= 2) return token.text.substr(1, token.text.size() - 2);
  return token.text;
}

}  // namespace ado::detail
