// Every window of the running program looked at as a mouse user meets it, in the states that show
// or hide controls: each control a user clicks is the one under its centre, and every label shows
// its whole text, and the window lies on the desktop (WindowCheck); a window opened from the
// results window (plan, graph, chart, grid, solver output) leaves its buttons free. The suite runs
// these tests again with text at 125 % and 150 %, at scale 2 on a 1920 x 1200 desktop, and the
// forms' windows on a 1366 x 768 desktop. The three controls a label once covered answer a click at
// their centre.
#include "RunningProgram.h"
#include "WindowCheck.h"

#include "app/ui/frmMain.h"
#include "forms/ui/frmCMRREst.h"
#include "forms/ui/frmFENUParm.h"
#include "forms/ui/frmVORNAParm.h"
#include "multiseam/ui/frmPlotCrit.h"
#include "plots/ui/PlanWindow.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/frmGraph.h"
#include "services/Settings.h"
#include "services/ui/FormBuilder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace tesk {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(TESK_TEST_DATA).parent_path().parent_path();

std::string Faults(const test::WindowCheck& check) {
  std::string text;
  for (const std::string& fault : check.faults()) text += fault + "\n";
  return text;
}

// The next modal window is looked at, then left with Esc (or closed).
void LookAtNextModal(test::WindowCheck& check, const std::string& state) {
  QTimer::singleShot(0, [&check, state] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      ADD_FAILURE() << "no modal window for " << state;
      return;
    }
    check.look(modal, state);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &esc);
    if (modal->isVisible()) modal->close();
  });
}

// A scripted modal dialog looked at, then closed.
test::ScriptedDialogs::Action LookAt(test::WindowCheck& check, const std::string& state) {
  return [&check, state](QDialog& d) {
    check.look(&d, state);
    d.reject();
  };
}

// The buttons of `opener` that `child` covers (both on the desktop, whose room suffices for both
// in every run of these tests).
std::string CoveredButtons(const QWidget* opener, const QWidget* child) {
  std::string covered;
  for (const QPushButton* b : opener->findChildren<QPushButton*>())
    if (b->window() == opener && b->isVisible() &&
        child->frameGeometry().intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
      covered += " \"" + b->text().toStdString() + "\"";
  return covered;
}

QWidget* NewTopLevel(const QList<QWidget*>& before, const char* className) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->inherits(className) && top->isVisible() && !before.contains(top)) return top;
  return nullptr;
}

class EveryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.window());
    settings().ShowInputScreenOnLoad = 0;
    settings().Ruv2DViewOutput = 1;
    settings().ViewChildWindow = 1;
    settings().iOptDir = 3;
    program.useWorkFolder();
  }

  void open(const fs::path& file) { ASSERT_TRUE(program.openCopy(file)) << file; }

  // Input > the project's parameter form.
  QWidget* openForm(bool development) { return program.openParameterForm(development); }

  static const BuiltForm& controls(QWidget* form) {
    if (auto* vorna = qobject_cast<frmVORNAParm*>(form)) return vorna->controls();
    return qobject_cast<frmFENUParm*>(form)->controls();
  }

  void closeForm(QWidget* form) {
    const QPointer<QWidget> alive(form);
    form->close();
    if (alive && alive->isVisible()) {  // it asked whether to discard the changes: Yes
      program.port.queue(IdYes);
      form->close();
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Each tab of the form that shows.
  void lookAtTabs(QWidget* form, const std::string& state) {
    QTabWidget* tabs = controls(form).tabs("SSTab1");
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      check.look(form, state + ", tab " + tabs->tabText(i).toStdString());
    }
  }

  // The results window of the form's Results and every window it opens.
  void lookAtResults(QWidget* form, const std::string& state, bool development, bool multipleSeam) {
    controls(form).get<QPushButton>("cmdResults")->click();
    QPointer<frmResTxtPlt> results = ResultsForm();
    ASSERT_FALSE(results.isNull());
    check.look(results, state);

    QList<QWidget*> before = QApplication::topLevelWidgets();
    results->findChild<QPushButton*>("Command9")->click();  // View Plots
    QList<QPointer<QWidget>> plans;
    while (QWidget* plan = NewTopLevel(before, "tesk::PlanWindow")) {
      check.look(plan, state + ", View Plots");
      EXPECT_EQ(CoveredButtons(results, plan), "") << state << ", View Plots";
      before.push_back(plan);
      plans.push_back(plan);
    }
    EXPECT_FALSE(plans.isEmpty());
    for (const QPointer<QWidget>& plan : plans)
      if (plan) plan->close();
    QApplication::processEvents();

    auto* graphs = results->findChild<QPushButton*>("cmdGraph");
    if (graphs->isEnabled()) {
      graphs->click();
      QListWidget* list = results->graphList();
      check.look(results, state + ", graph list", list);
      emit list->itemClicked(list->item(0));
      frmGraph* graph = GraphWindowIfOpen(development ? 1 : 0);
      if (graph) {
        check.look(graph, state);
        EXPECT_EQ(CoveredButtons(results, graph), "") << state;
        program.dialogs.queueModal(LookAt(check, state));
        graph->ShowOptions();
        graph->close();
      } else {
        ADD_FAILURE() << "no graph window";
      }
    }
    if (multipleSeam) {
      results->findChild<QPushButton*>("cmdViewRes")->click();
      if (auto* chart = results->findChild<QWidget*>("frmPlotCrit")) {
        check.look(chart, state);
        EXPECT_EQ(CoveredButtons(results, chart), "") << state;
      } else {
        ADD_FAILURE() << "no critical-interburden chart";
      }
      for (const char* button : {"cmdViewGrid", "cmdRuv2DRes"}) {
        program.dialogs.queueModal([this, state, results, button](QDialog& window) {
          // Where a window system may open it: over the left half of the report's buttons.
          const QRect r = results->frameGeometry();
          window.move(r.right() - 120, r.top());
          check.look(&window, state + ", " + button);
          EXPECT_EQ(CoveredButtons(results, &window), "") << state << ", " << button;
          window.reject();
        });
        results->findChild<QPushButton*>(button)->click();
      }
    }
    results->cmdOK_Click();
    QApplication::processEvents();
  }

  // Opens the project's form and looks at its tabs, the windows of its Results and View Plan, and
  // the form with advanced geometry on.
  QWidget* lookAtFormOf(const fs::path& file, bool development, bool multipleSeam) {
    const std::string name = file.filename().string();
    open(file);
    QWidget* form = openForm(development);
    if (!form) return nullptr;
    const BuiltForm& f = controls(form);
    lookAtTabs(form, name);
    lookAtResults(form, name, development, multipleSeam);

    const QList<QWidget*> before = QApplication::topLevelWidgets();
    f.get<QPushButton>("cmdView")->click();
    if (QWidget* plan = NewTopLevel(before, "tesk::PlanWindow")) {
      check.look(plan, name + ", View Plan");
      plan->close();
    } else {
      ADD_FAILURE() << "no plan window";
    }
    QApplication::processEvents();

    f.check("chkAdvanced")->setChecked(true);
    f.tabs("SSTab1")->setCurrentIndex(0);
    check.look(form, name + ", advanced geometry");
    return form;
  }

  // The estimator and the large view of the multiple-seam tab.
  void lookAtEstimatorAndLargeView(QWidget* form, const std::string& name, const char* manual,
                                   const char* estimator) {
    const BuiltForm& f = controls(form);
    f.tabs("SSTab1")->setCurrentIndex(3);
    f.check(manual)->setChecked(false);
    LookAtNextModal(check, name);
    f.get<QPushButton>(estimator)->click();
    LookAtNextModal(check, name);
    f.get<QPushButton>("cmdViewLarge")->click();
  }

  test::RunningProgram program;
  test::WindowCheck check;
};

TEST_F(EveryWindow, DevelopmentFormInEveryStateAndTheWindowsItOpens) {
  const struct {
    fs::path file;
    bool multipleSeam;
  } cases[] = {{kTests / "analysis" / "data" / "dev_retreat_two_gobs.tkr", false},
               {kTests / "analysis" / "data" / "dev_retreat_metric.tkr", false},
               {kTests / "multiseam" / "data" / "dev_multiseam.tkr", true},
               {kTests / "multiseam" / "data" / "dev_multiseam_metric.tkr", true}};
  for (const auto& c : cases) {
    const std::string name = c.file.filename().string();
    SCOPED_TRACE(name);
    QWidget* form = lookAtFormOf(c.file, true, c.multipleSeam);
    ASSERT_TRUE(form);
    const BuiltForm& f = controls(form);

    f.check("chkPillarRec")->setChecked(true);
    f.tabs("SSTab1")->setCurrentIndex(2);
    f.group("optAnal")[3]->click();
    for (const char* barrier : {"txtBarrierFirstGob", "txtBarrierSecondGob", "txtExtentActiveGob"})
      if (f.box(barrier)->text().toDouble() <= 0) f.box(barrier)->setText("100");
    f.check("chkRowA")->setChecked(true);
    f.check("chkRowB")->setChecked(true);
    check.look(form, name + ", two side gobs with rows A and B");

    f.check("chkMultiple")->setChecked(true);
    lookAtTabs(form, name + ", multiple seam");
    lookAtEstimatorAndLargeView(form, name, "chkCMRRManual1", "cmdCMRR");
    closeForm(form);
  }
  EXPECT_TRUE(check.faults().empty()) << Faults(check);
  EXPECT_EQ(check.helpAnswered(), (std::set<std::string>{"frmVORNAParm", "frmResTxtPltVORNA",
                                                         "frmGraphOptVORNA", "frmCMRREst"}));
}

TEST_F(EveryWindow, LongwallFormInEveryStateAndTheWindowsItOpens) {
  const struct {
    fs::path file;
    bool multipleSeam;
  } cases[] = {{kTests / "analysis" / "data" / "longwall_three_stages.tkr", false},
               {kTests / "analysis" / "data" / "longwall_metric.tkr", false},
               {kTests / "multiseam" / "data" / "longwall_multiseam.tkr", true},
               {kTests / "multiseam" / "data" / "longwall_multiseam_metric.tkr", true}};
  for (const auto& c : cases) {
    const std::string name = c.file.filename().string();
    SCOPED_TRACE(name);
    QWidget* form = lookAtFormOf(c.file, false, c.multipleSeam);
    ASSERT_TRUE(form);
    const BuiltForm& f = controls(form);
    f.box("txtExtentFirstGob")->setText("0");
    f.check("chkMultiple")->setChecked(false);
    lookAtTabs(form, name + ", one panel");
    f.check("chkMultiple")->setChecked(true);
    lookAtTabs(form, name + ", multiple seam");
    lookAtEstimatorAndLargeView(form, name, "chkCMRRManual2", "cmdCMRR2");
    closeForm(form);
  }
  EXPECT_TRUE(check.faults().empty()) << Faults(check);
  EXPECT_EQ(check.helpAnswered(), (std::set<std::string>{"frmFENUParm", "frmResTxtPltFENU",
                                                         "frmGraphOptFENU", "frmCMRREst"}));
}

TEST_F(EveryWindow, MainAndToolWindows) {
  frmMain* w = program.window();
  open(kTests / "analysis" / "data" / "dev_retreat_two_gobs.tkr");
  check.look(w, "project open");

  // Settings, and the folder picker its button opens.
  program.dialogs.queueModal([this](QDialog& d) {
    check.look(&d, "settings");
    program.dialogs.queueModal(LookAt(check, "settings"));
    d.findChild<QPushButton*>("cmdSetPath")->click();
    d.reject();
  });
  w->mnuUtilItem_Click(0);

  w->mnuUtilItem_Click(1);  // options, each tab, and its estimator
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() != "frmTESKOpts" || !top->isVisible()) continue;
    auto* tabs = top->findChild<QTabWidget*>("SSTab1");
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      check.look(top, "tab " + tabs->tabText(i).toStdString());
    }
    if (auto* estimator = top->findChild<QPushButton*>("cmdCMRR1");
        estimator && estimator->isEnabled()) {
      program.dialogs.queueModal(LookAt(check, "from the options"));
      estimator->click();
    }
    program.port.queue(IdNo);
    top->close();
  }
  QApplication::processEvents();

  for (int item : {2, 3, 4}) {  // grid colours, unit calculator, unit conversion
    program.dialogs.queueModal(LookAt(check, "utilities"));
    w->mnuUtilItem_Click(item);
  }
  program.dialogs.queueModal([this](QDialog& d) {
    check.look(&d, "description");
    // The title box keeps the room it was designed with: the example's title shows whole.
    const auto* title = d.findChild<QLineEdit*>("Text1");
    EXPECT_LT(title->fontMetrics().horizontalAdvance(title->text()),
              title->contentsRect().width() - 4)
        << title->text().toStdString();
    d.reject();
  });
  w->mnuEditItem_Click(0);
  program.dialogs.queueModal(LookAt(check, "input report"));
  w->mnuFileItem_Click(11);
  program.dialogs.queueModal(LookAt(check, "text browser"));
  w->mnuFileItem_Click(13);
  for (int item : {6, 8}) {  // resource files, disclaimer
    program.dialogs.queueModal([this, item](QDialog& d) {
      check.look(&d, "help");
      if (item == 8)
        test::AcceptDisclaimer()(d);
      else
        d.reject();
    });
    w->mnuHelpItem_Click(item);
  }
  EXPECT_FALSE(w->unloaded());
  EXPECT_GE(check.seen().size(), 13u);
  EXPECT_TRUE(check.faults().empty()) << Faults(check);
  EXPECT_EQ(
      check.helpAnswered(),
      (std::set<std::string>{"frmSet", "frmPath", "frmTESKOpts", "frmCMRREst", "frmGridColors",
                             "frmUnits", "frmConvert", "frmTESKDesc", "frmPreview"}));
}

// Plans, the critical-interburden chart and the entry lines of the form are drawn at the screen's
// device-pixel ratio (the suite runs this test again at scales 1.5 and 2).
TEST_F(EveryWindow, PicturesAtTheScreensPixelRatio) {
  open(kTests / "multiseam" / "data" / "dev_multiseam.tkr");
  QWidget* form = openForm(true);
  ASSERT_TRUE(form);
  const BuiltForm& f = controls(form);
  const qreal ratio = form->devicePixelRatioF();

  // Each shown entry line covers device pixels at its place.
  f.tabs("SSTab1")->setCurrentIndex(0);
  QApplication::processEvents();
  QWidget* frame = f.widget("Frame6");
  const QImage drawn = frame->grab().toImage();
  for (int i = 1; i <= 10; ++i) {
    QWidget* line = f.widget("Line1", i);
    if (line->isHidden()) continue;
    const QRect device((QPointF(line->pos()) * ratio).toPoint(),
                       (QSizeF(line->size()) * ratio).toSize());
    bool dark = false;
    for (int x = device.left(); x <= device.right(); ++x)
      dark = dark || qGray(drawn.pixel(x, device.center().y())) < 100;
    EXPECT_TRUE(dark) << "Line1_" << i;
  }

  const QList<QWidget*> before = QApplication::topLevelWidgets();
  f.get<QPushButton>("cmdView")->click();
  QApplication::processEvents();
  auto* plan = qobject_cast<PlanWindow*>(NewTopLevel(before, "tesk::PlanWindow"));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->image().devicePixelRatio(), ratio);
  EXPECT_EQ(plan->image().width(),
            std::ceil(plan->image().deviceIndependentSize().width() * ratio));
  plan->close();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  f.get<QPushButton>("cmdResults")->click();
  ASSERT_TRUE(ResultsForm());
  ResultsForm()->findChild<QPushButton*>("cmdViewRes")->click();
  auto* chart = ResultsForm()->findChild<frmPlotCrit*>();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->picMain->picture().devicePixelRatio(), ratio);
  EXPECT_EQ(chart->picMain->picture().width(), std::ceil(chart->picMain->width() * ratio));
  ResultsForm()->cmdOK_Click();
  closeForm(form);
}

// The estimator button, the row boxes of the retreat tab and the first box of the development
// form, clicked at their centres as the mouse does.
TEST_F(EveryWindow, ControlsOnceCoveredByTheirNeighboursLabelsAnswerAClick) {
  open(kTests / "analysis" / "data" / "dev_retreat_two_gobs.tkr");
  QWidget* form = openForm(true);
  ASSERT_TRUE(form);
  const BuiltForm& f = controls(form);
  ASSERT_TRUE(test::Activate(form));

  // "Entry height" takes the focus from the first click after the form opens, its whole text
  // selected so that typing replaces it.
  f.box("txtDepthCover")->setFocus();
  test::ClickAt(form, test::CentreInWindow(f.box("txtEntryHeight")));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), f.box("txtEntryHeight"));
  EXPECT_EQ(f.box("txtEntryHeight")->selectedText(), f.box("txtEntryHeight")->text());
  EXPECT_FALSE(f.box("txtEntryHeight")->text().isEmpty());

  // Row A and row B untick by mouse.
  f.check("chkPillarRec")->setChecked(true);
  f.tabs("SSTab1")->setCurrentIndex(2);
  f.group("optAnal")[3]->click();
  for (const char* barrier : {"txtBarrierFirstGob", "txtBarrierSecondGob"})
    if (f.box(barrier)->text().toDouble() <= 0) f.box(barrier)->setText("100");
  for (const char* row : {"chkRowA", "chkRowB"}) {
    QCheckBox* box = f.check(row);
    box->setChecked(true);
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << row;
    test::ClickAt(form, test::CentreInWindow(box));
    EXPECT_FALSE(box->isChecked()) << row;
  }

  // "CMRR Estimator" opens the estimator.
  f.check("chkMultiple")->setChecked(true);
  f.tabs("SSTab1")->setCurrentIndex(3);
  f.check("chkCMRRManual1")->setChecked(false);
  bool estimator = false;
  QTimer::singleShot(0, [&estimator] {
    QWidget* modal = QApplication::activeModalWidget();
    estimator = qobject_cast<frmCMRREst*>(modal) != nullptr;
    if (modal) modal->close();
  });
  test::ClickAt(form, test::CentreInWindow(f.get<QPushButton>("cmdCMRR")));
  EXPECT_TRUE(estimator);
  closeForm(form);

  // After a results window closes, the first click on "Entry height" takes the focus too.
  form = openForm(true);
  ASSERT_TRUE(form);
  controls(form).get<QPushButton>("cmdResults")->click();
  ASSERT_TRUE(ResultsForm());
  ResultsForm()->cmdOK_Click();
  ASSERT_TRUE(test::Activate(form));
  controls(form).box("txtDepthCover")->setFocus();
  test::ClickAt(form, test::CentreInWindow(controls(form).box("txtEntryHeight")));
  EXPECT_EQ(QApplication::focusWidget(), controls(form).box("txtEntryHeight"));
  closeForm(form);
}

}  // namespace
}  // namespace tesk
