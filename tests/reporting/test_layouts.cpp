/*
 * Gives the test layouts their behaviour: most handlers write entries to one shared journal, which
 * tests can read afterwards to see which handlers ran and in what order. Parent classes create
 * their child reports in ReportStart and let them go in ReportEnd. A row's key travels from
 * tstRoot to the children through the journal's published_key, not through the reports themselves.
 * RegisterTestLayouts has to run first, because it empties the journal and ties each embedded
 * layout to its class.
 */
#include "test_layouts.h"

#include <stdexcept>

#include "reporting_test_layouts_layouts.h"

namespace reporting_test {
namespace {

using reporting::Field;
using reporting::IgnoreErrors;
using reporting::Label;
using reporting::ReleaseChild;
using reporting::Report;
using reporting::SubReport;

void Note(std::string entry) { TheJournal().calls.push_back(std::move(entry)); }

class tstRoot : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override {
    Note("root.start");
    lblNote.SetCaption("");
    rptUpper.SetObject(CreateLayout("tstMiddle"));
    rptLower.SetObject(CreateLayout("tstCount"));
  }
  void GroupHeader1_Format() override { Note("root.header"); }
  void Detail_Format() override {
    Note("root.detail " + txtKey.Text());
    // Stored on each row, so child handlers that run after this one build their source from the
    // current row's key.
    TheJournal().published_key = txtKey.Text();
    // No later row sets the caption back, so rows after "A" keep it until ReportStart blanks it
    // again.
    if (txtKey.Text() == "A") lblNote.SetCaption("set on A");
  }
  void ActiveReport_ReportEnd() override {
    Note("root.end");
    IgnoreErrors([&] { ReleaseChild(rptLower); }, [&] { ReleaseChild(rptUpper); });
  }

  // These references are bound by name once, while the object is built and after its Report base
  // is constructed, which the lookup needs.
  Field& txtKey = GetField("txtKey");
  Label& lblNote = GetLabel("lblNote");
  SubReport& rptUpper = GetSubReport("rptUpper");
  SubReport& rptLower = GetSubReport("rptLower");
};

class tstMiddle : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override {
    Note("middle.start key=" + TheJournal().published_key);
    rptSub.SetObject(CreateLayout("tstLeaf"));
  }
  void Detail_Format() override {
    Note("middle.detail " + txtName.Text());
    // The key goes into the statement bare: with the key 7 the source ends in "Key=7". It is set
    // again on every row, so the leaf follows the row being formatted.
    rptSub.Child().DataControl().SetSource("select Item from Leaves where Key=" +
                                           TheJournal().published_key);
  }
  void ActiveReport_ReportEnd() override {
    Note("middle.end");
    IgnoreErrors([&] { ReleaseChild(rptSub); });
  }

  Field& txtName = GetField("txtName");
  SubReport& rptSub = GetSubReport("rptSub");
};

class tstLeaf : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override { Note("leaf.start"); }
  void Detail_Format() override { Note("leaf.detail " + txtItem.Text()); }
  void ActiveReport_ReportEnd() override { Note("leaf.end"); }

  Field& txtItem = GetField("txtItem");
};

class tstCount : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override {
    lblCount.SetCaption("Count: ");
    DataControl().SetSource("select count for " + TheJournal().published_key);
  }
  // Appends to the caption set at the start, so a single row with 3 gives "Count: 3". A second row
  // would append its number behind the first.
  void Detail_Format() override { lblCount.SetCaption(lblCount.Caption() + txtCount.Text()); }

  Label& lblCount = GetLabel("lblCount");
  Field& txtCount = GetField("txtCount");
};

class tstNoData : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override {
    Note("nodata.start");
    rptSub.SetObject(CreateLayout("tstLeaf"));
    // The flag is read once at the start, so a test has to set hide_footer after
    // RegisterTestLayouts, which resets it, and before the run.
    GetSection("GroupFooter1").SetVisible(!TheJournal().hide_footer);
  }
  void GroupHeader1_Format() override { Note("nodata.header"); }
  void Detail_Format() override { Note("nodata.detail"); }
  void ActiveReport_ReportEnd() override {
    Note("nodata.end");
    IgnoreErrors([&] { ReleaseChild(rptSub); });
  }

  SubReport& rptSub = GetSubReport("rptSub");
};

class tstUnfilled : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override { rptFilled.SetObject(CreateLayout("tstLeaf")); }
  void ActiveReport_ReportEnd() override {
    // rptEmpty never gets an object, so the first release meets an empty control while the second
    // has a real child. The note below is written only if no error leaves IgnoreErrors.
    IgnoreErrors([&] { ReleaseChild(rptEmpty); }, [&] { ReleaseChild(rptFilled); });
    Note("unfilled.end completed");
  }

  SubReport& rptEmpty = GetSubReport("rptEmpty");
  SubReport& rptFilled = GetSubReport("rptFilled");
};

class tstGrowth : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override { rptSub.SetObject(CreateLayout("tstLines")); }

  SubReport& rptSub = GetSubReport("rptSub");
};

class tstMove : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override { rptSub.SetObject(CreateLayout("tstLines")); }
  // The position is set on every row, so one row's move does not carry over to the next.
  void Detail_Format() override { rptSub.SetTop(txtMove.Text().starts_with("up") ? 1450 : 3685); }

  Field& txtMove = GetField("txtMove");
  SubReport& rptSub = GetSubReport("rptSub");
};

class tstWrap : public Report {
 public:
  using Report::Report;

 private:
  // Kept before the first row changes the label. Each row starts from this copy, otherwise one
  // "Large " row would leave its size and bold to the rows after it.
  void ActiveReport_ReportStart() override { design_font_ = lblWrap.Font(); }
  // A text that begins with "Large " prints in a larger bold font, any other in the design's.
  void Detail_Format() override {
    lblWrap.SetCaption(txtText.Text());
    reporting::Font font = design_font_;
    if (txtText.Text().starts_with("Large ")) {
      font.size = 16;
      font.bold = true;
    }
    lblWrap.SetFont(font);
  }

  Field& txtText = GetField("txtText");
  Label& lblWrap = GetLabel("lblWrap");
  reporting::Font design_font_;
};

class tstFailing : public Report {
 public:
  using Report::Report;

 private:
  void Detail_Format() override {
    // The error leaves the handler on purpose; no IgnoreErrors wraps it, so it reaches whoever
    // runs the report.
    if (txtKey.Text() == TheJournal().fail_on_key)
      throw std::runtime_error("handler failed on row " + txtKey.Text());
  }

  Field& txtKey = GetField("txtKey");
};

}  // namespace

Journal& TheJournal() {
  static Journal journal;
  return journal;
}

void RegisterTestLayouts(reporting::LayoutRegistry& registry) {
  // Settings a test wrote to the journal before this call are lost.
  TheJournal() = Journal{};
  registry.Add<tstRoot>(embedded_layouts::tstRoot);
  registry.Add<tstMiddle>(embedded_layouts::tstMiddle);
  registry.Add<tstLeaf>(embedded_layouts::tstLeaf);
  registry.Add<tstCount>(embedded_layouts::tstCount);
  registry.Add<tstNoData>(embedded_layouts::tstNoData);
  registry.Add<tstUnfilled>(embedded_layouts::tstUnfilled);
  // Added without a class, so no handler from here runs for this layout; the same holds for
  // tstPair, tstFonts and tstLanguages.
  registry.Add(embedded_layouts::tstLines);
  registry.Add<tstGrowth>(embedded_layouts::tstGrowth);
  registry.Add<tstMove>(embedded_layouts::tstMove);
  registry.Add<tstWrap>(embedded_layouts::tstWrap);
  registry.Add(embedded_layouts::tstPair);
  registry.Add<tstFailing>(embedded_layouts::tstFailing);
  registry.Add(embedded_layouts::tstFonts);
  registry.Add(embedded_layouts::tstLanguages);
}

}  // namespace reporting_test
