// The example projects and report-dump against the windows, through the real program: every
// example opens in its parameter form unchanged (no change found, not marked modified, OK and
// File > Save leave its bytes as they are) and its Results pages are report-dump's; so are the
// pages of generated projects of both kinds, single and multiple seam, in both unit systems, whose
// stored derived values are stale, and of a longwall multiple-seam project saved by the form.
// A first start from an empty home leaves the starter projects where File > Open starts, and the
// open dialog lists the examples where they lie.
#include "RunningProgram.h"

#include "app/ui/AppMain.h"
#include "analysis/ModelValidation.h"
#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"
#include "forms/ui/frmVORNAParm.h"
#include "plots/ui/frmPicture.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/AppDialogs.h"
#include "services/ui/FormBuilder.h"
#include "support/LongwallHiddenFields.h"
#include "support/PageNumbers.h"
#include "support/ReportDump.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "tools/examples/ExampleGenerator.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

using test::kExamples;

QString qs(const fs::path& path) { return QString::fromStdString(path.string()); }

// The patterns of one entry of a dialog's filter, "TESK-RUV Files (*.TKR *.tkr)".
QStringList FilterPatterns(const QString& entry) {
  const qsizetype open = entry.lastIndexOf('(');
  return entry.mid(open + 1, entry.lastIndexOf(')') - open - 1).split(' ', Qt::SkipEmptyParts);
}

std::string Names(const QStringList& names) { return names.join(", ").toStdString(); }

// The pages of a run, without the line that names the project file.
std::vector<std::string> WithoutPathLine(std::vector<std::string> pages) {
  for (std::string& page : pages) {
    std::stringstream in(page);
    std::string kept;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Project File:", 0) != 0) kept += line + "\n";
    page = kept;
  }
  return pages;
}

// The pages report-dump printed, page 0 first.
std::vector<std::string> PagesOf(const std::string& out) {
  std::vector<std::string> pages;
  for (size_t at = out.find("=== page "); at != std::string::npos;) {
    const size_t from = out.find("\r\n", at) + 2;
    const size_t next = out.find("=== page ", from);
    pages.push_back(out.substr(from, next == std::string::npos ? std::string::npos : next - from));
    at = next;
  }
  return WithoutPathLine(pages);
}

// report-dump with `args`: its pages, page 0 first.
std::vector<std::string> DumpPages(const std::vector<std::string>& args, const fs::path& workDir) {
  const test::DumpResult run = test::RunReportDump(TESK_BIN_DIR, args, workDir.string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return PagesOf(run.out);
}

// The last line of a text.
std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

std::vector<std::string> DumpPages(const fs::path& file, const fs::path& workDir) {
  return DumpPages(std::vector<std::string>{file.string()}, workDir);
}

class ExampleFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings().ShowInputScreenOnLoad = 0;
    settings().IssueWarningCancel = 0;
    settings().iOptDir = 3;
    fs::create_directories(home.path() / "work");
    Folders().SharedTempPath = (home.path() / "work").string() + "/";
  }
  void TearDown() override {
    closeResults();
    if (vorna) vorna->close();
    if (fenu) fenu->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void closeResults() {
    if (ResultsForm()) ResultsForm()->cmdOK_Click();
    QApplication::processEvents();
  }

  // File > Open, then the project type's parameter form.
  void open(const fs::path& file) {
    dialogs.queueFile(QString::fromStdString(file.string()));
    w->mnuFileItem_Click(1);
    ASSERT_EQ(Project().CurrentFileName, file.string());
    const bool development = Project().TeskFormData.Method == 0;
    w->mnuEditItem_Click(development ? 1 : 2);
    vorna = nullptr;
    fenu = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* f = qobject_cast<frmVORNAParm*>(top); f && f->isVisible()) vorna = f;
      if (auto* f = qobject_cast<frmFENUParm*>(top); f && f->isVisible()) fenu = f;
    }
    ASSERT_TRUE(development ? !vorna.isNull() : !fenu.isNull());
  }
  QWidget* form() const {
    return vorna ? static_cast<QWidget*>(vorna) : static_cast<QWidget*>(fenu);
  }
  const BuiltForm& controls() const { return vorna ? vorna->controls() : fenu->controls(); }
  bool formChanged() const { return vorna ? vorna->VORNA_FormChanged() : fenu->FENU_FormChanged(); }

  // Results in the open form: the pages the results window shows.
  std::vector<std::string> results() {
    controls().get<QPushButton>("cmdResults")->click();
    QApplication::processEvents();
    EXPECT_TRUE(ResultsForm() && ResultsForm()->isVisible());
    std::vector<std::string> pages;
    for (int16_t page = 0; page <= Project().OutBufLastPage; ++page)
      pages.push_back(Project().OutBuf(page));
    closeResults();
    return WithoutPathLine(pages);
  }
  // One project by both roads, report-dump and the window's Results: the same pages (returned),
  // or, with `refusal` (the message the window is to show), both refuse with the same whole
  // message: the window's box under its title, and report-dump's last line on standard error, with
  // no page and a non-zero exit. The form is closed again.
  std::vector<std::string> sameVerdict(const fs::path& file, const std::string& refusal) {
    const test::DumpResult dump =
        test::RunReportDump(TESK_BIN_DIR, {file.string()}, home.path().string());
    open(file);
    if (HasFatalFailure()) return {};
    std::vector<std::string> pages;
    if (refusal.empty()) {
      pages = results();
      EXPECT_EQ(dump.exitCode, 0) << dump.err;
      EXPECT_EQ(pages, PagesOf(dump.out));
    } else {
      const size_t boxes = program.port.boxes().size();
      controls().get<QPushButton>("cmdResults")->click();
      QApplication::processEvents();
      EXPECT_FALSE(ResultsForm() && ResultsForm()->isVisible());
      EXPECT_GT(program.port.boxes().size(), boxes);
      const test::ShownBox& box = program.port.last();
      EXPECT_EQ(box.prompt, refusal);
      EXPECT_NE(dump.exitCode, 0);
      EXPECT_EQ(dump.out, "");
      EXPECT_EQ(LastLine(dump.err), box.title + ": " + box.prompt);
    }
    controls().get<QPushButton>("cmdCancel")->click();
    QApplication::processEvents();
    return pages;
  }

  // OK in the open form.
  void ok() {
    controls().get<QPushButton>("cmdOK")->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  test::RunningProgram program;
  const test::TempHome& home = program.home;
  test::ScriptedDialogs& dialogs = program.dialogs;
  frmMain* w = program.window();
  QPointer<frmVORNAParm> vorna;
  QPointer<frmFENUParm> fenu;
};

// Every example: opened in its form nothing changes, Results gives report-dump's pages, and OK
// and File > Save write the same bytes.
TEST_F(ExampleFormsTest, EveryExampleIsAFixedPointOfItsFormAndReportDumpAgrees) {
  for (const examples::ExampleInputs& e : examples::ReadExampleTable(kExamples / "inputs.txt")) {
    SCOPED_TRACE(e.path);
    const fs::path file = home.path() / "examples" / (e.path + ".tes");
    fs::create_directories(file.parent_path());
    fs::copy_file(kExamples / (e.path + ".tes"), file, fs::copy_options::overwrite_existing);
    const std::string bytes = test::ReadWholeFile(file);
    open(file);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(formChanged());
    EXPECT_TRUE(Project().ProjectSaved);
    EXPECT_EQ(results(), DumpPages(file, home.path()));
    ok();
    EXPECT_TRUE(Project().ProjectSaved);
    w->mnuFileItem_Click(2);  // File > Save
    EXPECT_EQ(test::ReadWholeFile(file), bytes);
  }
}

// Projects the generator writes, then stored with stale derived values (the breadth and arch
// factor of another depth, unrounded strength and unit weight, an old tailgate factor, a
// multiple-seam CMRR other than the longwall one): the form derives its values on opening, and
// report-dump runs the same.
TEST_F(ExampleFormsTest, ReportDumpRunsGeneratedProjectsAsTheWindowsDo) {
  struct Case {
    const char* name;
    int16_t project, units, multiple;
    std::vector<std::pair<std::string, std::string>> controls;
  };
  const std::vector<std::pair<std::string, std::string>> development = {
      {"txtEntryHeight", "7"},  {"txtDepthCover", "900"},  {"txtEntryWidth", "20"},
      {"txtXcutSpacing", "80"}, {"txtNumberEntries", "4"}, {"txtEntryCenters", "70 70 70"},
      {"txtInter", "60"},       {"txtSeam", "6"},          {"txtGobWidth", "500"}};
  const std::vector<std::pair<std::string, std::string>> longwall = {
      {"txtEntryHeight", "7"},   {"txtDepthCover", "900"},
      {"txtEntryWidth", "18"},   {"txtXcutSpacing", "120"},
      {"txtNumberEntries", "3"}, {"txtEntryCenters", "100 120"},
      {"txtCMRR1", "50"},        {"txtExtentFirstGob", "1000"},
      {"optPrevMining", "1"},    {"optVertical", "1"},
      {"txtInter", "80"},        {"txtSeam", "6"},
      {"txtRemnant", "120"},     {"txtGobWidth1", "400"},
      {"txtGobWidth2", "400"}};
  const Case cases[] = {
      {"development", 0, 0, 0, development},
      {"development metric", 0, 1, 0, development},
      {"development multiple seam", 0, 0, 1, development},
      {"development multiple seam metric", 0, 1, 1, development},
      {"longwall", 1, 0, 0, longwall},
      {"longwall metric", 1, 1, 0, longwall},
      {"longwall multiple seam", 1, 0, 1, longwall},
      {"longwall multiple seam metric", 1, 1, 1, longwall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    examples::ExampleInputs e;
    e.path = std::string("generated/") + c.name;
    e.title = c.name;
    e.project = c.project;
    e.units = c.units;
    e.multiple = c.multiple;
    e.controls = c.controls;
    const fs::path file = home.path() / (std::string(c.name) + ".tkr");
    examples::WriteExampleProject(e, file);
    ProjectState& p = Project();
    if (c.project == 0) {
      p.VornaFormData.BreadthAMZ = 141.4;
      p.VornaFormData.ArchFactor = 1;
      p.VornaFormData.CoalStrength = DefaultCoalStrength(c.units);
      p.VornaFormData.UnitWeight = DefaultUnitWeight(c.units);
    } else {
      p.FenuFormData.BreadthAMZ = 141.4;
      p.FenuFormData.ArchFactor = 1;
      p.FenuFormData.CoalStrength = DefaultCoalStrength(c.units);
      p.FenuFormData.SuggestedTailgateSF = 1.26f;
      p.FenuYorbFormData.CMRR = 35;  // two CMRRs, as an imported file has them
    }
    ASSERT_TRUE(FileSave(p));
    const std::vector<std::string> dumped = DumpPages(file, home.path());
    EXPECT_NE(DumpPages({"--stored", file.string()}, home.path()), dumped);
    open(file);
    if (HasFatalFailure()) return;
    EXPECT_EQ(results(), dumped);
    controls().get<QPushButton>("cmdCancel")->click();
    QApplication::processEvents();
  }
}

// Files the form did not write, holding what its opening rules change: a row A or B of pillars
// left beside a barrier width of 0 (cleared, and with it a pillar left in the active panel apart
// from both barriers), a pillar row's spacing of 0 (row 1's), with advanced geometry a row's
// advanced angle of 0 (90) or advanced spacing of 0 (the crosscut spacing), a second longwall
// panel without a first (none). report-dump applies the same rules, so its pages are the window's
// Results; --stored shows what the file itself would have printed, or its refusal.
TEST_F(ExampleFormsTest, ReportDumpAppliesTheFormsOpeningRules) {
  struct Case {
    const char* name;
    const char* example;
    std::function<void(ProjectState&)> edit;
    std::vector<std::string> shown;   // in the window's pages
    std::vector<std::string> stored;  // in the pages of the file's stored values instead
    std::string storedRefusal = {};   // or the model's refusal of the stored values
  };
  // A line of the input-data page.
  const auto pageLine = [](const std::string& label, const std::string& value) {
    return label + std::string(55 - label.size(), '.') + value;
  };
  // Advanced geometry ticked, every row's advanced spacing and angle 0.
  const auto advancedZero = [](auto& r) {
    r.AdvancedGeometry = 1;
    for (int i = 1; i <= r.NumberEntries - 1; ++i) r.AdvXcutSpacing(i) = r.AdvXcutAngles(i) = 0;
  };
  // Row A or B of pillars left in a side gob whose barrier width is 0.
  const auto sideGobRow = [](char row) {
    const std::string r(1, row);
    return Case{row == 'A' ? "row A beside no first barrier" : "row B beside no second barrier",
                "2/Retreat-Two-Side-Gobs",
                [row](ProjectState& p) {
                  VornaData& v = p.VornaFormData;
                  SideGobRec& gob = row == 'A' ? v.SideGob1 : v.SideGob2;
                  (row == 'A' ? v.PillarsLeft.FirstRowLeft : v.PillarsLeft.LastRowLeft) = 1;
                  (row == 'A' ? v.PillarsLeft.WidthA : v.PillarsLeft.WidthB) = 40.3f;
                  gob.BarrierWidth = 0;
                  gob.SlabCut = 0;
                  v.PillarsLeft.PillarLeft(2) = 1;
                },
                {"Leave Pillar Row '" + r + "' in Place..........................no",
                 "Leave Pillar Row #2....................................no"},
                {"Leave Pillar Row '" + r + "' in Place..........................yes",
                 "Includes contribution from row '" + r + "' bleeder pillar",
                 "Leave Pillar Row #2....................................yes"}};
  };
  const Case cases[] = {
      sideGobRow('B'),
      sideGobRow('A'),
      {"pillar row of spacing 0",
       "2/Retreat-Two-Side-Gobs",
       [](ProjectState& p) { p.VornaFormData.EntryCenters(3) = 0; },
       {"Center to Center Distance #3...........................80 (ft)"},
       {}},
      {"second panel without a first",
       "1C/Gate-Five-Stages",
       [](ProjectState& p) { p.FenuFormData.SideGob1.Extent = 0; },
       {},
       {"TAILGATE Loading"}},
      {"advanced rows of 0",
       "2/Retreat-Two-Side-Gobs",
       [&](ProjectState& p) { advancedZero(p.VornaFormData); },
       {pageLine("Advanced Crosscut Spacing #1", "90 (ft)"),
        pageLine("Advanced Crosscut Angle #4", "90 (deg)")},
       {},
       "Invalid Spacing distance #1"},
      {"advanced angle of 0 in row 1",
       "1D/Pad-Pillars",
       [](ProjectState& p) { p.VornaFormData.AdvXcutAngles(1) = 0; },
       {pageLine("Advanced Crosscut Angle #1", "90 (deg)"),
        pageLine("Advanced Crosscut Angle #2", "85 (deg)")},
       {},
       "Invalid Angle #1"},
      {"longwall advanced rows of 0",
       "1C/Gate-Five-Stages",
       [&](ProjectState& p) { advancedZero(p.FenuFormData); },
       {pageLine("Advanced Crosscut Spacing #2", "120 (ft)"),
        pageLine("Advanced Crosscut Angle #1", "90 (deg)")},
       {},
       "Invalid Spacing distance #1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = home.path() / "rules.tes";
    Project().reset();
    ASSERT_TRUE(FileOpen(Project(), kExamples / (std::string(c.example) + ".tes"),
                         NewProjectOptionsFromSettings()));
    c.edit(Project());
    Project().CurrentFileName = file.string();
    ASSERT_TRUE(FileSave(Project()));

    const std::vector<std::string> shown = sameVerdict(file, "");
    ASSERT_FALSE(HasFatalFailure());
    std::string all, stored;
    for (const std::string& page : shown) all += page;
    if (!c.stored.empty())
      for (const std::string& page : DumpPages({"--stored", file.string()}, home.path()))
        stored += page;
    for (const std::string& line : c.shown) EXPECT_NE(all.find(line), std::string::npos) << line;
    for (const std::string& line : c.stored) {
      EXPECT_EQ(all.find(line), std::string::npos) << line;
      EXPECT_NE(stored.find(line), std::string::npos) << line;
    }
    if (!c.storedRefusal.empty()) {
      const test::DumpResult run =
          test::RunReportDump(TESK_BIN_DIR, {"--stored", file.string()}, home.path().string());
      EXPECT_NE(run.exitCode, 0);
      EXPECT_NE(run.err.find(c.storedRefusal), std::string::npos) << run.err;
    }
  }
}

// Edits of a project that the checks of both forms refuse with the same words.
template <class R>
std::vector<std::pair<std::function<void(R&)>, std::string>> SharedRefusals() {
  return {
      {[](R& r) { r.EntryHeight = 0; }, "Invalid entry height"},
      {[](R& r) { r.DepthCover = -5; }, "Invalid depth of cover"},
      {[](R& r) { r.XcutAngle = 95; }, "Crosscut angle(s) should be between 30 and 90 degrees"},
      {[](R& r) { r.EntryWidth = 0; }, "Invalid entry width"},
      {[](R& r) { r.XcutSpacing = r.EntryWidth; }, "Invalid crosscut spacing"},
      {[](R& r) { r.CoalStrength = -5; }, "Invalid in situ coal strength"},
      {[](R& r) { r.UnitWeight = -1; }, "Invalid overburden unit weight"},
      {[](R& r) {
         r.AutoAMZ = 0;
         r.BreadthAMZ = 0;
       },
       "Invalid breadth of pillar system"},
      {[](R& r) {
         r.AutoArch = 0;
         r.ArchFactor = 0.27f;
       },
       "Invalid Arch Factor"},
      {[](R& r) { r.EntryCenters(2) = r.EntryWidth; },
       "Entry spacing should be more than Entry Width"},
  };
}

// Every check of the Results command of both forms, over a project file that holds what it
// refuses: report-dump refuses it with the window's message, whole. A design the model itself
// refuses is refused by both with the model's message. Leave patterns beside the wrong
// barrier, a slab cut beside pillars left and every pillar left are among them.
TEST_F(ExampleFormsTest, ReportDumpRefusesWhatTheWindowsResultsRefuses) {
  struct Case {
    const char* example;
    std::function<void(ProjectState&)> edit;
    std::string refusal;
  };
  using V = VornaData;
  using Y = YorbData;
  const auto dev = [](const char* example, std::function<void(V&, Y&)> edit, std::string message) {
    return Case{example, [edit](ProjectState& p) { edit(p.VornaFormData, p.YorbFormData); },
                std::move(message)};
  };
  const auto gate = [](const char* example, std::function<void(FenuData&, Y&)> edit,
                       std::string message) {
    return Case{example, [edit](ProjectState& p) { edit(p.FenuFormData, p.FenuYorbFormData); },
                std::move(message)};
  };
  const char* retreat = "2/Retreat-Two-Side-Gobs";  // four pillars, two side gobs, a slab cut
  const char* overGob = "3/Development-Over-Gob";   // multiple seam over a gob
  const char* fiveStages = "1C/Gate-Five-Stages";
  const char* underRemnant = "3/Gate-Under-Remnant";  // multiple seam under a remnant pillar
  // Six entries (five pillars) with the pillars `left` left in the active panel and no slab cut.
  const auto sixEntries = [](std::vector<int> left) {
    return [left](V& v, Y&) {
      v.NumberEntries = 6;
      v.EntryCenters(5) = 80;
      v.SideGob1.SlabCut = v.SideGob2.SlabCut = 0;
      for (int k : left) v.PillarsLeft.PillarLeft(k) = 1;
    };
  };
  const auto remnant = [](V&, Y& y) {
    y.PrevMining = 1;
    y.RemnantWidth = 100;
    y.GobWidth1 = y.GobWidth2 = 400;
  };
  std::vector<Case> cases;
  for (const auto& [edit, message] : SharedRefusals<V>())
    cases.push_back(dev(
        retreat, [edit](V& v, Y&) { edit(v); }, message));
  for (const auto& [edit, message] : SharedRefusals<FenuData>())
    cases.push_back(gate(
        fiveStages, [edit](FenuData& f, Y&) { edit(f); }, message));
  const Case development[] = {
      dev(
          retreat,
          [](V& v, Y&) {
            v.PillarsLeft.FirstRowLeft = 1;
            v.PillarsLeft.WidthA = 0;
          },
          "Invalid Pillar Width for Row A"),
      dev(
          retreat,
          [](V& v, Y&) {
            v.PillarsLeft.LastRowLeft = 1;
            v.PillarsLeft.WidthB = -1;
          },
          "Invalid Pillar Width for Row B"),
      dev(
          retreat, [](V& v, Y&) { v.PillarsLeft.PillarLeft(1) = 1; },
          "Cannot take slab cut from first side barrier when pillars are left inside the first "
          "side barrier"),
      dev(
          retreat,
          [](V& v, Y&) {
            v.PillarsLeft.PillarLeft(4) = 1;
            v.SideGob2.SlabCut = 5;
          },
          "Cannot take slab cut from second side barrier when pillars are left inside the second "
          "side barrier"),
      dev(
          retreat, [](V& v, Y&) { v.ActiveGob.Extent = -1; }, "Invalid extent of active gob"),
      dev(
          retreat, [](V& v, Y&) { v.ActiveGob.AbutmentAngle = 0; },
          "Invalid abutment angle of active gob"),
      dev(
          retreat, [](V& v, Y&) { v.SideGob1.Extent = -1; }, "Invalid extent of first gob"),
      dev(
          retreat, [](V& v, Y&) { v.SideGob1.AbutmentAngle = 91; },
          "Invalid abutment angle of first gob"),
      dev(
          retreat, [](V& v, Y&) { v.SideGob1.BarrierWidth = -1; },
          "Invalid extent of barrier of first gob"),
      dev(
          retreat, [](V& v, Y&) { v.SideGob1.SlabCut = 101; },
          "Invalid extent of slab cut in barrier of first gob"),
      dev(
          retreat, [](V& v, Y&) { v.SideGob2.Extent = -1; }, "Invalid extent of second gob"),
      dev(
          retreat, [](V& v, Y&) { v.SideGob2.AbutmentAngle = -1; },
          "Invalid abutment angle of second gob"),
      dev(
          retreat, [](V& v, Y&) { v.SideGob2.BarrierWidth = -1; },
          "Invalid extent of barrier of second gob"),
      dev(
          retreat, [](V& v, Y&) { v.SideGob2.SlabCut = 81; },
          "Invalid extent of slab cut in barrier of second gob"),
      dev(
          retreat, [](V& v, Y&) { v.EntryCenters(1) = -10; }, "Invalid entry spacing"),
      dev(
          retreat,
          [](V& v, Y&) {
            v.AdvancedGeometry = 1;
            v.AdvXcutSpacing(2) = -5;
          },
          "Invalid advanced crosscut spacing"),
      dev(
          retreat,
          [](V& v, Y&) {
            v.AdvancedGeometry = 1;
            v.AdvXcutSpacing(3) = 20;
          },
          "Advanced crosscut spacing should be greater than entry width"),
      dev(
          retreat,
          [](V& v, Y&) {
            v.AdvancedGeometry = 1;
            v.AdvXcutAngles(4) = 30;
          },
          "Invalid advanced crosscut angle(s)"),
      dev(
          retreat,
          [](V& v, Y&) {
            v.SideGob1.SlabCut = v.SideGob2.SlabCut = 0;
            for (int k = 1; k <= 4; ++k) v.PillarsLeft.PillarLeft(k) = 1;
          },
          "You can not Leave ALL the panel Pillars"),
      dev(retreat, sixEntries({1, 4}), "Panel Leave pillar should be next to Left Barrier"),
      dev(retreat, sixEntries({2, 5}), "Panel Leave pillar should be next to Right Barrier"),
      dev(retreat, sixEntries({1, 3, 5}),
          "Panel Leave pillar should be contiguous to other Leave Pillars"),
      dev(retreat, sixEntries({1, 2, 5}), ""),
      dev(
          overGob, [](V&, Y& y) { y.Interburden = 0; }, "Invalid interburden thickness"),
      dev(
          overGob, [](V&, Y& y) { y.SeamThickness = -6; }, "Invalid seam thickness"),
      dev(
          overGob, [](V&, Y& y) { y.CMRR = 20; },
          "Invalid CMRR. CMRR should be between 20 and 100"),
      dev(
          overGob, [](V&, Y& y) { y.GobWidth = 0; }, "Invalid gob width"),
      dev(
          overGob,
          [&](V& v, Y& y) {
            remnant(v, y);
            y.RemnantWidth = 0;
          },
          "Invalid remnant width"),
      dev(
          overGob,
          [&](V& v, Y& y) {
            remnant(v, y);
            y.GobWidth1 = 0;
          },
          "Invalid width of Gob 1"),
      dev(
          overGob,
          [&](V& v, Y& y) {
            remnant(v, y);
            y.GobWidth2 = 0;
          },
          "Invalid width of Gob 2"),
      // A value of 0 the "#.##" box shows as ".", which the form's check of typed text refuses.
      dev(
          retreat, [](V& v, Y&) { v.CoalStrength = 0; },
          "In situ coal strength: Value '.' is not a number"),
      dev(
          "1A/Development-Metric", [](V& v, Y&) { v.UnitWeight = 0.001; },
          "Overburden unit weight: Value '.' is not a number"),
      dev(
          retreat,
          [](V& v, Y&) {
            v.XcutAngle = 31;
            v.XcutSpacing = 30;
          },
          kNoPillarBetweenCrosscutsMessage),
  };
  cases.insert(cases.end(), std::begin(development), std::end(development));
  using F = FenuData;
  const Case longwall[] = {
      gate(
          fiveStages, [](F& f, Y&) { f.EntryCenters(1) = -10; }, "Invalid Entry Spacing"),
      gate(
          fiveStages,
          [](F& f, Y&) {
            f.AdvancedGeometry = 1;
            f.AdvXcutSpacing(1) = -5;
          },
          "Invalid Advanced Crosscut Spacing"),
      gate(
          fiveStages,
          [](F& f, Y&) {
            f.AdvancedGeometry = 1;
            f.AdvXcutSpacing(2) = 10;
          },
          "Advanced Crosscut Spacing should be greater than Entry Width"),
      gate(
          fiveStages,
          [](F& f, Y&) {
            f.AdvancedGeometry = 1;
            f.AdvXcutAngles(2) = 95;
          },
          "Invalid Advanced Crosscut Angle(s)"),
      gate(
          fiveStages, [](F& f, Y&) { f.CoalStrength = 0; },
          "In situ coal strength: Value '.' is not a number"),
      gate(
          underRemnant, [](F&, Y& y) { y.Interburden = -1; }, "Invalid interburden thickness"),
      gate(
          underRemnant, [](F&, Y& y) { y.SeamThickness = 0; }, "Invalid seam thickness"),
      gate(
          underRemnant, [](F&, Y& y) { y.CMRR = 15; },
          "Invalid CMRR. CMRR should be between 20 and 100"),
      gate(
          underRemnant, [](F&, Y& y) { y.RemnantWidth = 0; }, "Invalid remnant width"),
      gate(
          underRemnant, [](F&, Y& y) { y.GobWidth1 = 0; }, "Invalid width of Gob 1"),
      gate(
          underRemnant, [](F&, Y& y) { y.GobWidth2 = -400; }, "Invalid width of Gob 2"),
      gate(
          underRemnant,
          [](F&, Y& y) {
            y.PrevMining = 0;
            y.GobWidth = 0;
          },
          "Invalid gob width"),
  };
  cases.insert(cases.end(), std::begin(longwall), std::end(longwall));

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + ": " + (c.refusal.empty() ? "runs" : c.refusal));
    const fs::path file = home.path() / "checks.tes";
    Project().reset();
    ASSERT_TRUE(FileOpen(Project(), kExamples / (std::string(c.example) + ".tes"),
                         NewProjectOptionsFromSettings()));
    c.edit(Project());
    Project().CurrentFileName = file.string();
    ASSERT_TRUE(FileSave(Project()));
    sameVerdict(file, c.refusal);
    ASSERT_FALSE(HasFatalFailure());
  }
}

// A longwall multiple-seam project saved by the form (which stores all loading stages) runs with
// development loading only in the windows and in report-dump alike: no tailgate paragraph, no
// first side abutment lines.
TEST_F(ExampleFormsTest, LongwallMultipleSeamSavedByTheFormGivesTheSamePagesBothWays) {
  const fs::path file = home.path() / "gate-under-remnant.tkr";
  fs::copy_file(kExamples / "3" / "Gate-Under-Remnant.tes", file);
  open(file);
  ASSERT_FALSE(HasFatalFailure());
  controls().box("txtDepthCover")->setText("950");
  ok();
  EXPECT_FALSE(Project().ProjectSaved);
  EXPECT_EQ(Project().FenuFormData.LoadingSelection, 3);
  w->mnuFileItem_Click(2);
  open(file);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<std::string> shown = results();
  EXPECT_EQ(shown, DumpPages(file, home.path()));
  std::string all;
  for (const std::string& page : shown) all += page;
  EXPECT_EQ(all.find("First Side Abutment Load"), std::string::npos);
  EXPECT_EQ(all.find("R-FACTOR For First Side Abutment"), std::string::npos);
}

// A longwall project file may store a barrier width, a slab cut or an active-gob angle that no
// box of the longwall form shows. None reaches a run: Results in the form, Results after File >
// Print Preview (which copies the saved records into the working ones) and report-dump print the
// example's pages, no page holds a negative number, and OK and File > Save keep what the file
// stores. The graphs' side is in GraphCalcTest.
TEST_F(ExampleFormsTest, HiddenLongwallFieldsChangeNoRoad) {
  for (const char* example : {"1C/Gate-Five-Stages", "1C/Gate-Metric"}) {
    const std::vector<std::string> expected =
        DumpPages(kExamples / (std::string(example) + ".tes"), home.path());
    for (const test::HiddenFieldsCase& c : test::kHiddenLongwallFields) {
      SCOPED_TRACE(std::string(example) + ", " + c.name);
      const fs::path file = home.path() / "hidden.tes";
      Project().reset();
      ASSERT_TRUE(FileOpen(Project(), kExamples / (std::string(example) + ".tes"),
                           NewProjectOptionsFromSettings()));
      c.edit(Project().FenuFormData);
      Project().CurrentFileName = file.string();
      ASSERT_TRUE(FileSave(Project()));
      const std::string bytes = test::ReadWholeFile(file);

      EXPECT_EQ(DumpPages(file, home.path()), expected);
      open(file);
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_EQ(results(), expected);
      ok();
      w->mnuFileItem_Click(11);  // File > Print Preview
      // The working record now holds the stored values the form does not show.
      EXPECT_TRUE(Project().FenuInput.SideGob1 == Project().FenuFormData.SideGob1 &&
                  Project().FenuInput.SideGob2 == Project().FenuFormData.SideGob2 &&
                  Project().FenuInput.ActiveGob == Project().FenuFormData.ActiveGob);
      open(file);
      ASSERT_FALSE(HasFatalFailure());
      const std::vector<std::string> afterPreview = results();
      EXPECT_EQ(afterPreview, expected);
      for (const std::string& page : afterPreview) EXPECT_EQ(test::NegativeNumberIn(page), "");
      ok();
      w->mnuFileItem_Click(2);  // File > Save
      EXPECT_EQ(test::ReadWholeFile(file), bytes);
    }
  }
}

// The plan of a longwall project by every road that draws one, after File > Print Preview has
// copied the saved records, panels' barriers and slab cuts included, into the working ones: the
// form's own preview, View Plan and, after a run, View Plots (whose display list its File > Print
// paints). Whatever barrier or slab cut the file stores, each draws what it draws for 0.
TEST_F(ExampleFormsTest, HiddenLongwallFieldsChangeNoPlan) {
  struct Roads {
    QImage preview;
    PlanPicture viewPlan, viewPlots;
  };
  auto roads = [&](const fs::path& file) {
    Roads r;
    open(file);
    if (HasFatalFailure()) return r;
    ok();
    w->mnuFileItem_Click(11);  // File > Print Preview
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("tesk::frmPreview")) top->close();
    QApplication::processEvents();
    w->mnuEditItem_Click(2);  // Input > Longwall Gate...
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmFENUParm*>(top); f && f->isVisible()) fenu = f;
    if (!fenu) return r;
    settings().ViewChildWindow = 0;
    controls().get<QPushButton>("cmdView")->click();
    r.preview = controls().get<PictureBox>("Picture3")->render();
    settings().ViewChildWindow = 1;
    controls().get<QPushButton>("cmdView")->click();
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* plan = qobject_cast<frmPicture*>(top); plan && plan->isVisible()) {
        r.viewPlan = plan->picture();
        plan->close();
      }
    QApplication::processEvents();
    controls().get<QPushButton>("cmdResults")->click();
    QApplication::processEvents();
    if (!ResultsForm()) return r;
    ResultsForm()->ViewPlots();
    QApplication::processEvents();
    if (auto* plots = qobject_cast<PlanWindow*>(ResultsForm()->planWindow())) {
      r.viewPlots = plots->picture();
      plots->close();
    }
    QApplication::processEvents();
    closeResults();
    ok();
    return r;
  };
  const fs::path example = kExamples / "1C/Gate-Five-Stages.tes";
  const Roads expected = roads(example);
  ASSERT_FALSE(expected.preview.isNull());
  ASSERT_FALSE(expected.viewPlan.Lines.empty());
  ASSERT_FALSE(expected.viewPlots.Lines.empty());
  for (const test::HiddenFieldsCase& c : test::kHiddenLongwallFields) {
    SCOPED_TRACE(c.name);
    const fs::path file = home.path() / "hidden.tes";
    Project().reset();
    ASSERT_TRUE(FileOpen(Project(), example, NewProjectOptionsFromSettings()));
    c.edit(Project().FenuFormData);
    Project().CurrentFileName = file.string();
    ASSERT_TRUE(FileSave(Project()));
    const Roads drawn = roads(file);
    EXPECT_TRUE(drawn.preview == expected.preview) << "the form's preview";
    EXPECT_TRUE(drawn.viewPlan == expected.viewPlan) << "View Plan";
    EXPECT_TRUE(drawn.viewPlots == expected.viewPlots) << "View Plots";
  }
}

// The first start (the fixture's, from an empty home) has copied one starter project a group
// from the program folder into the user's data folder; File > Open starts there and its filter
// lists them, each the same project as its example.
TEST_F(ExampleFormsTest, FirstStartLeavesTheStarterProjectsWhereFileOpenStarts) {
  std::vector<examples::ExampleInputs> starters;
  for (const examples::ExampleInputs& e : examples::ReadExampleTable(kExamples / "inputs.txt"))
    if (!e.starter.empty()) starters.push_back(e);
  ASSERT_EQ(starters.size(), 6u);
  dialogs.queueCancelledFile();
  w->mnuFileItem_Click(1);
  ASSERT_FALSE(dialogs.fileRequests.empty());
  const FileDialogRequest& request = dialogs.fileRequests.back();
  EXPECT_EQ(QDir(request.directory).canonicalPath(),
            QDir(QString::fromStdString(Folders().UserDataPath)).canonicalPath());
  EXPECT_TRUE(request.filter.contains("*.TKR")) << request.filter.toStdString();
  const QStringList listed =
      QDir(request.directory).entryList({"*.TKR", "*.tkr"}, QDir::Files, QDir::Name);
  QStringList expected;
  for (const examples::ExampleInputs& e : starters)
    expected << QString::fromStdString(e.starter + ".TKR");
  expected.sort();
  EXPECT_EQ(listed, expected);
  for (const examples::ExampleInputs& e : starters)
    EXPECT_EQ(test::ReadWholeFile(Folders().UserDataPath + e.starter + ".TKR"),
              test::ReadWholeFile(kExamples / (e.path + ".tes")))
        << e.starter;
}

// File > Open's own filter, the one it starts with, shows the projects of the chosen extension
// and those ending in ".tes" (the examples' and the batch run's), in capitals or small letters,
// and no other file: every example of a folder is listed. The save dialog keeps to the chosen
// extension, which a name typed without one gets.
TEST_F(ExampleFormsTest, FileOpenFilterListsTheExampleProjects) {
  dialogs.queueCancelledFile();
  w->mnuFileItem_Click(1);
  ASSERT_FALSE(dialogs.fileRequests.empty());
  const FileDialogRequest open = dialogs.fileRequests.back();
  EXPECT_EQ(open.selectedFilter.toStdString(), "TESK-RUV Files (*.TKR *.tkr *.TES *.tes)");
  EXPECT_EQ(open.filter, "All Files (*);;" + open.selectedFilter) << open.filter.toStdString();
  const QStringList patterns = FilterPatterns(open.selectedFilter);
  const QDir::Filters files = QDir::Files | QDir::CaseSensitive;
  for (const char* group : {"1A", "1B", "1C", "1D", "2", "3"}) {
    const QDir folder(qs(kExamples / group));
    EXPECT_FALSE(folder.entryList(patterns, files).isEmpty()) << group;
    EXPECT_EQ(Names(folder.entryList(patterns, files)), Names(folder.entryList({"*.tes"}, files)))
        << group;
  }
  const fs::path mixed = home.path() / "mixed";
  fs::create_directories(mixed);
  for (const char* name : {"a.TKR", "b.tkr", "c.tes", "d.TES", "e.txt", "f.tesk", "tes"})
    std::ofstream(mixed / name) << "x";
  EXPECT_EQ(Names(QDir(qs(mixed)).entryList(patterns, files)), "a.TKR, b.tkr, c.tes, d.TES");

  dialogs.queueCancelledFile();
  w->mnuFileItem_Click(3);
  const FileDialogRequest save = dialogs.fileRequests.back();
  EXPECT_EQ(save.mode, FileDialogRequest::Mode::Save);
  EXPECT_EQ(save.selectedFilter.toStdString(), "TESK-RUV Files (*.TKR *.tkr)");
  EXPECT_EQ(save.defaultSuffix.toStdString(), "TKR");
}

// The open dialog itself, Qt's own as on a desktop without a native one, given what File > Open
// gives it: gone to examples/1B it lists the six examples, and the one double-clicked opens under
// its own name. Save As then offers that name, ".tes" and all.
TEST_F(ExampleFormsTest, OpenDialogListsAndOpensTheExamples) {
  const bool nativeOff = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  struct Restore {
    bool value;
    ~Restore() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, value); }
  } restore{nativeOff};
  dialogs.queueCancelledFile();
  w->mnuFileItem_Click(1);
  ASSERT_FALSE(dialogs.fileRequests.empty());
  const FileDialogRequest request = dialogs.fileRequests.back();

  const fs::path folder = kExamples / "1B";
  const QStringList examples = QDir(qs(folder)).entryList({"*.tes"}, QDir::Files, QDir::Name);
  const QString pick = "Bleeder-Two-Side-Gobs.tes";
  QStringList listed;
  QTimer::singleShot(0, w, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    const auto choose = [&] {
      auto* list = dialog->findChild<QListView*>("listView");
      ASSERT_TRUE(list);
      dialog->setDirectory(qs(folder));
      const QAbstractItemModel* model = list->model();
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return model->rowCount(list->rootIndex()) == examples.size(); }, 10000));
      for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
        listed << model->index(row, 0, list->rootIndex()).data().toString();
      const QModelIndexList found = model->match(model->index(0, 0, list->rootIndex()),
                                                 Qt::DisplayRole, pick, 1, Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      const QPoint at = list->visualRect(found.front()).center();
      // A double-click as the window system delivers it: a click, then the second press.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    choose();
    if (dialog->isVisible()) dialog->reject();
  });
  const std::optional<QString> chosen = QtAppDialogs().fileDialog(w, request);
  listed.sort();
  EXPECT_EQ(examples.size(), 6);
  EXPECT_EQ(Names(listed), Names(examples));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(QFileInfo(*chosen).canonicalFilePath().toStdString(),
            QFileInfo(qs(folder / pick.toStdString())).canonicalFilePath().toStdString());

  dialogs.queueFile(*chosen);
  w->mnuFileItem_Click(1);
  EXPECT_EQ(Project().CurrentFileName, chosen->toStdString());
  EXPECT_EQ(Project().ProjTitle, "Bleeder pillars between two side gobs");
  EXPECT_TRUE(Project().ProjectSaved);
  EXPECT_TRUE(w->windowTitle().contains(pick)) << w->windowTitle().toStdString();
  dialogs.queueCancelledFile();
  w->mnuFileItem_Click(3);
  EXPECT_EQ(dialogs.fileRequests.back().fileName.toStdString(), pick.toStdString());
  EXPECT_EQ(Project().CurrentFileName, chosen->toStdString());
}

}  // namespace
}  // namespace tesk
