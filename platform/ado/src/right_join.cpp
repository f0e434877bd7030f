/*
 * Turns RIGHT JOINs into LEFT JOINs by cutting the statement's text at token boundaries and
 * putting the pieces back in another order. RewriteFirst finds one join it can handle and returns
 * the whole new statement; RewriteRightJoins tokenizes that again and repeats until nothing
 * matches. The small helpers step over space tokens, so spacing between words does not matter.
 */
#include "right_join.h"

#include <array>
#include <optional>
#include <vector>

#include "sql_tokens.h"
#include "text_util.h"

namespace ado::detail {
namespace {

using Tokens = std::vector<SqlToken>;

// Words that end the condition of a join at the bracket depth where it began.
constexpr std::array<std::string_view, 11> kConditionEnd = {
    "where", "group", "order", "having", "union", "inner", "left", "right", "join", "full", "cross"};

bool IsWord(const Tokens& tokens, std::size_t i, std::string_view word) {
  return tokens[i].kind == SqlToken::kWord && EqualsIgnoreCase(tokens[i].text, word);
}

bool IsSymbol(const Tokens& tokens, std::size_t i, char symbol) {
  return tokens[i].kind == SqlToken::kSymbol && tokens[i].text.size() == 1 && tokens[i].text[0] == symbol;
}

bool IsName(const Tokens& tokens, std::size_t i) {
  return tokens[i].kind == SqlToken::kWord || tokens[i].kind == SqlToken::kQuotedName;
}

std::optional<std::size_t> NextSolid(const Tokens& tokens, std::size_t i) {
  for (std::size_t j = i + 1; j < tokens.size(); ++j)
    if (tokens[j].kind != SqlToken::kSpace) return j;
  return std::nullopt;
}

std::optional<std::size_t> PreviousSolid(const Tokens& tokens, std::size_t i) {
  // The test comes before the decrement, so the walk starts at i - 1 and i = 0 gives nothing
  // without wrapping around.
  for (std::size_t j = i; j-- > 0;)
    if (tokens[j].kind != SqlToken::kSpace) return j;
  return std::nullopt;
}

// The bracket that closes the one at `open`.
std::optional<std::size_t> ClosingBracket(const Tokens& tokens, std::size_t open) {
  int depth = 0;
  for (std::size_t j = open; j < tokens.size(); ++j) {
    if (IsSymbol(tokens, j, '(')) ++depth;
    if (IsSymbol(tokens, j, ')') && --depth == 0) return j;
  }
  return std::nullopt;
}

// The last solid token of the condition that starts at `first`.
std::optional<std::size_t> ConditionEnd(const Tokens& tokens, std::size_t first) {
  int depth = 0;
  std::optional<std::size_t> last;
  for (std::size_t j = first; j < tokens.size(); ++j) {
    if (tokens[j].kind == SqlToken::kSpace) continue;
    if (IsSymbol(tokens, j, '(')) ++depth;
    // A closing bracket at depth 0 belongs to a bracket opened before the condition, so it ends
    // the condition and stays out of it. In "(A RIGHT JOIN B ON (A.x = B.x))" the first ")" brings
    // the depth from 1 to 0 and the second one stops the loop.
    if (IsSymbol(tokens, j, ')') && depth-- == 0) break;
    // Inside brackets these words do not end the condition, so a subquery there keeps its own
    // WHERE.
    if (depth == 0 && tokens[j].kind == SqlToken::kWord) {
      bool ends = false;
      for (std::string_view word : kConditionEnd) ends = ends || IsWord(tokens, j, word);
      if (ends) break;
    }
    last = j;
  }
  return last;
}

struct Span {
  std::size_t first, last;  // token indexes, both included
};

// The rewritten statement at the first RIGHT JOIN that has the form handled here.
std::optional<std::string> RewriteFirst(const std::string& sql, const Tokens& tokens) {
  // Token texts must be views into this very `sql`, since their positions come from subtracting
  // pointers.
  auto offset = [&](std::size_t i) { return static_cast<std::size_t>(tokens[i].text.data() - sql.data()); };
  auto text = [&](Span s) {
    const std::size_t begin = offset(s.first);
    return sql.substr(begin, offset(s.last) + tokens[s.last].text.size() - begin);
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!IsWord(tokens, i, "right")) continue;
    auto join = NextSolid(tokens, i);
    if (join && IsWord(tokens, *join, "outer")) join = NextSolid(tokens, *join);
    // Also passes over other uses of the word, such as a call of Right(...).
    if (!join || !IsWord(tokens, *join, "join")) continue;

    const auto left = PreviousSolid(tokens, i);
    if (!left || !IsName(tokens, *left)) continue;
    const auto before_left = PreviousSolid(tokens, *left);
    if (!before_left || !(IsWord(tokens, *before_left, "from") || IsWord(tokens, *before_left, "join") ||
                          IsSymbol(tokens, *before_left, '(')))
      continue;  // an alias or an expression on the left

    const auto operand_first = NextSolid(tokens, *join);
    if (!operand_first) continue;
    std::optional<std::size_t> operand_last;
    if (IsSymbol(tokens, *operand_first, '(')) {
      operand_last = ClosingBracket(tokens, *operand_first);
    } else if (IsName(tokens, *operand_first)) {
      operand_last = operand_first;
    }
    if (!operand_last) continue;
    const auto on = NextSolid(tokens, *operand_last);
    // An operand followed by an alias fails here, as the next token is then not ON, and the join
    // is left as it is.
    if (!on || !IsWord(tokens, *on, "on")) continue;
    const auto condition_first = NextSolid(tokens, *on);
    if (!condition_first) continue;
    const auto condition_last = ConditionEnd(tokens, *condition_first);
    if (!condition_last) continue;

    const std::size_t end = offset(*condition_last) + tokens[*condition_last].text.size();
    // "FROM A RIGHT JOIN B ON A.x = B.x WHERE A.y = 1" becomes "FROM B LEFT JOIN A ON A.x = B.x
    // WHERE A.y = 1": the text before A and from the end of the condition on is copied unchanged.
    // A RIGHT JOIN inside a bracketed operand moves along with it and is found by a later pass.
    return sql.substr(0, offset(*left)) + text({*operand_first, *operand_last}) + " LEFT JOIN " +
           text({*left, *left}) + " ON " + text({*condition_first, *condition_last}) + sql.substr(end);
  }
  return std::nullopt;
}

}  // namespace

std::string RewriteRightJoins(std::string sql) {
  // Each pass removes one RIGHT JOIN; the bound only guards against a form that reappears.
  for (int pass = 0; pass < 64; ++pass) {
    // Tokenized anew in each pass, because the old tokens point into the text being replaced.
    std::optional<std::string> rewritten = RewriteFirst(sql, TokenizeSql(sql));
    if (!rewritten) break;
    sql = std::move(*rewritten);
  }
  return sql;
}

}  // namespace ado::detail
