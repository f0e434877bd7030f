/*
 * Turns a statement into a key with marks in place of its values, finds the pieces its form was
 * rewritten into, and spells the output from them with this statement's own values. The rewriting
 * runs only when the key is not held. The pieces own their text and refer to the statement's
 * values by index, so a form outlives the statement it was made from.
 */
#include "statement_forms.h"

#include <algorithm>
#include <functional>

#include "jet_joins.h"

namespace ado::detail {
namespace {

// Marks a value taken out of the form; the same byte in the statement is written twice.
constexpr char kMark = '\x01';

}  // namespace

StatementForms::Form StatementForms::Rewrite(std::string_view sql, const std::vector<SqlToken>& tokens,
                                             const std::vector<std::string_view>& literals) {
  auto rewritten = tokens;
  RewriteJetTokens(rewritten);
  const auto joined = RightJoinsAsLeftJoins(rewritten);
  const auto places = ParameterPlaces(joined);
  // Tokens may point into other buffers than the statement, where plain < on pointers has no
  // specified order; std::less has one.
  const std::less<const char*> before;
  Form form;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    const SqlToken& t = joined[i];
    const char* at = t.text.data();
    // A value of the statement itself, wherever the rewriting moved it to.
    if (IsValueLiteral(t) && !before(at, sql.data()) && before(at, sql.data() + sql.size())) {
      // The values were collected in statement order, so their addresses ascend, and the address
      // gives a token's index even when the rewriting has moved it.
      const auto it = std::lower_bound(literals.begin(), literals.end(), at,
                                       [&](std::string_view l, const char* p) { return before(l.data(), p); });
      Piece piece;
      piece.kind = Piece::kLiteral;
      piece.literal_kind = t.kind;
      piece.literal = static_cast<std::size_t>(it - literals.begin());
      piece.parameter_place = places[i];
      form.push_back(std::move(piece));
      continue;
    }
    if (places[i]) {
      if (auto value = ParameterValue(t)) {  // true / false as the rewriting wrote them
        Piece piece;
        piece.kind = Piece::kValue;
        piece.value = std::move(*value);
        form.push_back(std::move(piece));
        continue;
      }
    }
    if (form.empty() || form.back().kind != Piece::kText) form.emplace_back();
    form.back().text += t.text;
  }
  return form;
}

ParameterizedSql StatementForms::Parameterized(std::string_view sql) {
  const auto tokens = TokenizeSql(sql);
  std::string key;
  key.reserve(sql.size());
  std::vector<std::string_view> literals;
  for (const SqlToken& t : tokens) {
    if (IsValueLiteral(t)) {
      literals.push_back(t.text);
      // WHERE a = 5 AND b = 'x' gets a mark with n, then a mark with s; the letter keeps a number
      // and a text in the same place in separate forms.
      key += kMark;
      key += t.kind == SqlToken::kNumber ? 'n' : 's';
      continue;
    }
    if (t.text.find(kMark) == std::string_view::npos) {
      key += t.text;
      continue;
    }
    for (const char c : t.text) {
      key += c;
      if (c == kMark) key += kMark;
    }
  }
  auto found = forms_.find(key);
  if (found == forms_.end()) {
    // The rewriting comes before any change to the map, so if it throws, the forms held stay as
    // they were.
    Form form = Rewrite(sql, tokens, literals);
    if (forms_.size() >= kLimit) forms_.clear();
    found = forms_.emplace(std::move(key), std::move(form)).first;
  }

  ParameterizedSql out;
  out.text.reserve(sql.size());
  for (const Piece& piece : found->second) {
    switch (piece.kind) {
      case Piece::kText: out.text += piece.text; break;
      case Piece::kValue:
        out.text += '?';
        out.values.push_back(piece.value);
        break;
      case Piece::kLiteral: {
        const SqlToken literal{piece.literal_kind, literals[piece.literal]};
        // Decided anew for each statement: a value that gives no parameter is written out as its
        // own text.
        auto value = piece.parameter_place ? ParameterValue(literal) : std::nullopt;
        if (value) {
          out.text += '?';
          out.values.push_back(std::move(*value));
        } else {
          out.text += literal.text;
        }
        break;
      }
    }
  }
  return out;
}

}  // namespace ado::detail
