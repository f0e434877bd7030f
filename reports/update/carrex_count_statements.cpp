/*
 * Builds the counting SQL of the update report. The position in glngSubReportLevel decides the
 * scope: all target languages, one language, or one component in one language. The kind of count
 * only swaps a few text pieces within the same frame. The caller must have published the language
 * and component IDs that the position calls for before asking for a statement.
 */
#include "carrex_count_statements.h"

#include <stdexcept>
#include <string_view>

#include "sql_splice.h"
#include "sub_report_position.h"

namespace reports::update {
namespace {

struct CountPieces {
  std::string_view alias;       // "WithCUCount"
  std::string_view carrexed;    // the Carrexed test of the language-wide statements
  std::string_view protection;  // their CU protection test, empty for files not processed
  std::string_view component;   // the Carrexed and protection tests of the component statement
};

// The pieces are joined as they stand, so each one that isn't empty ends in a blank. The component
// piece starts with AND because its statement already has a where clause, and it names LCF because
// two tables are joined there.
constexpr CountPieces Pieces(CarrexCount count) {
  switch (count) {
    case CarrexCount::WithCUProtection:
      return {"WithCUCount", "WHERE  Carrexed = TRUE ", "AND    CUProtection = TRUE ",
              "AND    LCF.Carrexed = TRUE AND    CUProtection = TRUE "};
    case CarrexCount::WithoutCUProtection:
      return {"WithoutCUCount", "WHERE  Carrexed = TRUE ", "AND    CUProtection = FALSE ",
              "AND    LCF.Carrexed = TRUE AND    CUProtection = FALSE "};
    case CarrexCount::NotProcessed:
      return {"NotProcessedCount", "WHERE  Carrexed = FALSE ", "", "AND    LCF.Carrexed = FALSE "};
  }
  // Reached only by a value outside the three enumerators, since each case returns.
  throw std::logic_error("unknown Carrex count");
}

// Goes in as a subquery, so the database looks up the source language when the statement runs.
constexpr std::string_view kProjectsOwnSourceLanguage = "(SELECT SrcLanguageID FROM MainProject)";

std::string SourceLanguage(const service::TlyGlobals& request) {
  if (request.gstrSrcLanguageID.empty()) return std::string(kProjectsOwnSourceLanguage);
  return service::SpliceLanguageId(request.gstrSrcLanguageID);
}

}  // namespace

std::string CarrexCountStatement(CarrexCount count, const service::TlyGlobals& request) {
  const CountPieces pieces = Pieces(count);
  // Components are known only through File, so this scope needs the join that the other two do
  // without.
  if (request.glngSubReportLevel == kComponentRowPosition) {
    return "SELECT COUNT(LCF.FileID) AS " + std::string(pieces.alias) + " " +
           "FROM   LangCompFile LCF, File F "
           "WHERE  LCF.LangID = " +
           service::SpliceLanguageId(request.gstrLangID) + " " + "AND    F.ComponentId = '" +
           service::DoubleQuotes(request.gstrComponentID) + "' " + "AND    LCF.FileId = F.FileId " +
           std::string(pieces.component);
  }
  std::string head = "SELECT COUNT(FileID) AS " + std::string(pieces.alias) + " " +
                     "FROM   LangCompFile " + std::string(pieces.carrexed) + std::string(pieces.protection);
  // NotProcessed with source language "9" ends as "WHERE  Carrexed = FALSE AND    LangID <> 9";
  // the empty protection piece simply drops out.
  if (request.glngSubReportLevel == kProjectOverviewPosition) return head + "AND    LangID <> " + SourceLanguage(request);
  return head + "AND    LangID = " + service::SpliceLanguageId(request.gstrLangID);
}

// Counts active rows only, unlike CarrexCountStatement, so the two numbers can differ for the same
// row.
std::optional<std::string> ItemCountStatement(const service::TlyGlobals& request) {
  if (request.glngSubReportLevel == kLanguageRowPosition) {
    return "SELECT COUNT(LC.ComponentId) AS ItemCount "
           "FROM   LangComp LC "
           "WHERE  LC.IsActive "
           "AND    LC.LangId = " +
           service::SpliceLanguageId(request.gstrLangID);
  }
  if (request.glngSubReportLevel == kComponentRowPosition) {
    // The join to LangComp makes the count 0 when the component itself is inactive in the
    // language, even if its files are active.
    return "SELECT COUNT(LCF.FileID) AS ItemCount "
           "FROM   LangCompFile LCF, File F, LangComp LC "
           "WHERE  LCF.FileId = F.FileId  "
           "AND    LCF.IsActive "
           "AND    F.ComponentId = '" +
           service::DoubleQuotes(request.gstrComponentID) + "' " + "AND    LCF.LangId = " +
           service::SpliceLanguageId(request.gstrLangID) + " " +
           "AND    LC.LangId = LCF.LangId "
           "AND    LC.ComponentId = F.ComponentID "
           "AND    LC.IsActive ";
  }
  return std::nullopt;
}

}  // namespace reports::update
