/*
 * Cuts description text into statements, each a list of words with its line numbers. Next pulls
 * lines from NextLine and has SplitLine append their words until a line ends without a
 * continuation mark. The words are copies, but the lexer only views the text, which must outlive
 * it. Faults are thrown as LexError with a line and no file name, which the caller has to add.
 */
#include "description_lexer.h"

namespace mkmdb {
namespace {

// '\r' counts as a blank, so lines ending in CR LF read like those ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 64 || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

DescriptionLexer::DescriptionLexer(std::string_view text) : text_(text) {
  // Drops a UTF-8 byte order mark, which would otherwise stick to the first word.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
}

bool DescriptionLexer::NextLine(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  const std::size_t end = text_.find('\n', pos_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
  line = text_.substr(pos_, stop - pos_);
  // Steps over the line end. After a last line without one, pos_ is size + 1, which the >= test
  // above also takes as the end; "a\nb" and "a\nb\n" both give two lines.
  pos_ = stop + 1;
  ++line_number_;
  return true;
}

bool DescriptionLexer::Next(Statement& statement) {
  statement.words.clear();
  std::string_view line;
  while (NextLine(line)) {
    // Set again for each line until a word is found, so blank and comment lines before a statement
    // do not count.
    if (statement.words.empty()) statement.line = line_number_;
    SplitLine(line, statement.words);
    const bool continues = !statement.words.empty() && !statement.words.back().quoted &&
                           statement.words.back().name.empty() && statement.words.back().text == "\\";
    if (continues) {
      statement.words.pop_back();
      continue;
    }
    if (!statement.words.empty()) return true;
  }
  if (!statement.words.empty()) return true;  // a continuation on the last line
  return false;
}

void DescriptionLexer::SplitLine(std::string_view line, std::vector<Word>& words) {
  std::size_t i = 0;
  const auto read_quoted = [&](Word& word) {
    ++i;  // opening quote
    for (;;) {
      if (i >= line.size()) throw LexError{line_number_, "a quoted text is not closed"};
      const char c = line[i++];
      if (c != '"') {
        word.text.push_back(c);
      } else if (i < line.size() && line[i] == '"') {
        // A doubled quote stands for one: "say ""hi""" gives say "hi". A text cannot run over a
        // line end, since only one line is visible here.
        word.text.push_back('"');
        ++i;
      } else {
        break;
      }
    }
    if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
      throw LexError{line_number_, "a blank must follow the closing quote of a text"};
    }
    word.quoted = true;
  };
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Word word;
    word.line = line_number_;
    if (line[i] == '"') {
      read_quoted(word);
      words.push_back(std::move(word));
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != '#' && line[i] != '"') ++i;
    std::string_view bare = line.substr(start, i - start);
    // Only the first '=' divides: a=b=c gives the name a and the value b=c.
    const std::size_t equals = bare.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view name = bare.substr(0, equals);
      if (!IsValidName(name)) {
        throw LexError{line_number_, "'" + std::string(bare) +
                                         "': the part before '=' must be a column name (a text "
                                         "containing '=' is written in quotes)"};
      }
      word.name = std::string(name);
      bare.remove_prefix(equals + 1);
      if (bare.empty()) {
        // For NAME="x y" the bare part stopped at the quote, leaving `NAME=` with nothing behind
        // it; the quoted text is then the value.
        if (i < line.size() && line[i] == '"') {
          read_quoted(word);
          words.push_back(std::move(word));
          continue;
        }
        throw LexError{line_number_, "no value after '" + word.name + "='"};
      }
    }
    if (i < line.size() && line[i] == '"') {
      throw LexError{line_number_, "'" + std::string(line.substr(start, i - start)) +
                                       "\"': a quote inside a bare word (quote the whole text)"};
    }
    word.text = std::string(bare);
    words.push_back(std::move(word));
  }
}

}  // namespace mkmdb
