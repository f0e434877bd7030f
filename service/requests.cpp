/*
 * Turns one report call into files. MakeReport checks the level, fills the calling thread's
 * globals from the object, the arguments and the database, then runs the kind's main layout
 * against a text and an .xls export. The order matters because later steps read what earlier ones
 * stored: the connect string needs the password, and the look-ups need the connect string and the
 * ID list.
 */
#include "requests.h"

#include <vector>

#include "localise.h"
#include "own_lookups.h"
#include "reporting/layout_registry.h"
#include "reporting/report.h"
#include "reporting/report_exports.h"
#include "reporting/report_files.h"
#include "request_selection.h"
#include "tly_globals.h"

namespace service {
namespace {

constexpr std::int32_t kFirstStatusName = 5801;

std::string TextOf(const RequestArgument* argument) { return argument ? argument->Text() : std::string(); }

// The collection count of a status request; a scalar or missing varIDs has none.
std::int16_t CollectionCount(const RequestArgument* ids) {
  if (ids == nullptr || ids->IsMissing() || !ids->IsCollection())
    throw std::runtime_error("Type mismatch: the status report at this level needs varIDs as a collection of IDs.");
  return ToCount16(ids->Count());
}

std::shared_ptr<reporting::Report>& MainLayout(const ReportKindInfo& kind, const reporting::LayoutRegistry& layouts) {
  // main_slot selects a member of the thread's globals, so the assignment below caches the layout
  // there. Once the slot is filled, later calls on this thread reuse that instance, whatever
  // registry they pass.
  std::shared_ptr<reporting::Report>& slot = Globals().*kind.main_slot;
  if (!slot) {
    if (!layouts.Contains(kind.main_layout))
      throw ReportNotAvailable("The " + std::string(kind.name) + " report is not available: layout '" +
                               std::string(kind.main_layout) + "' is missing.");
    slot = layouts.Create(kind.main_layout);
  }
  return slot;
}

std::vector<std::string>& ThreadReportFiles() {
  thread_local std::vector<std::string> files;
  return files;
}

}  // namespace

const std::vector<std::string>& LastReportFiles() { return ThreadReportFiles(); }

void MakeReport(RequestObject& object, const ReportRequest& request, const reporting::LayoutRegistry& layouts,
                reporting::DataProvider& data) {
  TlyGlobals& g = Globals();
  const ReportKindInfo& kind = KindInfo(request.kind);
  const bool rfq = request.kind == ReportKind::Rfq;
  const bool status = request.kind == ReportKind::Status;
  const bool analysis_or_update = request.kind == ReportKind::Analysis || request.kind == ReportKind::Update;
  const std::int32_t level = request.level;
  CheckLevel(kind, level);
  ThreadReportFiles().clear();

  // Other kinds leave the flag as the thread's last update request set it.
  if (request.kind == ReportKind::Update) g.gblnAnalysisDone = request.analysis_done;
  std::string folder = request.output_path;
  object.PrepareFont(object.Font());
  g.gstrDbPassword = object.Password();
  if (status) {
    // The 20 texts come from strings 5801 to 5820. They are loaded again for each status request,
    // so a language switched in between shows up.
    for (std::size_t i = 0; i < g.gastrStatusText.size(); ++i)
      g.gastrStatusText[i] = LoadLocalisedString(kFirstStatusName + static_cast<std::int32_t>(i));
  }
  g.gstrConnectString = object.BuildAdoConnectString(object.DBPath(), g.gstrDbPassword);
  g.gstrReportTypeAbbrev = kind.type_abbrev;
  g.grlReportLevel = level;
  // ReadSelection appends, so an RFQ request must start from a fresh list or it would keep the IDs
  // of the one before.
  if (rfq) g.gcolSelectedIDs.emplace();
  folder = object.PathAddBackslashIfRequired(folder);
  const std::string level_abbrev(LevelAbbrev(kind, level));
  const std::string base_name = folder + object.OutputFileBaseName(level_abbrev, g.gstrReportTypeAbbrev);

  std::vector<std::string> own_selection;
  // An RFQ request reads its IDs straight into the thread's state; the other kinds use a local
  // list and leave gcolSelectedIDs alone.
  std::vector<std::string>& selection = rfq ? *g.gcolSelectedIDs : own_selection;
  ReadSelection(request.ids, selection);
  g.gstrIDList = BuildIdList(selection, IdFormAt(kind, level));

  if ((rfq || analysis_or_update) && level == 3) g.gstrLangID = TextOf(request.lang_id);
  if (analysis_or_update && level == 4) {
    g.gstrLangID = TextOf(request.lang_id);
    g.gstrComponentID = TextOf(request.component_id);
  }
  if (status) {
    if (level == 1) {
      if (const auto count = TargetLanguageCount(g.gstrConnectString)) g.gintLanguageCount = *count;
    } else if (level == 2) {
      g.gintLanguageCount = CollectionCount(request.ids);
    } else if (level == 3) {
      g.gintComponentCount = CollectionCount(request.ids);
      g.gstrLangID = TextOf(request.lang_id);
    }
  }
  // Must follow the blocks above: the look-up takes the language, component and ID list from the
  // globals they have just set.
  if (analysis_or_update && level == 4)
    g.gstrFilesInReport = FilesInReport(g.gstrConnectString, g.gstrLangID, g.gstrComponentID, g.gstrIDList);

  const std::shared_ptr<reporting::Report> main = MainLayout(kind, layouts);
  // The two files share one base name; when it is taken, the next free " (2)", " (3)", ...
  reporting::ReportFileGroup files(base_name, {".txt", ".xls"});
  reporting::ReportExports exports(base_name + ".txt", base_name + ".xls");
  main->Run(data, exports);
  exports.Finish();
  // Stored only after the run and Finish have returned, so an exception in either leaves the list
  // empty, as it was cleared above.
  ThreadReportFiles() = files.Written();
}

}  // namespace service
