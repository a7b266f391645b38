// Parametric graphs through the real program: open a project, run it from its parameter form,
// and in the results window choose every entry of the graph list. Each entry shows its curves in
// the graph window with titles in the project's units; afterwards the report and the project file
// are as the run left them.
#include "ScriptedDialogs.h"

#include "app/ui/AppMain.h"
#include "app/ui/frmMain.h"
#include "project/ProjectState.h"
#include "results/GraphCalc.h"
#include "results/GraphData.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/frmGraph.h"
#include "results/ui/frmGraphOpt.h"
#include "services/IniFile.h"
#include "services/DataFolders.h"
#include "services/GraphDefaults.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that a changed line ending counts as a difference too. A file that
// cannot be opened gives an empty string.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Input > the analysis's parameter form (1 development, 2 longwall).
QWidget* OpenForm(frmMain& w, int item) {
  // The click returns nothing, so the form is looked up by object name among the top-level
  // widgets. Only a visible one counts, since a closed form can stay in that list until its
  // deferred delete runs; null means no form opened.
  w.mnuEditItem_Click(item);
  const QString name = item == 1 ? "frmVORNAParm" : "frmFENUParm";
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == name && top->isVisible()) return top;
  return nullptr;
}

TEST(GraphsEndToEnd, EveryListEntryOfEachResultsWindowDrawsItsGraph) {
  // TESK_TEST_DATA lies two levels below the folder that holds each module's data, hence the two
  // parent_path() calls.
  const fs::path tests = fs::path(TESK_TEST_DATA).parent_path().parent_path();
  struct Fixture {
    fs::path file;
    int analysis;        // 1 development, 0 longwall
    bool multipleSeam;   // the project's multiple-seam switch: kinds 5 to 10 (11) offered
    const char* length;  // unit label of the x axis
    const char* stress;
  } fixtures[] = {
      {tests / "multiseam" / "data" / "dev_multiseam.tkr", 1, true, " (ft)", " (psi)"},
      {tests / "multiseam" / "data" / "dev_multiseam_metric.tkr", 1, true, " (m)", " (MPa)"},
      {tests / "analysis" / "data" / "dev_retreat_two_gobs.tkr", 1, false, " (ft)", " (psi)"},
      {tests / "multiseam" / "data" / "longwall_multiseam.tkr", 0, true, " (ft)", " (psi)"},
      {tests / "multiseam" / "data" / "longwall_multiseam_metric.tkr", 0, true, " (m)", " (MPa)"},
      {tests / "analysis" / "data" / "longwall_three_stages.tkr", 0, false, " (ft)", " (psi)"}};
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.file.filename().string());
    // Project, settings and units are global and outlive a pass. Without the resets the metric
    // fixture's units could carry over into the next one, which expects " (ft)" and " (psi)".
    Project().reset();
    ResetSettings();
    Units().reset();
    test::TempHome home;
    test::ScriptedMessagePort port;
    test::ScriptedDialogs dialogs;
    // The answer has to be queued before Main runs, because the disclaimer comes up inside that
    // call.
    dialogs.queueModal(test::AcceptDisclaimer());
    StartupResult started = Main({}, dialogs);
    frmMain* w = started.window.get();
    ASSERT_TRUE(w);
    settings().ShowInputScreenOnLoad = 0;
    settings().iOptDir = 3;
    const fs::path work = home.path() / "work";
    fs::create_directories(work);
    Folders().SharedTempPath = work.string() + "/";

    const fs::path project = home.path() / f.file.filename();
    // Works on a copy, so the fixture stays as it is. The bytes are taken before the program opens
    // the file and are compared again after the last graph.
    fs::copy_file(f.file, project);
    const std::string saved = FileBytes(project);
    dialogs.queueFile(QString::fromStdString(project.string()));
    w->mnuFileItem_Click(1);
    ASSERT_EQ(Project().CurrentFileName, project.string());

    const bool development = f.analysis == 1;
    // The menu index is 1 or 2, while the graph window lookup below uses the fixture's own 1 or 0.
    // QPointer turns null when the form is deleted, which the clean-up at the end relies on.
    QPointer<QWidget> form = OpenForm(*w, development ? 1 : 2);
    ASSERT_FALSE(form.isNull());
    form->findChild<QPushButton*>("cmdResults")->click();
    QPointer<frmResTxtPlt> results = ResultsForm();
    ASSERT_FALSE(results.isNull());
    // The baseline is taken after the run, not after opening, so that only changes made by the
    // graphs can fail the comparisons below.
    const bool projectSaved = Project().ProjectSaved;
    std::vector<std::string> pages;
    // OutBufLastPage is an index, not a count, and page 0 is kept as well: a last page of 4 gives
    // five strings.
    for (int16_t page = 0; page <= Project().OutBufLastPage; ++page)
      pages.push_back(Project().OutBuf(page));
    const QString shown = results->reportBox()->toPlainText();

    auto* cmdGraph = results->findChild<QPushButton*>("cmdGraph");
    ASSERT_TRUE(cmdGraph && cmdGraph->isEnabled());
    cmdGraph->click();
    QListWidget* list = results->graphList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->count(), 0);
    EXPECT_EQ(
        (development ? Project().VornaInput.MultipleSeam : Project().FenuInput.MultipleSeam) != 0,
        f.multipleSeam);
    // A single-seam project offers at most five entries, and the multiple-seam kinds push the
    // count above that.
    EXPECT_EQ(list->count() > 5, f.multipleSeam);
    for (int row = 0; row < list->count(); ++row) {
      QListWidgetItem* item = list->item(row);
      // The kind is read from the item's data and not taken from the row, so the expectations
      // below don't depend on the order of the list.
      const int kind = item->data(Qt::UserRole).toInt();
      SCOPED_TRACE(item->text().toStdString());
      // Choosing an entry hides the list, so from the second row on the button has to bring it
      // back first.
      if (!list->isVisible()) cmdGraph->click();
      const size_t boxes = port.boxes().size();
      emit list->itemClicked(item);
      // An unchanged box count shows that the graph was drawn without a message. On failure the
      // text of the last message is printed, if there is one.
      EXPECT_EQ(port.boxes().size(), boxes) << (port.boxes().empty() ? "" : port.last().prompt);
      EXPECT_FALSE(list->isVisible());
      EXPECT_TRUE(results->isEnabled());

      frmGraph* graph = GraphWindowIfOpen(f.analysis);
      ASSERT_NE(graph, nullptr);
      EXPECT_TRUE(graph->isVisible());
      EXPECT_EQ(Graph().GraphKind, kind);
      const QList<QAbstractSeries*> curves = graph->chart()->series();
      EXPECT_EQ(curves.size(), GraphCurveCount(kind, f.analysis));
      for (QAbstractSeries* c : curves) EXPECT_GT(static_cast<QLineSeries*>(c)->count(), 0);
      // Kinds 6 to 9 are held only to the check above, that no curve is empty.
      if (kind <= 5 || kind >= 10) {
        EXPECT_EQ(static_cast<QLineSeries*>(curves.front())->count(), 6) << "the default range";
      }
      EXPECT_TRUE(graph->axisX()->titleText().endsWith(f.length))
          << graph->axisX()->titleText().toStdString();
      const QString y = graph->axisY()->titleText();
      // Kind 5 plots a length and higher kinds a stress; lower kinds carry no unit. In a metric
      // project kind 5 ends in " (m)", kind 6 in " (MPa)", and kind 3 has no parenthesis at all.
      if (kind == 5) {
        EXPECT_TRUE(y.endsWith(f.length)) << y.toStdString();
      } else if (kind > 5) {
        EXPECT_TRUE(y.endsWith(f.stress)) << y.toStdString();
      } else {
        EXPECT_FALSE(y.contains('(')) << y.toStdString();
      }

      // Compared after each entry, not once at the end, so the trace names the entry that touched
      // the report.
      for (int16_t page = 0; page <= Project().OutBufLastPage; ++page)
        EXPECT_EQ(Project().OutBuf(page), pages[std::size_t(page)]) << "page " << page;
      EXPECT_EQ(results->reportBox()->toPlainText(), shown);
    }
    EXPECT_EQ(Project().ProjectSaved, projectSaved);
    EXPECT_EQ(FileBytes(project), saved);

    // Basic Options over the last graph, through the program's dialog port: OK writes [Graph] and
    // the chart takes the new header.
    frmGraph* shownGraph = GraphWindowIfOpen(f.analysis);
    ASSERT_NE(shownGraph, nullptr);
    // Queued before the action is triggered, because the dialog is handled inside trigger(). A
    // failed ASSERT in here leaves only the lambda; the test itself goes on.
    dialogs.queueModal([](QDialog& d) {
      auto* options = qobject_cast<frmGraphOpt*>(&d);
      ASSERT_NE(options, nullptr);
      options->controls().get<QRadioButton>("Option1_1")->click();
      options->controls().box("Text1")->setText("Seam graphs");
      options->controls().get<QPushButton>("Command2")->click();
    });
    shownGraph->findChild<QAction*>("GraphOptions_1")->trigger();
    EXPECT_EQ(dialogs.modalShown.back(), development ? "frmGraphOptVORNA" : "frmGraphOptFENU");
    EXPECT_EQ(shownGraph->chart()->title(), "Seam graphs");
    EXPECT_EQ(LoadIniFile(settings().IniFileName).value("Graph", "GraphTitle"), "Seam graphs");

    // Closing the results window closes the graph window too.
    QPointer<frmGraph> graph = GraphWindowIfOpen(f.analysis);
    results->cmdOK_Click();
    // Deferred deletes are sent by hand because no event loop runs here to deliver them. The graph
    // window may be deleted or just hidden; both count as closed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(graph.isNull() || !graph->isVisible());

    // The form may ask before it discards; it must be gone before the next project's form opens.
    form->close();
    if (!form.isNull() && form->isVisible()) {
      port.queue(IdYes);
      form->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A form left visible would have the same object name as the next one, and OpenForm could
    // return it instead.
    ASSERT_TRUE(form.isNull() || !form->isVisible());
    started.window->close();
    started.window.reset();
  }
  // Leaves the globals clean for whichever test runs next in this process.
  Project().reset();
  ResetSettings();
  Units().reset();
}

}  // namespace
}  // namespace tesk
