/*
 * Runs the request's small SQL queries, each on its own connection and with a forward-only,
 * read-only recordset. FilesInReport builds its statement from spliced values and joins the rows
 * into one text; TargetLanguageCount hands a fixed count statement to FirstTotNum, which converts
 * the first row through ToInt16.
 */
#include "own_lookups.h"

#include <cmath>
#include <stdexcept>

#include "ado/ado.h"
#include "sql_splice.h"

namespace service {
namespace {

// The value as a 16-bit integer, as an assignment to an Integer variable converts it.
std::int16_t ToInt16(const common::Value& v) {
  double number = 0;
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    number = static_cast<double>(*i);
  } else if (const auto* d = std::get_if<double>(&v)) {
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4. The range is checked after rounding, so 32767.4 passes and 32767.5 overflows.
    number = std::nearbyint(*d);
  } else {
    throw std::runtime_error("Type mismatch: the count is not a number.");
  }
  if (number < -32768 || number > 32767) throw std::overflow_error("Overflow");
  return static_cast<std::int16_t>(number);
}

}  // namespace

std::string FilesInReport(std::string_view connect_string, std::string_view lang_id,
                          std::string_view component_id, std::string_view id_list) {
  // id_list goes in as it stands, so it must already be a complete " in (...) " fragment. The
  // quotes around the component ID are in the fixed text, hence DoubleQuotes and not
  // SpliceTextLiteral. A bad language ID throws here, before a connection is opened.
  const std::string sql = std::string("select distinct FileName from File,LangCompFile ") +
                          " where File.FileID=LangCompFile.FileID and LangCompFile.IsActive=true and " +
                          " LangCompFile.LangID=" + SpliceLanguageId(lang_id) + " and File.ComponentID='" +
                          DoubleQuotes(component_id) + "' and " + " File.FileID " + std::string(id_list) + " " +
                          " order by 1";
  ado::Connection connection;
  connection.Open(connect_string, "", "", -1);
  ado::Recordset rs;
  rs.Open(sql, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
  std::string names;
  bool first = true;
  while (!rs.IsEof()) {
    // A flag, not a test for empty names, so that an empty first name still gets its separator.
    if (!first) names += ", ";
    names += common::ToText(rs.Fields("FileName").Value());
    first = false;
    rs.MoveNext();
  }
  rs.Close();
  connection.Close();
  return names;
}

std::optional<std::int16_t> FirstTotNum(std::string_view connect_string, std::string_view sql) {
  ado::Connection connection;
  connection.Open(connect_string, "", "", -1);
  ado::Recordset rs;
  rs.Open(sql, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
  std::optional<std::int16_t> total;
  // The statement must name its count column TotNum. No row gives no value, which callers can tell
  // from a count of 0.
  if (!rs.IsEof()) total = ToInt16(rs.Fields("TotNum").Value());
  rs.Close();
  connection.Close();
  return total;
}

std::optional<std::int16_t> TargetLanguageCount(std::string_view connect_string) {
  return FirstTotNum(connect_string,
                     "select count(Languages.LangName) as TotNum from Languages,MainProject where "
                     "Languages.LangID<>MainProject.SrcLanguageID");
}

}  // namespace service
