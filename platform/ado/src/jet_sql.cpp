#include "jet_sql.h"

#include <array>
#include <optional>

#include "ado/ado.h"
#include "right_join.h"
#include "sql_tokens.h"
#include "text_util.h"

namespace ado::detail {
namespace {

// Words that may follow a table name without being its alias.
constexpr std::array<std::string_view, 40> kNotAnAlias = {
    "on",     "inner",  "left",   "right",  "full",  "outer",  "cross",  "natural", "join",   "where",
    "group",  "order",  "having", "union",  "limit", "and",    "or",     "not",     "in",     "is",
    "like",   "between", "set",   "select", "from",  "by",     "asc",    "desc",    "distinct", "top",
    "into",   "values", "exists", "using",  "except", "intersect", "null", "offset", "window", "with"};

bool IsNotAnAlias(std::string_view word) {
  const std::string lower = ToLowerAscii(word);
  for (auto w : kNotAnAlias) {
    if (lower == w) return true;
  }
  return false;
}

// Index of the next token after `i` that is not blank, if any.
std::optional<std::size_t> NextSolid(const std::vector<SqlToken>& tokens, std::size_t i) {
  for (std::size_t j = i + 1; j < tokens.size(); ++j) {
    if (tokens[j].kind != SqlToken::kSpace) return j;
  }
  return std::nullopt;
}

std::optional<std::size_t> PreviousSolid(const std::vector<SqlToken>& tokens, std::size_t i) {
  for (std::size_t j = i; j-- > 0;) {
    if (tokens[j].kind != SqlToken::kSpace) return j;
  }
  return std::nullopt;
}

bool IsSymbol(const std::vector<SqlToken>& tokens, std::optional<std::size_t> i, char symbol) {
  return i && tokens[*i].kind == SqlToken::kSymbol && tokens[*i].text.size() == 1 && tokens[*i].text[0] == symbol;
}

}  // namespace

std::string RewriteJetSql(std::string_view sql) {
  const auto tokens = TokenizeSql(sql);
  std::string out;
  out.reserve(sql.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& t = tokens[i];
    if (t.kind == SqlToken::kWord) {
      const auto previous = PreviousSolid(tokens, i);
      const auto next = NextSolid(tokens, i);
      const bool qualified = IsSymbol(tokens, previous, '.') || IsSymbol(tokens, next, '.');
      if (!qualified && EqualsIgnoreCase(t.text, "true")) {
        out += "-1";
        continue;
      }
      if (!qualified && EqualsIgnoreCase(t.text, "false")) {
        out += "0";
        continue;
      }
      if (EqualsIgnoreCase(t.text, "in") && IsSymbol(tokens, next, '(') && IsSymbol(tokens, NextSolid(tokens, *next), ')')) {
        throw Error("Syntax error in query expression: the list after IN is empty.");
      }
    }
    out += t.text;
  }
  return RewriteRightJoins(std::move(out));
}

std::unordered_map<std::string, std::string> TableQualifiers(std::string_view sql,
                                                             const std::vector<std::string>& tables) {
  const auto tokens = TokenizeSql(sql);
  std::unordered_map<std::string, std::string> spelling, alias;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& t = tokens[i];
    if (t.kind != SqlToken::kWord && t.kind != SqlToken::kQuotedName) continue;
    const std::string_view name = TokenName(t);
    const std::string* table = nullptr;
    for (const auto& candidate : tables) {
      if (EqualsIgnoreCase(candidate, name)) table = &candidate;
    }
    if (!table || IsSymbol(tokens, PreviousSolid(tokens, i), '.')) continue;
    const std::string key = ToLowerAscii(*table);
    spelling.try_emplace(key, name);

    auto next = NextSolid(tokens, i);
    if (IsSymbol(tokens, next, '.')) continue;  // a qualifier, not the table in the FROM clause
    if (next && tokens[*next].kind == SqlToken::kWord && EqualsIgnoreCase(tokens[*next].text, "as")) {
      next = NextSolid(tokens, *next);
    } else if (next && tokens[*next].kind == SqlToken::kWord && IsNotAnAlias(tokens[*next].text)) {
      continue;
    }
    if (next && (tokens[*next].kind == SqlToken::kWord || tokens[*next].kind == SqlToken::kQuotedName)) {
      alias.try_emplace(key, TokenName(tokens[*next]));
    }
  }
  for (auto& [key, name] : alias) spelling[key] = name;
  return spelling;
}

}  // namespace ado::detail
