/*
 * Rewrites a SELECT that uses RIGHT JOIN into one that uses LEFT JOIN with the operands swapped.
 * RightJoinsAsLeftJoins finds the FROM clause among the tokens, JoinParser builds a tree of Nodes
 * from its solid tokens, and Emit writes the tree back between the untouched parts of the
 * statement. Nodes hold index spans, not text, so the token vector must stay unchanged until Emit
 * is done. A clause the parser cannot read leaves the statement as it was.
 */
#include "jet_joins.h"

#include <memory>
#include <optional>
#include <vector>

#include "sql_tokens.h"
#include "text_util.h"

namespace ado::detail {
namespace {

bool IsWord(const SqlToken& t, std::string_view word) {
  return t.kind == SqlToken::kWord && EqualsIgnoreCase(t.text, word);
}
bool IsSymbol(const SqlToken& t, char c) { return t.kind == SqlToken::kSymbol && t.text.size() == 1 && t.text[0] == c; }

// Where the FROM clause ends at the top level.
bool EndsFromClause(const SqlToken& t) {
  return IsWord(t, "where") || IsWord(t, "group") || IsWord(t, "order") || IsWord(t, "having") ||
         IsWord(t, "union") || IsSymbol(t, ';');
}

// A span of the statement's tokens, blanks inside it included.
struct Span {
  // Half-open: `end` is one past the last token.
  std::size_t begin = 0, end = 0;
};

struct Node {
  enum Kind { kTable, kGroup, kJoin } kind;
  Span text;                   // kTable: the table and its alias; kJoin: the join keywords
  std::unique_ptr<Node> left;  // kGroup: the inner expression; kJoin: the left operand
  std::unique_ptr<Node> right;
  bool right_join = false;
  Span condition;  // kJoin: what follows ON
};

const SqlToken kBlank{SqlToken::kSpace, " "};
const SqlToken kOpen{SqlToken::kSymbol, "("};
const SqlToken kClose{SqlToken::kSymbol, ")"};
const SqlToken kLeftJoin[] = {{SqlToken::kWord, "LEFT"}, kBlank, {SqlToken::kWord, "JOIN"}};
const SqlToken kOn{SqlToken::kWord, "ON"};

// A recursive-descent reader of Jet's join syntax over the solid tokens of the FROM clause; the
// texts it keeps are spans of the statement, blanks inside them as written.
class JoinParser {
 public:
  JoinParser(const std::vector<SqlToken>& all, std::vector<std::size_t> solid) : all_(all), solid_(std::move(solid)) {
    for (std::size_t i : solid_) t_.push_back(all_[i]);
  }

  // The tokens of solid tokens first to last, with the blanks between them.
  Span Between(std::size_t first, std::size_t last) const { return {solid_[first], solid_[last] + 1}; }

  // Solid tokens left over, such as a comma and a second table, mean the clause was not fully
  // understood, so the result is null.
  std::unique_ptr<Node> ParseAll() {
    auto node = Expression();
    if (!node || pos_ != t_.size()) return nullptr;
    return node;
  }

 private:
  // Joins group to the left: A JOIN B ON x JOIN C ON y becomes a join whose left operand is the
  // join of A and B.
  std::unique_ptr<Node> Expression() {
    auto left = Primary();
    while (left && pos_ < t_.size() && StartsJoin()) {
      auto join = std::make_unique<Node>(Node{Node::kJoin, {}, std::move(left), nullptr, false, {}});
      // StartsJoin has already seen the JOIN ahead, so the loop needs no test for the end of the
      // tokens.
      const std::size_t first = pos_;
      while (!IsWord(t_[pos_], "join")) join->right_join |= IsWord(t_[pos_++], "right");
      join->text = Between(first, pos_++);
      join->right = Primary();
      if (!join->right || pos_ >= t_.size() || !IsWord(t_[pos_], "on")) return nullptr;
      ++pos_;
      if (!Condition(join->condition)) return nullptr;
      left = std::move(join);
    }
    return left;
  }

  // Looks ahead without moving pos_. LEFT or RIGHT counts only when JOIN follows, so a call such
  // as Left(a, 2) inside a condition does not end it.
  bool StartsJoin() const {
    std::size_t i = pos_;
    while (i < t_.size() && (IsWord(t_[i], "inner") || IsWord(t_[i], "left") || IsWord(t_[i], "right") ||
                             IsWord(t_[i], "outer"))) {
      ++i;
    }
    return i < t_.size() && IsWord(t_[i], "join");
  }

  std::unique_ptr<Node> Primary() {
    if (pos_ >= t_.size()) return nullptr;
    if (IsSymbol(t_[pos_], '(')) {
      ++pos_;
      auto inner = Expression();
      if (!inner || pos_ >= t_.size() || !IsSymbol(t_[pos_], ')')) return nullptr;
      ++pos_;
      return std::make_unique<Node>(Node{Node::kGroup, {}, std::move(inner), nullptr, false, {}});
    }
    if (t_[pos_].kind != SqlToken::kWord && t_[pos_].kind != SqlToken::kQuotedName) return nullptr;
    const std::size_t first = pos_++;
    if (pos_ < t_.size() && IsWord(t_[pos_], "as")) ++pos_;
    // A word after the table is its alias unless it is ON or begins a join: `Orders o` is one
    // span, `Orders LEFT JOIN` ends after Orders.
    if (pos_ < t_.size() && (t_[pos_].kind == SqlToken::kWord || t_[pos_].kind == SqlToken::kQuotedName) &&
        !IsWord(t_[pos_], "on") && !StartsJoin()) {
      ++pos_;
    }
    return std::make_unique<Node>(Node{Node::kTable, Between(first, pos_ - 1), nullptr, nullptr, false, {}});
  }

  // The condition runs to the next join, or to the bracket that closes the group it stands in.
  bool Condition(Span& out) {
    const std::size_t first = pos_;
    int depth = 0;
    for (; pos_ < t_.size(); ++pos_) {
      const SqlToken& t = t_[pos_];
      if (IsWord(t, "select")) return false;
      // Tested before the depth changes, so the bracket closing the surrounding group stays unread
      // for Primary to consume.
      if (depth == 0 && (StartsJoin() || IsSymbol(t, ')') || IsSymbol(t, ','))) break;
      if (IsSymbol(t, '(')) ++depth;
      if (IsSymbol(t, ')')) --depth;
    }
    if (depth != 0 || pos_ == first) return false;
    out = Between(first, pos_ - 1);
    return true;
  }

  const std::vector<SqlToken>& all_;
  std::vector<std::size_t> solid_;  // indexes into all_
  // t_[k] is all_[solid_[k]]; pos_ counts in these two vectors, not in all_.
  std::vector<SqlToken> t_;
  std::size_t pos_ = 0;
};

void Emit(const Node& n, const std::vector<SqlToken>& all, std::vector<SqlToken>& out) {
  const auto span = [&](Span s) { out.insert(out.end(), all.begin() + s.begin, all.begin() + s.end); };
  switch (n.kind) {
    case Node::kTable: span(n.text); return;
    case Node::kGroup:
      out.push_back(kOpen);
      Emit(*n.left, all, out);
      out.push_back(kClose);
      return;
    case Node::kJoin:
      if (n.right_join) {
        // `A RIGHT JOIN B ON c` becomes `B LEFT JOIN A ON c`; the condition stays as written,
        // since it does not depend on the order of the operands. The right operand comes from
        // Primary, so it is a table or a group and needs no brackets.
        Emit(*n.right, all, out);
        out.push_back(kBlank);
        out.insert(out.end(), std::begin(kLeftJoin), std::end(kLeftJoin));
        out.push_back(kBlank);
        // A bare join moved to the right side needs brackets: (A JOIN B) RIGHT JOIN C becomes C
        // LEFT JOIN (A JOIN B), and without them C would be joined to A first. A group writes its
        // own.
        if (n.left->kind == Node::kJoin) out.push_back(kOpen);
        Emit(*n.left, all, out);
        if (n.left->kind == Node::kJoin) out.push_back(kClose);
      } else {
        Emit(*n.left, all, out);
        out.push_back(kBlank);
        span(n.text);
        out.push_back(kBlank);
        Emit(*n.right, all, out);
      }
      out.push_back(kBlank);
      out.push_back(kOn);
      out.push_back(kBlank);
      span(n.condition);
      return;
  }
}

}  // namespace

std::vector<SqlToken> RightJoinsAsLeftJoins(const std::vector<SqlToken>& tokens) {
  std::optional<std::size_t> select, from;
  bool right = false;
  int depth = 0;
  std::size_t end = tokens.size();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& t = tokens[i];
    if (IsSymbol(t, '(')) ++depth;
    if (IsSymbol(t, ')')) --depth;
    if (IsWord(t, "select") && (select || depth != 0)) return tokens;  // a subquery or a union
    if (IsWord(t, "select")) select = i;
    if (depth == 0 && IsWord(t, "from") && !from) from = i;
    // The scan stops here, so a SELECT inside the WHERE part is not seen and its text is copied
    // unchanged.
    if (from && depth == 0 && i > *from && EndsFromClause(t)) {
      end = i;
      break;
    }
    // Counted only after FROM, so a Right() call in the select list does not start a rewrite.
    right |= from && IsWord(t, "right");
  }
  if (!select || !from || !right) return tokens;
  for (std::size_t i = *select + 1; i < *from; ++i) {
    // A bare * lists columns in the order of the joined tables, which the swap would change, so
    // the statement is kept; `B.*` is unaffected. The star of Count(*) or of a product also counts
    // as bare here.
    if (IsSymbol(tokens[i], '*')) {
      std::size_t p = i;
      while (p > 0 && tokens[p - 1].kind == SqlToken::kSpace) --p;
      if (p == 0 || !IsSymbol(tokens[p - 1], '.')) return tokens;
    }
  }

  std::vector<std::size_t> clause;
  for (std::size_t i = *from + 1; i < end; ++i) {
    if (tokens[i].kind != SqlToken::kSpace) clause.push_back(i);
  }
  const auto tree = JoinParser(tokens, std::move(clause)).ParseAll();
  if (!tree) return tokens;

  std::vector<SqlToken> out(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(*from) + 1);
  out.push_back(kBlank);
  Emit(*tree, tokens, out);
  // Blanks next to the clause's ends belong to no span, so one is put back to keep the last
  // condition apart from a following WHERE.
  if (end < tokens.size()) out.push_back(kBlank);
  out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(end), tokens.end());
  return out;
}

std::string RightJoinsAsLeftJoins(std::string_view sql) { return JoinTokens(RightJoinsAsLeftJoins(TokenizeSql(sql))); }

}  // namespace ado::detail
