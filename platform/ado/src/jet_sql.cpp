/*
 * Adapts Jet statements token by token. RewriteJetTokens edits a token list in place, turning
 * Boolean words into numbers and refusing an empty IN list. ParameterizeValues builds a new text
 * with "?" for compared values and collects those values in the same order; ParameterPlaces judges
 * the position, ParameterValue the token itself, and both must agree. Rewriting first lets a
 * Boolean become a parameter too: "IsActive=True" turns into "IsActive=-1", then into "IsActive=?"
 * with the value -1. TableQualifiers changes nothing and only reports names.
 */
#include "jet_sql.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "ado/ado.h"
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
  // The test comes before the decrement, so i = 0 ends the loop at once instead of wrapping the
  // unsigned index.
  for (std::size_t j = i; j-- > 0;) {
    if (tokens[j].kind != SqlToken::kSpace) return j;
  }
  return std::nullopt;
}

// Takes the optional result of NextSolid or PreviousSolid as it is: no neighbour counts as no
// match, so callers may dereference the index once this has returned true.
bool IsSymbol(const std::vector<SqlToken>& tokens, std::optional<std::size_t> i, char symbol) {
  return i && tokens[*i].kind == SqlToken::kSymbol && tokens[*i].text.size() == 1 && tokens[*i].text[0] == symbol;
}

}  // namespace

void RewriteJetTokens(std::vector<SqlToken>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    SqlToken& t = tokens[i];
    if (t.kind != SqlToken::kWord) continue;
    const auto previous = PreviousSolid(tokens, i);
    const auto next = NextSolid(tokens, i);
    // A name next to a dot, as in "T.True", is a table or column and must not turn into a number.
    const bool qualified = IsSymbol(tokens, previous, '.') || IsSymbol(tokens, next, '.');
    if (!qualified && EqualsIgnoreCase(t.text, "true")) {
      t = {SqlToken::kNumber, "-1"};
    } else if (!qualified && EqualsIgnoreCase(t.text, "false")) {
      t = {SqlToken::kNumber, "0"};
    } else if (EqualsIgnoreCase(t.text, "in") && IsSymbol(tokens, next, '(') &&
               IsSymbol(tokens, NextSolid(tokens, *next), ')')) {
      throw Error("Syntax error in query expression: the list after IN is empty.");
    }
  }
}

std::string RewriteJetSql(std::string_view sql) {
  auto tokens = TokenizeSql(sql);
  RewriteJetTokens(tokens);
  return JoinTokens(tokens);
}

bool IsValueLiteral(const SqlToken& t) {
  return t.kind == SqlToken::kNumber ||
         (t.kind == SqlToken::kString && t.text.size() >= 2 && t.text.front() == '\'' && t.text.back() == '\'');
}

// An empty result makes ParameterizeValues leave the token in the text as written.
std::optional<common::Value> ParameterValue(const SqlToken& t) {
  if (!IsValueLiteral(t)) return std::nullopt;
  if (t.kind == SqlToken::kString) {
    std::string text;
    // The bounds leave out the outer quotes, and a doubled quote inside yields one: 'it''s'
    // becomes it's.
    for (std::size_t i = 1; i + 1 < t.text.size(); ++i) {
      text += t.text[i];
      if (t.text[i] == '\'') ++i;  // the second of a doubled quote
    }
    return common::Value(std::move(text));
  }
  const std::string digits(t.text);
  char* end = nullptr;
  // Without a point or exponent the value stays an integer: 1031 is bound as an integer, 1.5 and
  // 1E3 as doubles.
  if (digits.find_first_of(".eE") == std::string::npos) {
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // reject a good number. 9223372036854775808 is one too large and stays literal.
    errno = 0;
    const long long n = std::strtoll(digits.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return common::Value(static_cast<std::int64_t>(n));
  }
  const double d = std::strtod(digits.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return common::Value(d);
}

ParameterizedSql ParameterizeValues(std::string_view sql) { return ParameterizeValues(TokenizeSql(sql)); }

std::vector<bool> ParameterPlaces(const std::vector<SqlToken>& tokens) {
  std::vector<bool> places(tokens.size(), false);
  // A stack, because brackets nest: in "IN (1, f(2))" the inner bracket pushes false, so 1 is a
  // list item and 2 is not.
  std::vector<bool> in_list;  // per open bracket: whether it opens an IN list
  bool after_in = false;
  std::optional<std::size_t> previous;  // the last token that is not blank
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& t = tokens[i];
    if (t.kind == SqlToken::kSpace) continue;
    const bool after_comparison = IsSymbol(tokens, previous, '=') || IsSymbol(tokens, previous, '<') ||
                                  IsSymbol(tokens, previous, '>');
    const bool in_list_item = !in_list.empty() && in_list.back() &&
                              (IsSymbol(tokens, previous, '(') || IsSymbol(tokens, previous, ','));
    // Decided before the stack changes, so a bracket is itself judged by the list around it.
    places[i] = after_comparison || in_list_item;
    if (IsSymbol(tokens, i, '(')) in_list.push_back(after_in);
    if (IsSymbol(tokens, i, ')') && !in_list.empty()) in_list.pop_back();
    // Holds for the next solid token only, so just a bracket directly after IN opens a list.
    after_in = t.kind == SqlToken::kWord && EqualsIgnoreCase(t.text, "in");
    previous = i;
  }
  return places;
}

ParameterizedSql ParameterizeValues(const std::vector<SqlToken>& tokens) {
  ParameterizedSql out;
  const std::vector<bool> places = ParameterPlaces(tokens);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // A marked place may also hold a column name or a bracket; ParameterValue turns those down and
    // they are copied unchanged.
    const auto value = places[i] ? ParameterValue(tokens[i]) : std::nullopt;
    if (value) {
      out.text += '?';
      out.values.push_back(*value);
    } else {
      out.text += tokens[i].text;
    }
  }
  return out;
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
    // After a dot the word is a column that happens to share a table's name.
    if (!table || IsSymbol(tokens, PreviousSolid(tokens, i), '.')) continue;
    const std::string key = ToLowerAscii(*table);
    // The first spelling met is kept, even from a qualifier ahead of the FROM clause.
    spelling.try_emplace(key, name);

    auto next = NextSolid(tokens, i);
    if (IsSymbol(tokens, next, '.')) continue;  // a qualifier, not the table in the FROM clause
    if (next && tokens[*next].kind == SqlToken::kWord && EqualsIgnoreCase(tokens[*next].text, "as")) {
      next = NextSolid(tokens, *next);
    } else if (next && tokens[*next].kind == SqlToken::kWord && IsNotAnAlias(tokens[*next].text)) {
      // In "File INNER JOIN" the next word belongs to the join, so the table keeps its spelling.
      continue;
    }
    if (next && (tokens[*next].kind == SqlToken::kWord || tokens[*next].kind == SqlToken::kQuotedName)) {
      alias.try_emplace(key, TokenName(tokens[*next]));
    }
  }
  // Aliases are applied last because the table may be mentioned before its alias appears: "FROM
  // File AS f" gives "file" the name "f".
  for (auto& [key, name] : alias) spelling[key] = name;
  return spelling;
}

}  // namespace ado::detail
