#pragma once
// Splits description text into statements of words: quoted or bare words, `NAME=VALUE`
// pairs, `#` comments, and a lone `\` at the end of a line to continue on the next one.
#include <string>
#include <string_view>
#include <vector>

namespace mkmdb {

struct Word {
  std::string name;   // the NAME of NAME=VALUE; empty otherwise
  std::string text;   // the value, quotes removed and doubled quotes undone
  bool quoted = false;
  int line = 0;
};

struct Statement {
  std::vector<Word> words;  // never empty
  int line = 0;             // the line of the first word
};

// A fault in the text itself (an unclosed quote, ...), at a line of the text.
struct LexError {
  int line;
  std::string message;
};

class DescriptionLexer {
 public:
  explicit DescriptionLexer(std::string_view text);

  // The next statement; false at the end of the text. Throws LexError.
  bool Next(Statement& statement);

 private:
  bool NextLine(std::string_view& line);
  void SplitLine(std::string_view line, std::vector<Word>& words);

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_number_ = 0;
};

// True for a name of a table or column: ASCII letters, digits and '_', not starting with a
// digit, 1 to 64 characters.
bool IsValidName(std::string_view name);

}  // namespace mkmdb
