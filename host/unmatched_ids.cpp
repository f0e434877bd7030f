/*
 * Looks up the requested IDs in the project's own tables and returns a warning line for each one
 * not found. Text IDs from both sides are folded the same way before they are compared, so a plain
 * set lookup is enough. An exception at any step, even while connecting, gives an empty list,
 * because the result is only advice.
 */
#include "unmatched_ids.h"

#include <algorithm>
#include <set>

#include "ado/ado.h"
#include "common/value.h"

namespace host {
namespace {

// The database compares text IDs without regard to letter case.
std::string Folded(std::string text) {
  // The parameter is unsigned char because tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return text;
}

// The first column of every row of `sql`, folded; for two columns, "first|second".
std::set<std::string> Column(ado::Connection& connection, const std::string& sql, bool two_columns = false) {
  ado::Recordset rs;
  rs.Open(sql, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
  std::set<std::string> values;
  for (; !rs.IsEof(); rs.MoveNext()) {
    std::string value = common::ToText(rs.Fields(std::size_t{0}).Value());
    if (two_columns) value += "|" + common::ToText(rs.Fields(std::size_t{1}).Value());
    values.insert(Folded(value));
  }
  rs.Close();
  return values;
}

// A language ID as the database holds it: the whole number without blanks or leading zeros.
std::string LanguageKey(const std::string& id) {
  try {
    // "01036" becomes "1036". Text that is no number is returned as it is and then matches no
    // language.
    return std::to_string(std::stol(id));
  } catch (const std::exception&) {
    return id;
  }
}

}  // namespace

std::vector<std::string> UnmatchedIds(const std::string& connect_string, const ReportArguments& arguments) {
  std::vector<std::string> lines;
  // Level 1 covers the whole project and has no IDs to look up.
  if (arguments.level < 2 || arguments.level > 4) return lines;
  try {
    ado::Connection connection;
    connection.Open(connect_string, "", "", -1);
    const auto languages = Column(connection, "select LangID from Languages");
    const auto components = Column(connection, "select ComponentID from Component");
    if (arguments.level == 2) {
      for (const auto& id : arguments.ids)
        if (!languages.count(LanguageKey(id))) lines.push_back("--id " + id + " matches no language of the project");
    }
    // Level 2 names its languages through --id, so --language is looked up only from level 3 on.
    if (arguments.level >= 3 && arguments.language && !languages.count(LanguageKey(*arguments.language)))
      lines.push_back("--language " + *arguments.language + " matches no language of the project");
    if (arguments.level == 3) {
      for (const auto& id : arguments.ids)
        if (!components.count(Folded(id))) lines.push_back("--id " + id + " matches no component of the project");
    }
    if (arguments.level == 4 && arguments.component) {
      if (!components.count(Folded(*arguments.component)))
        lines.push_back("--component " + *arguments.component + " matches no component of the project");
      // File and component are looked up as a pair: file "Main" in component "App" is sought as
      // "main|app". A file ID that exists only under another component is therefore reported too.
      const auto files = Column(connection, "select FileID, ComponentID from File", true);
      for (const auto& id : arguments.ids)
        if (!files.count(Folded(id + "|" + *arguments.component)))
          lines.push_back("--id " + id + " matches no file of component " + *arguments.component);
    }
    connection.Close();
  } catch (const std::exception&) {
    // Lines gathered before the failure are dropped as well, so the caller gets either a complete
    // check or nothing.
    return {};
  }
  return lines;
}

}  // namespace host
