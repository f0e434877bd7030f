/*
 * Reads a description and passes its content to a DescriptionSink: each table once its columns are
 * complete, each row as it comes, the password at the end. ReadFile and ReadText start the work;
 * ReadSource takes the statements of one source and HandleStatement sends each to its handler,
 * where an include leads back into ReadSource. Tables, the password and the include stack are
 * shared by all nested sources, so a table from an included file can be used afterwards. Faults in
 * the description end as a DescriptionError naming file and line.
 */
#include "description_reader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "mkmdb/mkmdb.h"
#include "utf8.h"

namespace mkmdb {
namespace {

constexpr int kMaxColumns = 255;
// Also the size of a column declared as plain `text`.
constexpr int kMaxTextChars = 255;
constexpr int kMaxPasswordChars = 20;  // 40 bytes of UCS-2 in the header
// Halved because a UCS-2 unit takes two bytes, which leaves 536870911 units.
constexpr std::size_t kMaxMemoChars = 0x3FFFFFFF / 2;

// Folds ASCII letters only and leaves other bytes alone. That is enough for table and column
// names, which IsValidName limits to ASCII.
std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// `folded` must already be in lower case. Quoting turns a keyword into plain text: null is Null,
// "null" is a text of four letters.
bool IsWord(const Word& w, std::string_view folded) {
  return !w.quoted && Fold(w.text) == folded;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // Tested first because on Linux a folder can be opened for reading and fails only when read,
  // which would give a less clear message.
  if (std::filesystem::is_directory(file, ec)) {
    error = "it is a folder";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::error_code(errno, std::generic_category()).message();
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail state of `text`, not the bad state of `in`, so it comes back as an
  // empty string and not as an error.
  text << in.rdbuf();
  if (in.bad()) {
    error = "read error";
    return std::nullopt;
  }
  return std::move(text).str();
}

struct TypeSpec {
  JetType type;
  int max_chars;
};

std::optional<TypeSpec> ParseType(const std::string& word) {
  const std::string t = Fold(word);
  if (t == "long") return TypeSpec{JetType::kLongInteger, 0};
  if (t == "double") return TypeSpec{JetType::kDouble, 0};
  if (t == "memo") return TypeSpec{JetType::kMemo, 0};
  if (t == "yesno") return TypeSpec{JetType::kBoolean, 0};
  if (t == "text") return TypeSpec{JetType::kText, kMaxTextChars};
  // The shortest form that can pass is text(5), 7 characters; text() has 6 and is refused.
  if (t.size() > 6 && t.compare(0, 5, "text(") == 0 && t.back() == ')') {
    int n = 0;
    const char* first = t.data() + 5;
    const char* last = t.data() + t.size() - 1;
    // The digits must fill the brackets: text(40) gives 40, while text(4x) stops before the end
    // and is refused, as are text(0) and text(256). With a blank, as in text (40), the type is two
    // words and HandleColumn refuses the statement.
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || n < 1 || n > kMaxTextChars) return std::nullopt;
    return TypeSpec{JetType::kText, n};
  }
  return std::nullopt;
}

}  // namespace

DescriptionReader::DescriptionReader(DescriptionSink& sink, std::vector<std::filesystem::path> search_dirs)
    : sink_(sink), search_dirs_(std::move(search_dirs)) {}

// Always throws, and the callers rely on it: the code after a check takes the check as passed.
void DescriptionReader::Fail(const Source& source, int line, const std::string& message) const {
  throw DescriptionError(line, source.display_name + ":" + std::to_string(line) + ": " + message);
}

void DescriptionReader::FailValue(const Source& source, const Word& word, const Table& table,
                                  const Column& column, const std::string& what) const {
  // Uses the word's line, not the statement's, so in a row continued over several lines the
  // message points at the value itself.
  Fail(source, word.line, "column " + Quote(column.name) + " of table " + Quote(table.name) + ": " + what);
}

void DescriptionReader::ReadFile(const std::filesystem::path& file) {
  std::string error;
  const auto text = ReadWholeFile(file, error);
  if (!text) throw std::runtime_error("cannot read description " + file.string() + ": " + error);
  files_read_.push_back(file);
  // Kept in canonical form so that HandleInclude recognises the same file under another spelling
  // of its path.
  include_stack_.push_back(std::filesystem::weakly_canonical(file));
  ReadSource(*text, Source{file.string(), file.parent_path()});
  include_stack_.pop_back();
  // Called here and not in ReadSource, which also runs for each included file; the sink must get
  // OnEnd once, after everything.
  Finish();
}

void DescriptionReader::ReadText(std::string_view text, const std::string& display_name,
                                 const std::filesystem::path& base_dir) {
  // Text from memory has no file of its own, so neither files_read_ nor the include stack gets an
  // entry; includes are looked up from base_dir.
  ReadSource(text, Source{display_name, base_dir});
  Finish();
}

void DescriptionReader::Finish() {
  if (password_) {
    sink_.OnEnd(*password_);
  } else {
    sink_.OnEnd(u"");
  }
}

// The source's name is added to lexer faults here. A DescriptionError from a nested include is not
// caught, so it keeps the name and line of the inner file.
void DescriptionReader::ReadSource(std::string_view text, const Source& source) {
  DescriptionLexer lexer(text);
  Statement st;
  try {
    while (lexer.Next(st)) HandleStatement(st, source);
  } catch (const LexError& e) {
    Fail(source, e.line, e.message);
  }
  // A table definition ends with its file.
  if (open_table_) CloseOpenTable();
}

void DescriptionReader::HandleStatement(const Statement& st, const Source& source) {
  const Word& keyword = st.words.front();
  // A quoted first word or a NAME=VALUE one gives an empty key, which matches no keyword and ends
  // as an unknown statement.
  const std::string key = keyword.quoted || !keyword.name.empty() ? std::string() : Fold(keyword.text);
  // Column lines are handled before the table is closed; any other statement closes it. So a row
  // always meets a table the sink already knows, and no column can be added after OnTable.
  if (key == "column") {
    HandleColumn(st, source);
    return;
  }
  if (open_table_) CloseOpenTable();
  if (key == "row") {
    HandleRow(st, source);
  } else if (key == "table") {
    HandleTable(st, source);
  } else if (key == "include") {
    HandleInclude(st, source);
  } else if (key == "password") {
    HandlePassword(st, source);
  } else {
    Fail(source, st.line,
         "unknown statement " + Quote(keyword.text) +
             " (a line starts with password, include, table, column or row)");
  }
}

void DescriptionReader::HandlePassword(const Statement& st, const Source& source) {
  if (st.words.size() != 2 || !st.words[1].name.empty()) {
    Fail(source, st.line, "password takes one value: password \"TEXT\"");
  }
  // Holds across all sources, since password_ is shared; password_place_ tells where the first one
  // stood, perhaps in another file.
  if (password_) Fail(source, st.line, "the password is given twice (first at " + password_place_ + ")");
  const auto text = DecodeUtf8(st.words[1].text);
  if (!text) Fail(source, st.line, "the password is not valid UTF-8");
  // Counted after decoding, in UCS-2 units and not in UTF-8 bytes, so an accented letter of two
  // bytes counts once.
  if (text->size() > kMaxPasswordChars) {
    Fail(source, st.line, "the password has " + std::to_string(text->size()) +
                              " characters; Jet 4 keeps at most " + std::to_string(kMaxPasswordChars));
  }
  if (text->find(u'\0') != std::u16string::npos) Fail(source, st.line, "the password contains a NUL character");
  password_ = *text;
  password_place_ = source.display_name + ":" + std::to_string(st.line);
}

std::filesystem::path DescriptionReader::ResolveInclude(const std::string& name, const Source& source,
                                                        int line) const {
  const std::filesystem::path wanted(name);
  // Returned without looking whether it exists; a missing file is then reported when HandleInclude
  // tries to read it.
  if (wanted.is_absolute()) return wanted;
  std::error_code ec;
  // The including file's folder wins over the search folders, which are tried in their order. For
  // a file named without a folder, source.dir is empty and the path is relative to the working
  // directory.
  const std::filesystem::path local = source.dir / wanted;
  if (std::filesystem::exists(local, ec)) return local;
  for (const auto& dir : search_dirs_) {
    const std::filesystem::path candidate = dir / wanted;
    if (std::filesystem::exists(candidate, ec)) return candidate;
  }
  Fail(source, line, "include file " + Quote(name) + " not found (looked in " +
                         (source.dir.empty() ? std::string(".") : source.dir.string()) +
                         (search_dirs_.empty() ? std::string() : " and " + search_dirs_.front().string()) + ")");
}

void DescriptionReader::HandleInclude(const Statement& st, const Source& source) {
  if (st.words.size() != 2 || !st.words[1].name.empty()) {
    Fail(source, st.line, "include takes one file name: include \"FILE\"");
  }
  const std::filesystem::path file = ResolveInclude(st.words[1].text, source, st.line);
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(file);
  // Only files still being read count. If A includes B and B includes A, the stack holds A and B
  // and the second A is refused. Including a file twice in a row is no cycle: its rows are added
  // again, but a table in it fails as defined twice.
  for (const auto& open : include_stack_) {
    if (open == canonical) Fail(source, st.line, "include cycle: " + file.string() + " is already being read");
  }
  std::string error;
  const auto text = ReadWholeFile(file, error);
  if (!text) Fail(source, st.line, "cannot read include file " + file.string() + ": " + error);
  files_read_.push_back(file);
  include_stack_.push_back(canonical);
  // The open table was closed before this call, so an included file cannot add columns to a table
  // begun outside it.
  ReadSource(*text, Source{file.string(), file.parent_path()});
  include_stack_.pop_back();
}

void DescriptionReader::HandleTable(const Statement& st, const Source& source) {
  if (st.words.size() != 2 || st.words[1].quoted || !st.words[1].name.empty()) {
    Fail(source, st.line, "table takes one name: table NAME");
  }
  const std::string& name = st.words[1].text;
  if (!IsValidName(name)) {
    Fail(source, st.line, "bad table name " + Quote(name) +
                              " (letters, digits and _, not starting with a digit, at most 64)");
  }
  const std::string folded = Fold(name);
  // Compared after folding, so MSysObjects and msysobjects are both refused; the catalogue adds
  // the name MSysObjects itself.
  if (folded.compare(0, 4, "msys") == 0) {
    Fail(source, st.line, "table names starting with MSys are kept for Jet's system tables");
  }
  // Names differing only in case are the same table: Users and USERS clash.
  if (const auto it = table_by_folded_name_.find(folded); it != table_by_folded_name_.end()) {
    Fail(source, st.line, "table " + Quote(name) + " is defined twice (first at " + it->second->file + ":" +
                              std::to_string(it->second->line) + ")");
  }
  // Held by pointer so that its address stays fixed while tables_ grows; open_table_, the name map
  // and the sink's own records point to it.
  auto table = std::make_unique<Table>();
  table->name = name;
  table->line = st.line;
  table->file = source.display_name;
  open_table_ = table.get();
  // Copied because CloseOpenTable is given no source and must still name the right file when the
  // table has no columns.
  open_table_source_ = source;
  table_by_folded_name_.emplace(folded, table.get());
  tables_.push_back(std::move(table));
}

void DescriptionReader::HandleColumn(const Statement& st, const Source& source) {
  if (!open_table_) {
    Fail(source, st.line, "column outside a table definition (column lines follow their table line)");
  }
  if (st.words.size() != 3 || st.words[1].quoted || st.words[2].quoted || !st.words[1].name.empty() ||
      !st.words[2].name.empty()) {
    Fail(source, st.line, "column takes a name and a type: column NAME TYPE");
  }
  const std::string& name = st.words[1].text;
  if (!IsValidName(name)) {
    Fail(source, st.line, "bad column name " + Quote(name) +
                              " (letters, digits and _, not starting with a digit, at most 64)");
  }
  const auto spec = ParseType(st.words[2].text);
  if (!spec) {
    Fail(source, st.line, "unknown column type " + Quote(st.words[2].text) +
                              " (long, double, text, text(1..255), memo, yesno)");
  }
  Table& table = *open_table_;
  const std::string folded = Fold(name);
  if (table.column_by_folded_name.count(folded)) {
    Fail(source, st.line, "column " + Quote(name) + " appears twice in table " + Quote(table.name));
  }
  // Tested before adding, so 255 columns are accepted and the 256th fails.
  if (table.columns.size() >= kMaxColumns) {
    Fail(source, st.line, "table " + Quote(table.name) + " has more than " + std::to_string(kMaxColumns) +
                              " columns");
  }
  // The size before push_back is the new column's index, so these two lines must keep their order;
  // the first column gets 0.
  table.column_by_folded_name.emplace(folded, static_cast<int>(table.columns.size()));
  table.columns.push_back(Column{name, spec->type, spec->max_chars});
}

void DescriptionReader::CloseOpenTable() {
  Table& table = *open_table_;
  // Cleared first, so the table no longer counts as open whether the check below fails or the sink
  // takes it.
  open_table_ = nullptr;
  if (table.columns.empty()) {
    Fail(open_table_source_, table.line, "table " + Quote(table.name) + " has no columns");
  }
  sink_.OnTable(table);
}

FieldValue DescriptionReader::ConvertValue(const Word& word, const Table& table, const Column& column,
                                           const Source& source) const {
  // Throws through FailValue, so a line after a failed check is not reached; this is what makes
  // using `text` and `n` below valid.
  const auto fail = [&](const std::string& what) { FailValue(source, word, table, column, what); };
  const bool is_null = IsWord(word, "null");
  switch (column.type) {
    case JetType::kBoolean: {
      // Refused here because HandleRow fills a Yes/No column that was left out with false, not
      // Null.
      if (is_null) fail("a Yes/No column cannot be Null in Jet (write no)");
      if (IsWord(word, "yes") || IsWord(word, "true")) return true;
      if (IsWord(word, "no") || IsWord(word, "false")) return false;
      FailValue(source, word, table, column, Quote(word.text) + " is not yes, no, true or false");
    }
    case JetType::kLongInteger: {
      if (is_null) return std::monostate{};
      if (word.quoted) fail("a number is written without quotes");
      long long n = 0;
      const char* first = word.text.data();
      const char* last = first + word.text.size();
      // Parsed as a wider type so that the range can be tested: 3000000000 parses but exceeds
      // INT32_MAX, and a number too big even for long long gives result_out_of_range. Both get the
      // range message.
      const auto [end, ec] = std::from_chars(first, last, n);
      if (ec == std::errc::result_out_of_range || (ec == std::errc() && end == last &&
                                                   (n < INT32_MIN || n > INT32_MAX))) {
        fail(Quote(word.text) + " is outside the Long Integer range -2147483648 to 2147483647");
      }
      // The whole word must be used: 12abc stops at the a. A leading plus sign is refused too,
      // since from_chars does not take one.
      if (ec != std::errc() || end != last) fail(Quote(word.text) + " is not a whole number");
      return static_cast<std::int32_t>(n);
    }
    case JetType::kDouble: {
      if (is_null) return std::monostate{};
      if (word.quoted) fail("a number is written without quotes");
      double d = 0;
      const char* first = word.text.data();
      const char* last = first + word.text.size();
      const auto [end, ec] = std::from_chars(first, last, d);
      if (ec == std::errc::result_out_of_range) fail(Quote(word.text) + " is outside the range of a Double");
      // from_chars also reads inf and nan, so finiteness is tested separately.
      if (ec != std::errc() || end != last || !std::isfinite(d)) fail(Quote(word.text) + " is not a number");
      return d;
    }
    case JetType::kText:
    case JetType::kMemo: {
      if (is_null) return std::monostate{};
      auto text = DecodeUtf8(word.text);
      if (!text) fail("the text is not valid UTF-8");
      if (text->find(u'\0') != std::u16string::npos) fail("the text contains a NUL character");
      // The limit counts UCS-2 units of the decoded text, the same measure as max_chars; memo
      // columns are held to kMaxMemoChars alone.
      if (column.type == JetType::kText && text->size() > static_cast<std::size_t>(column.max_chars)) {
        fail("the text has " + std::to_string(text->size()) + " characters, more than the column's " +
             std::to_string(column.max_chars));
      }
      if (text->size() > kMaxMemoChars) fail("the text is longer than Jet allows");
      return std::move(*text);
    }
    // Integer, DateTime and Ole end here; ParseType yields none of them, so a column from a
    // description does not.
    default:
      FailValue(source, word, table, column, "this column type takes no values");
  }
}

void DescriptionReader::HandleRow(const Statement& st, const Source& source) {
  if (st.words.size() < 2 || st.words[1].quoted || !st.words[1].name.empty()) {
    Fail(source, st.line, "row takes a table name and values: row TABLE VALUE ...");
  }
  // Looked up by folded name, so a row may write the table's name in other case than its
  // definition.
  const auto it = table_by_folded_name_.find(Fold(st.words[1].text));
  if (it == table_by_folded_name_.end()) {
    Fail(source, st.line, "unknown table " + Quote(st.words[1].text) + " (define it with a table line first)");
  }
  const Table& table = *it->second;
  const std::size_t n = table.columns.size();
  // Every column starts as Null. row_ and row_given_ are reused for each row, so a sink must not
  // keep a reference to the values after OnRow returns.
  row_.assign(n, FieldValue{});
  row_given_.assign(n, false);
  std::size_t positional = 0;
  bool named_seen = false;
  for (std::size_t w = 2; w < st.words.size(); ++w) {
    const Word& word = st.words[w];
    std::size_t index;
    if (word.name.empty()) {
      // Positions are allowed only before names. For columns a, b and c, `row T 1 c=yes` sets a
      // and c, while `row T c=yes 1` is refused.
      if (named_seen) Fail(source, word.line, "a value by position after a NAME=VALUE one");
      if (positional >= n) {
        Fail(source, word.line, "more values than table " + Quote(table.name) + " has columns (" +
                                    std::to_string(n) + ")");
      }
      index = positional++;
    } else {
      named_seen = true;
      const auto col = table.column_by_folded_name.find(Fold(word.name));
      if (col == table.column_by_folded_name.end()) {
        Fail(source, word.line, "table " + Quote(table.name) + " has no column " + Quote(word.name));
      }
      index = static_cast<std::size_t>(col->second);
      // Needs testing for named values only, as positions count upwards and cannot repeat. `row T
      // 1 a=2` fails here, and so does `row T null a=2`, because row_given_ marks a Null as given.
      if (row_given_[index]) {
        Fail(source, word.line, "column " + Quote(table.columns[index].name) + " is given twice");
      }
    }
    row_given_[index] = true;
    row_[index] = ConvertValue(word, table, table.columns[index], source);
  }
  for (std::size_t i = 0; i < n; ++i) {
    // A Yes/No column cannot be Null, so one left out becomes false; other columns left out stay
    // Null.
    if (!row_given_[i] && table.columns[i].type == JetType::kBoolean) row_[i] = false;
  }
  try {
    // The sink knows no line numbers, so its RowRejected is turned into an error at the line where
    // the row statement starts.
    sink_.OnRow(table, row_);
  } catch (const RowRejected& e) {
    Fail(source, st.line, e.what());
  }
}

}  // namespace mkmdb
