// The reader of layout files (docs/layout-format.md).
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "reporting/errors.h"
#include "reporting/layout_definition.h"

namespace reporting {
namespace {

// A trailing '\r' goes too, so files with "\r\n" line ends read the same.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Throws a LayoutError that starts with the file and line, as in "a.txt:12: ...". It keeps only a
// view of the file name, so that string must outlive it.
class Fault {
 public:
  Fault(std::string_view file, int line) : file_(file), line_(line) {}
  // Never returns, which is why callers go on to use the checked value without an else.
  [[noreturn]] void operator()(const std::string& message) const {
    throw LayoutError(std::string(file_) + ":" + std::to_string(line_) + ": " + message);
  }

 private:
  std::string_view file_;
  int line_;
};

// A cell or keyword line split into words and quoted texts ("" inside quotes is one quote).
struct Token {
  std::string text;
  // Tells a quoted text from a bare word of the same spelling, and lets an empty quoted text count
  // as a token.
  bool quoted = false;
};

// For example, Name "a ""b""" gives the bare word Name and the quoted text a "b".
std::vector<Token> Tokenize(std::string_view s, const Fault& fault) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t') {
      ++i;
      continue;
    }
    Token token;
    if (s[i] == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        if (s[i] == '"') {
          // A doubled quote has to be looked for first, or its first half would close the text.
          if (i + 1 < s.size() && s[i + 1] == '"') {
            token.text += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        token.text += s[i++];
      }
      if (!closed) fault("a quoted text is not closed");
      if (i < s.size() && s[i] != ' ' && s[i] != '\t') fault("a quoted text runs into other text");
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
        if (s[i] == '"') fault("a quote inside a word");
        token.text += s[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Splits a control row at the bars outside quotes; the leading bar opens the first cell.
std::vector<std::string_view> SplitCells(std::string_view row, const Fault& fault) {
  std::vector<std::string_view> cells;
  // A doubled quote flips this twice and so leaves it unchanged; bars inside a quoted text stay
  // part of the cell.
  bool in_quotes = false;
  std::size_t start = 1;
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '"') in_quotes = !in_quotes;
    if (row[i] == '|' && !in_quotes) {
      cells.push_back(Trim(row.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (in_quotes) fault("a quoted text is not closed");
  // The closing bar is optional: "| A | Label" and "| A | Label |" both give two cells. An empty
  // last cell counts only when a bar closes it.
  std::string_view rest = Trim(row.substr(start));
  if (!rest.empty()) cells.push_back(rest);
  return cells;
}

// Reads into 64 bits and then checks the 32-bit range, so 3000000000 is refused rather than
// wrapped. Negative numbers pass; "12x" fails because the reading must end at the end of the text.
std::int32_t WholeNumber(std::string_view text, const Fault& fault, std::string_view what) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    fault(std::string(what) + " is not a whole number: \"" + std::string(text) + "\"");
  return static_cast<std::int32_t>(value);
}

// Returns nothing instead of faulting, because DesignFont also uses it to tell a size from a font
// face. std::from_chars accepts "inf" and "nan", hence the test for a finite value.
std::optional<float> PointSize(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value) || value <= 0)
    return std::nullopt;
  return value;
}

// Reads an optional face, a size, then any of bold, weight N and charset N. An empty cell gives
// the defaults set here; 10 bold gives Arial at size 10 with weight 700 and charset 0.
Font DesignFont(std::string_view cell, const Fault& fault) {
  Font font;
  font.name = "Arial";
  font.size = 8;
  font.weight = 400;
  font.charset = 1;
  if (cell.empty()) return font;
  std::vector<Token> tokens = Tokenize(cell, fault);
  std::size_t i = 0;
  // A first word that does not read as a size is the face. Quotes force that reading, so "10" 12
  // is a face named 10 at size 12.
  if (i < tokens.size() && (tokens[i].quoted || !PointSize(tokens[i].text))) {
    font.name = tokens[i++].text;
    if (font.name.empty()) fault("the font face is empty");
  }
  if (i >= tokens.size()) fault("the font has no size");
  std::optional<float> size = PointSize(tokens[i].text);
  if (tokens[i].quoted || !size) fault("the font size is not a number: \"" + tokens[i].text + "\"");
  font.size = *size;
  ++i;
  // Kept apart until all words are read, so that an explicit value wins over what bold implies in
  // either order: both bold weight 600 and weight 600 bold end with weight 600.
  std::optional<int> weight, charset;
  for (; i < tokens.size(); ++i) {
    const std::string& word = tokens[i].text;
    if (tokens[i].quoted) fault("unexpected text in the font: \"" + word + "\"");
    if (word == "bold") {
      font.bold = true;
    } else if (word == "weight" && i + 1 < tokens.size()) {
      weight = WholeNumber(tokens[++i].text, fault, "the font weight");
    } else if (word == "charset" && i + 1 < tokens.size()) {
      charset = WholeNumber(tokens[++i].text, fault, "the character set");
    } else {
      fault("unknown word in the font: \"" + word + "\"");
    }
  }
  font.weight = weight.value_or(font.bold ? 700 : 400);
  font.charset = charset.value_or(font.bold ? 0 : 1);
  return font;
}

std::optional<ControlKind> KindOf(std::string_view word) {
  if (word == "Label") return ControlKind::Label;
  if (word == "Field") return ControlKind::Field;
  if (word == "SubReport") return ControlKind::SubReport;
  if (word == "DataControl") return ControlKind::DataControl;
  return std::nullopt;
}

// What the caption cell may hold depends on control.kind, which must be set before the call. An
// empty cell is accepted for every kind and leaves the control's defaults alone.
void ReadContent(ControlDefinition& control, std::string_view cell, const Fault& fault) {
  std::vector<Token> tokens = Tokenize(cell, fault);
  switch (control.kind) {
    case ControlKind::Label:
      if (tokens.size() > 1 || (tokens.size() == 1 && !tokens[0].quoted))
        fault("a label's caption is one quoted text");
      if (!tokens.empty()) control.caption = tokens[0].text;
      return;
    case ControlKind::Field:
      // A field without a DataField is allowed; LayoutRunner skips it when it binds a row. A
      // design text can only follow a DataField, so it cannot stand here alone.
      if (tokens.empty()) return;
      if (tokens[0].quoted) fault("a field's DataField is a bare name");
      control.data_field = tokens[0].text;
      if (tokens.size() > 2 || (tokens.size() == 2 && !tokens[1].quoted))
        fault("a field's design text is one quoted text after its DataField");
      if (tokens.size() == 2) control.caption = tokens[1].text;
      return;
    case ControlKind::SubReport:
      if (!tokens.empty()) fault("a sub-report control has nothing in the caption column");
      return;
    case ControlKind::DataControl: {
      std::set<std::string> seen;
      // Tokens go in pairs of a bare key and a quoted text, in either order of keys; each key may
      // be left out but not repeated.
      for (std::size_t i = 0; i < tokens.size(); i += 2) {
        const std::string& key = tokens[i].text;
        if (tokens[i].quoted || (key != "source" && key != "connection"))
          fault("a data control takes source \"SQL\" and connection \"...\"");
        if (i + 1 >= tokens.size() || !tokens[i + 1].quoted)
          fault("the " + key + " of a data control is one quoted text");
        if (!seen.insert(key).second) fault("the data control's " + key + " is given twice");
        (key == "source" ? control.source : control.connection_string) = tokens[i + 1].text;
      }
      return;
    }
  }
}

struct SectionName {
  std::string_view name;
  SectionType type;
};
// Names are compared exactly, including case.
constexpr SectionName kSectionNames[] = {
    {"PageHeader", SectionType::PageHeader},     {"GroupHeader1", SectionType::GroupHeader1},
    {"Detail", SectionType::Detail},             {"GroupFooter1", SectionType::GroupFooter1},
    {"PageFooter", SectionType::PageFooter},
};

// The two shapes a layout may have.
const std::vector<SectionType> kThreeSections = {SectionType::PageHeader, SectionType::Detail,
                                                 SectionType::PageFooter};
// Group header and footer come only as a pair. LayoutRunner relies on this: it looks for the
// header alone and then prints both.
const std::vector<SectionType> kFiveSections = {
    SectionType::PageHeader, SectionType::GroupHeader1, SectionType::Detail,
    SectionType::GroupFooter1, SectionType::PageFooter};

// True while the sections read so far can still grow into the shape; a complete shape counts as
// well.
bool IsPrefixOfShape(const std::vector<SectionType>& have, const std::vector<SectionType>& shape) {
  if (have.size() > shape.size()) return false;
  for (std::size_t i = 0; i < have.size(); ++i)
    if (have[i] != shape[i]) return false;
  return true;
}

// Builds one layout from its lines. Line must be called for each line in file order, then Finish
// once. What has been read so far decides what may follow: the layout line, then the settings,
// then sections, each followed by its control rows.
class Parser {
 public:
  explicit Parser(std::string_view file_name) { layout_.file_name = file_name; }

  void Line(std::string_view line, int number) {
    const Fault fault(layout_.file_name, number);
    line = Trim(line);
    // Only a '#' that starts the line makes a comment; further on it is ordinary text.
    if (line.empty() || line.front() == '#') return;
    // This comes before the check for the layout name, but a row ahead of that line still fails,
    // since no section can exist yet.
    if (line.front() == '|') return ControlRow(line, fault, number);
    std::vector<Token> tokens = Tokenize(line, fault);
    // The trimmed line is not empty, so there is at least one token.
    if (tokens[0].quoted) fault("a line starts with a quoted text");
    const std::string& keyword = tokens[0].text;
    if (!have_name_) {
      if (keyword != "layout") fault("a layout file starts with: layout NAME");
      if (tokens.size() != 2 || tokens[1].quoted) fault("layout takes one bare name");
      layout_.name = tokens[1].text;
      have_name_ = true;
      return;
    }
    if (keyword == "section") return SectionLine(tokens, fault);
    // Settings belong to the whole layout and must precede its sections. A second layout line also
    // ends up here and is refused, at the latest as an unknown keyword.
    if (!layout_.sections.empty()) fault("\"" + keyword + "\" after the first section");
    if (!settings_seen_.insert(keyword).second) fault("\"" + keyword + "\" is given twice");
    if (keyword == "print-width") {
      Expect(tokens, 2, fault);
      layout_.print_width = WholeNumber(tokens[1].text, fault, "the print width");
    } else if (keyword == "margins") {
      // Five tokens: the keyword and its four values, in the order left, top, right, bottom.
      Expect(tokens, 5, fault);
      layout_.margin_left = WholeNumber(tokens[1].text, fault, "the left margin");
      layout_.margin_top = WholeNumber(tokens[2].text, fault, "the top margin");
      layout_.margin_right = WholeNumber(tokens[3].text, fault, "the right margin");
      layout_.margin_bottom = WholeNumber(tokens[4].text, fault, "the bottom margin");
    } else if (keyword == "window-caption") {
      if (tokens.size() != 2 || !tokens[1].quoted) fault("window-caption takes one quoted text");
      layout_.window_caption = tokens[1].text;
    } else {
      fault("unknown keyword \"" + keyword + "\"");
    }
  }

  // Moves the layout out, so the parser cannot be used afterwards. Faults here concern the file as
  // a whole and are reported at its last line.
  LayoutDefinition Finish(int last_line) {
    const Fault fault(layout_.file_name, last_line);
    if (!have_name_) fault("the file holds no layout");
    // SectionLine only ensures a valid beginning; PageHeader and Detail alone would pass there and
    // are caught here.
    if (order_ != kThreeSections && order_ != kFiveSections)
      fault("the layout needs the sections PageHeader, Detail, PageFooter, or PageHeader, "
            "GroupHeader1, Detail, GroupFooter1, PageFooter");
    return std::move(layout_);
  }

 private:
  // The count includes the keyword itself, while the message gives the number of values without
  // it.
  static void Expect(const std::vector<Token>& tokens, std::size_t count, const Fault& fault) {
    if (tokens.size() != count) fault(tokens[0].text + " takes " + std::to_string(count - 1) + " values");
  }

  void SectionLine(const std::vector<Token>& tokens, const Fault& fault) {
    if (tokens.size() != 3) fault("section takes a name and a height");
    const SectionName* known = nullptr;
    for (const SectionName& candidate : kSectionNames)
      if (candidate.name == tokens[1].text) known = &candidate;
    if (!known) fault("unknown section \"" + tokens[1].text + "\"");
    // Added before the check so that the check covers the new section. This also refuses repeats:
    // PageHeader, Detail, Detail begins neither shape.
    order_.push_back(known->type);
    if (!IsPrefixOfShape(order_, kThreeSections) && !IsPrefixOfShape(order_, kFiveSections))
      fault("the section " + tokens[1].text + " is out of order");
    SectionDefinition& section = layout_.sections.emplace_back();
    section.name = known->name;
    section.type = known->type;
    section.height = WholeNumber(tokens[2].text, fault, "the section height");
  }

  // Adds the control to the section opened last. The kind is read before the caption cell, whose
  // meaning depends on it.
  void ControlRow(std::string_view row, const Fault& fault, int number) {
    if (layout_.sections.empty()) fault("a control row before any section");
    std::vector<std::string_view> cells = SplitCells(row, fault);
    // The font is the ninth column and may be left out, in which case DesignFont supplies its
    // defaults.
    if (cells.size() < 8 || cells.size() > 9)
      fault("a control row has the columns name | kind | left | top | width | height | "
            "visible | caption | font");
    ControlDefinition control;
    control.line = number;
    control.name = cells[0];
    if (control.name.empty()) fault("a control without a name");
    std::optional<ControlKind> kind = KindOf(cells[1]);
    if (!kind) fault("unknown control kind \"" + std::string(cells[1]) + "\"");
    control.kind = *kind;
    // Names must be unique across the whole layout, not just within a section; names differing
    // only in case are distinct.
    if (!names_.insert(control.name).second)
      fault("a second control named " + control.name);
    control.left = WholeNumber(cells[2], fault, "left");
    control.top = WholeNumber(cells[3], fault, "top");
    control.width = WholeNumber(cells[4], fault, "width");
    control.height = WholeNumber(cells[5], fault, "height");
    if (cells[6] == "yes")
      control.visible = true;
    else if (cells[6] == "hidden" || cells[6] == "no")
      control.visible = false;
    else
      fault("visible is yes or hidden, not \"" + std::string(cells[6]) + "\"");
    ReadContent(control, cells[7], fault);
    control.font = DesignFont(cells.size() == 9 ? cells[8] : std::string_view(), fault);
    SectionDefinition& section = layout_.sections.back();
    if (control.kind == ControlKind::DataControl) {
      // At most one data control per layout, as a run opens a single row source for each report.
      if (have_data_control_) fault("a second data control (" + control.name + ")");
      if (section.type != SectionType::Detail) fault("the data control stands outside Detail");
      have_data_control_ = true;
    }
    section.controls.push_back(std::move(control));
  }

  LayoutDefinition layout_;
  bool have_name_ = false;
  bool have_data_control_ = false;
  // The section types in file order, compared with the two shapes after each section line and at
  // the end.
  std::vector<SectionType> order_;
  std::set<std::string, std::less<>> names_;
  std::set<std::string, std::less<>> settings_seen_;
};

}  // namespace

// Feeds the text to the parser line by line, counting from 1 and including blank and comment
// lines, so that faults name the line an editor shows.
LayoutDefinition ParseLayout(std::string_view text, std::string_view file_name) {
  Parser parser(file_name);
  int number = 0;
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    parser.Line(text.substr(0, end), number);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return parser.Finish(number);
}

// Null when the layout has no such section; LayoutRunner tells a grouped layout by asking for
// GroupHeader1. The pointer leads into sections and is valid only while that vector is unchanged.
const SectionDefinition* LayoutDefinition::FindSection(SectionType type) const {
  for (const SectionDefinition& section : sections)
    if (section.type == type) return &section;
  return nullptr;
}

}  // namespace reporting
