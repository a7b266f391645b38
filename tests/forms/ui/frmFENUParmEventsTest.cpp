// The longwall form's window behaviour offscreen: the linked inputs (second panel, the mirrored
// CMRR boxes and the suggested tailgate factor, equal rows, advanced fill, configuration picture),
// the estimator link, the change of page, View Plan, the case-history warnings with the OK guard
// in both unit systems, and Previous Form.
#include "forms/ui/frmFENUParm.h"

#include "forms/CMRREstState.h"
#include "forms/FormsState.h"
#include "plots/PlanCoords.h"
#include "plots/PlotSelection.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/QtMessagePort.h"
#include "support/FormOwners.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// A fixture project of another test module.
std::string Fixture(const char* module, const char* name) {
  const std::string folder = TESK_TEST_DATA;
  return folder.substr(0, folder.rfind("/tests/")) + "/tests/" + module + "/data/" + name;
}
const std::string kEnglish = Fixture("app", "longwall_gate.tkr");
const std::string kMetric = Fixture("multiseam", "longwall_multiseam_metric.tkr");
const std::string kMultiple = Fixture("multiseam", "longwall_multiseam.tkr");

class LwFormEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetFormOwners();
    CMRREst().reset();
    PlotSelection().reset();
    History().DisplayHistoryWin = 1;
  }
  void TearDown() override {
    if (form) {
      form->setEnabled(true);
      settings().IssueWarningCancel = 0;
      form->close();
      delete form.data();
    }
    Forms().reset();
  }
  // Opens `file` and shows the loaded form as the active window.
  void open(const std::string& file = kEnglish) {
    if (form) TearDown();
    ResetProject(Project(), Units().UnitSystem, NewProjectOptionsFromSettings(), true, true);
    ASSERT_TRUE(FileOpen(Project(), file, NewProjectOptions{}));
    saved = Project().FenuFormData;
    form = new frmFENUParm;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    shownBefore = port.boxes().size();
  }
  const BuiltForm& c() { return form->controls(); }
  QLineEdit* box(const char* name, int i = -1) { return i < 0 ? c().box(name) : c().box(name, i); }
  QCheckBox* check(const char* name) { return c().check(name); }
  QPushButton* button(const char* name) { return c().get<QPushButton>(name); }
  QTabWidget* tabs() { return c().tabs("SSTab1"); }
  // Focuses `name` (bringing its page forward), replaces its text by typing, then leaves it for
  // `next` (nullptr: the focus stays).
  void typeAndLeave(const char* name, const QString& text, const char* next = "txtEntryHeight") {
    QLineEdit* b = box(name);
    for (int page = 0; page < tabs()->count(); ++page)
      if (tabs()->widget(page)->isAncestorOf(b)) tabs()->setCurrentIndex(page);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(b, &del);
    for (QChar ch : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(b, &key);
    }
    if (next) {
      for (int page = 0; page < tabs()->count(); ++page)
        if (tabs()->widget(page)->isAncestorOf(c().widget(next))) tabs()->setCurrentIndex(page);
      c().widget(next)->setFocus(Qt::TabFocusReason);
    }
    QApplication::processEvents();
  }
  std::vector<std::string> newPrompts() {
    const auto all = port.prompts();
    return {all.begin() + static_cast<long>(shownBefore), all.end()};
  }
  // A click with the mouse: the button takes the focus first (the box left warns from the event
  // loop), then its command runs.
  void mouseClick(const char* name) {
    button(name)->setFocus(Qt::MouseFocusReason);
    button(name)->click();
    QApplication::processEvents();
  }
  static void Type(QLineEdit* b, const QString& text) {
    for (QChar ch : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(b, &key);
    }
  }
  bool closed() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
  }
  static void wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  test::ScriptedMessagePort port;
  QPointer<frmFENUParm> form;
  FenuData saved;
  size_t shownBefore = 0;
};

TEST_F(LwFormEvents, LoadSequence) {
  open();
  EXPECT_FALSE(form->FENU_FormChanged());
  EXPECT_EQ(test::HistoryLines().back(), "Editing Longwall Gate Parameters");
  EXPECT_EQ(form->windowTitle(), "Input Longwall Gate Parameters");
  EXPECT_EQ(PlotSelection().ActiveInputForm, "frmFENU");
  EXPECT_EQ(PlotSelection().PlotCaller, 2);
  EXPECT_EQ(Titles().RangeErrorTitle, "Project Parameters: Range Error");
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(tabs()->property("helpContext").toInt(), 2201);
  EXPECT_EQ(form->Timer1->interval(), 200);
  EXPECT_FALSE(form->OKClicked || form->ParametersSaved || form->SuppressOK);
}

TEST_F(LwFormEvents, CmrrBoxesAndSuggestedTailgateFactor) {
  struct Case {
    const char* box;  // typed into (the other box mirrors it)
    const char* typed;
    const char* cmrr;  // both boxes afterwards
    const char* sf;    // txtSF afterwards
    int invalidAt;     // the keystroke (1-based) that raised "Invalid CMRR", 0 none
  };
  const Case cases[] = {
      {"txtCMRR1", "45", "45", "1.28", 0},
      {"txtCMRR1", "100", "100", "0.4", 0},
      {"txtCMRR1", "1000", "", "2", 4},
      {"txtCMRR1", "", "", "2", 0},
      {"txtCMRR1", "-", "-", "2", 0},
      {"txtCMRR1", "-5", "", "2", 2},
      {"txtCMRR1", "abc", "abc", "2", 0},
      {"txtCMRR2", "45", "45", "1.28", 0},  // onto the hidden page
      {"txtCMRR2", "1000", "", "2", 4},
  };
  open();
  check("chkCMRRManual1")->setChecked(true);
  EXPECT_TRUE(check("chkCMRRManual2")->isChecked());
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.box) + " '" + k.typed + "'");
    QLineEdit* b = box(k.box);
    b->setEnabled(true);  // the multiple-seam page's box is typed into while its page is hidden
    b->clear();
    int keystroke = 0, invalidAt = 0;
    for (QChar ch : QString(k.typed)) {
      ++keystroke;
      const size_t before = port.boxes().size();
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(b, &key);
      if (port.boxes().size() > before && !invalidAt) invalidAt = keystroke;
    }
    EXPECT_EQ(invalidAt, k.invalidAt);
    if (k.invalidAt) {
      EXPECT_EQ(port.last().prompt, "Invalid CMRR");
      EXPECT_EQ(port.last().buttons, MbOk | MbIconStop);
      EXPECT_EQ(port.last().title, "Project Parameters: Range Error");
    }
    EXPECT_EQ(box("txtCMRR1")->text(), k.cmrr);
    EXPECT_EQ(box("txtCMRR2")->text(), k.cmrr);
    EXPECT_EQ(box("txtSF")->text(), k.sf);
  }
}

TEST_F(LwFormEvents, ManualBoxesSecondPanelEqualRowsAdvancedFillAndPicture) {
  open();
  // The manual boxes are one setting: each enables its box and disables its estimator button.
  check("chkCMRRManual2")->setChecked(true);
  EXPECT_TRUE(check("chkCMRRManual1")->isChecked());
  EXPECT_TRUE(box("txtCMRR1")->isEnabled() && box("txtCMRR2")->isEnabled());
  EXPECT_FALSE(button("cmdCMRR1")->isEnabled() || button("cmdCMRR2")->isEnabled());
  check("chkCMRRManual1")->setChecked(false);
  EXPECT_FALSE(check("chkCMRRManual2")->isChecked());
  EXPECT_FALSE(box("txtCMRR1")->isEnabled() || box("txtCMRR2")->isEnabled());

  // A first panel width of 0, empty or negative closes the second panel.
  auto* note = c().get<QLabel>("lblMessage");
  for (const char* first : {"0", "", "-5"}) {
    SCOPED_TRACE(first);
    box("txtExtentFirstGob")->setText("800");
    box("txtExtentSecondGob")->setText("700");
    box("txtExtentFirstGob")->setText(first);
    EXPECT_EQ(box("txtExtentSecondGob")->text(), "0");
    EXPECT_FALSE(box("txtExtentSecondGob")->isEnabled() ||
                 box("txtAbutmentAngleSecondGob")->isEnabled());
    EXPECT_FALSE(note->isHidden());
  }
  box("txtExtentFirstGob")->setText("800");
  EXPECT_TRUE(box("txtExtentSecondGob")->isEnabled() &&
              box("txtAbutmentAngleSecondGob")->isEnabled());
  EXPECT_EQ(box("txtExtentSecondGob")->text(), "0");
  EXPECT_TRUE(note->isHidden());

  // Equal spacing, then 3 -> 6 entries: columns 2 to 5 take column 1 and are disabled.
  auto* combo = c().get<QComboBox>("Combo1");
  combo->setCurrentIndex(1);  // 3 entries
  box("txtEntryCenters", 1)->setText("95");
  check("chkEqualCenters")->setChecked(true);
  combo->setCurrentIndex(4);  // 6 entries
  for (int i = 2; i <= 5; ++i) {
    EXPECT_EQ(box("txtEntryCenters", i)->text(), "95") << i;
    EXPECT_FALSE(box("txtEntryCenters", i)->isEnabled()) << i;
  }
  box("txtEntryCenters", 1)->setText("105");  // a change of column 1 follows
  EXPECT_EQ(box("txtEntryCenters", 5)->text(), "105");
  check("chkEqualCenters")->setChecked(false);
  EXPECT_TRUE(box("txtEntryCenters", 3)->isEnabled());
  EXPECT_EQ(box("txtEntryCenters", 3)->text(), "105");

  // Advanced geometry fills empty rows with "90" and the single spacing, keeps the others.
  box("txtXcutSpacing")->setText("140");
  for (int i = 1; i <= 5; ++i) {
    box("txtAdvXcutAngles", i)->setText(i == 2 ? "75" : "");
    box("txtAdvXcutSpacing", i)->setText(i == 3 ? "120" : "0");
  }
  check("chkAdvanced")->setChecked(true);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(box("txtAdvXcutAngles", i)->text(), i == 2 ? "75" : "90") << i;
    EXPECT_EQ(box("txtAdvXcutSpacing", i)->text(), i == 3 ? "120" : "140") << i;
  }

  // Remnant pillar + active under previous: picture 3, the remnant boxes enabled.
  check("chkMultiple")->setChecked(true);
  c().group("optPrevMining")[1]->click();
  c().group("optVertical")[1]->click();
  EXPECT_EQ(form->shownConfigurationPicture(), 3);
  EXPECT_EQ(Forms().YorbPictureIndex, 3);
  EXPECT_TRUE(box("txtRemnant")->isEnabled() && box("txtGobWidth1")->isEnabled());
  EXPECT_FALSE(box("txtGobWidth")->isEnabled());
  c().group("optPrevMining")[0]->click();
  EXPECT_EQ(Forms().YorbPictureIndex, 1);
  EXPECT_TRUE(box("txtGobWidth")->isEnabled());
  EXPECT_FALSE(box("txtRemnant")->isEnabled());
}

TEST_F(LwFormEvents, EstimatorRoundTrip) {
  struct Case {
    const char* name;
    const char* button;
    int16_t value, manual;  // what the estimator reports
    const char* cmrr;       // both CMRR boxes afterwards
    const char* region;     // txtRegion afterwards
    bool manualMode;
  };
  const Case cases[] = {
      {"estimate taken", "cmdCMRR1", 60, 0, "60", "4", false},
      {"manual row", "cmdCMRR1", 0, -1, "44.5", "4", true},
      {"cancelled", "cmdCMRR1", 0, 0, "44.5", "2", false},
      {"second button", "cmdCMRR2", 70, 0, "70", "4", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    open();
    box("txtRegion")->setText("2");
    box("txtOption")->setText("3");
    check("chkCMRRManual1")->setChecked(true);
    box("txtCMRR1")->setText("44.5");
    check("chkCMRRManual1")->setChecked(false);
    CMRREst() = CMRREstState{0, 5, 6, 0, 0};  // an earlier use
    CMRREstState handed;
    form->OpenEstimator = [&](QWidget* owner) {
      EXPECT_EQ(owner, form.data());
      handed = CMRREst();
      CMRREst() = CMRREstState{k.value, 4, 1, k.manual, CMRREst().CMRREstInput};
      return k.value != 0;
    };
    button(k.button)->click();
    if (std::string(k.button) == "cmdCMRR1") {
      EXPECT_EQ(handed.CMRREstRegion, 2);
      EXPECT_EQ(handed.CMRREstRockType, 3);
      EXPECT_EQ(handed.CMRREstInput, 44);  // halves to even
    } else {
      EXPECT_EQ(handed.CMRREstRegion, 5);  // the state of its previous use
      EXPECT_EQ(handed.CMRREstRockType, 6);
    }
    EXPECT_EQ(handed.CMRREstValue, 0);
    EXPECT_EQ(box("txtCMRR1")->text(), k.cmrr);
    EXPECT_EQ(box("txtCMRR2")->text(), k.cmrr);
    EXPECT_EQ(box("txtRegion")->text(), k.region);
    EXPECT_EQ(check("chkCMRRManual1")->isChecked(), k.manualMode);
    EXPECT_EQ(check("chkCMRRManual2")->isChecked(), k.manualMode);
    if (k.value == 60) {
      EXPECT_EQ(box("txtSF")->text(), "1.04");
    }
  }
}

TEST_F(LwFormEvents, ChangeOfPageSetsHelpAndFocus) {
  open(kMultiple);
  for (const auto& [page, help, focus] :
       {std::tuple{1, 2202, "txtCoalStrength"}, std::tuple{3, 2204, "chkCMRRManual2"},
        std::tuple{0, 2201, ""}}) {
    SCOPED_TRACE(page);
    tabs()->setCurrentIndex(page);
    EXPECT_EQ(tabs()->property("helpContext").toInt(), help);
    ASSERT_TRUE(QApplication::focusWidget());
    if (*focus) {
      EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), focus);
    }
  }
  open();
  tabs()->setCurrentIndex(2);
  EXPECT_EQ(tabs()->property("helpContext").toInt(), 2203);
  EXPECT_EQ(QApplication::focusWidget(), box("txtExtentFirstGob"));
}

TEST_F(LwFormEvents, ViewPlanDrawsThePreviewOrOpensThePlanWindow) {
  open();
  auto* preview = c().get<PictureBox>("Picture3");
  const QImage blank = preview->render();
  settings().ViewChildWindow = 0;
  tabs()->setCurrentIndex(2);
  button("cmdView")->click();
  EXPECT_EQ(tabs()->currentIndex(), 2);
  EXPECT_EQ(PlotSelection().PlotType, 1);
  EXPECT_EQ(Project().FenuInput.LoadingSelection, 3);
  EXPECT_NE(preview->render(), blank);
  EXPECT_TRUE(newPrompts().empty());

  settings().ViewChildWindow = 1;
  button("cmdView")->click();
  QWidget* plan = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmPicture" && w->isVisible()) plan = w;
  ASSERT_TRUE(plan);
  EXPECT_FALSE(form->isEnabled());
  plan->close();
  QApplication::processEvents();
  EXPECT_TRUE(form->isEnabled());

  // An invalid field stops it with the field's message.
  box("txtDepthCover")->setText("0");
  button("cmdView")->click();
  ASSERT_EQ(newPrompts().size(), 1u);
  EXPECT_EQ(tabs()->currentIndex(), 0);

  bool large = false;
  form->OpenLargeView = [&](QWidget*) { large = true; };
  button("cmdViewLarge")->click();
  EXPECT_TRUE(large);
}

TEST_F(LwFormEvents, CaseHistoryWarningsInBothUnitSystems) {
  struct Case {
    const std::string* file;
    const char* box;
    const char* text;
    char warning;  // 'A', 'B', 'C' or 0 none
  };
  const std::string a =
      "Warning: The TESK case history data base was analyzed with an in situ coal strength of 900 "
      "psi.";
  const std::string b =
      "Warning: The TESK case history data base was analyzed with an overburden unit weight of 162 "
      "pcf.";
  const std::string cText =
      "Warning: The TESK case history data base was analyzed with abutment angles of 21 degrees.";
  const Case cases[] = {
      {&kEnglish, "txtCoalStrength", "900", 0},
      {&kEnglish, "txtCoalStrength", "900.0", 0},
      {&kEnglish, "txtCoalStrength", "900.5", 'A'},
      {&kEnglish, "txtCoalStrength", "", 'A'},
      {&kEnglish, "txtUnitWeight", "162", 0},
      {&kEnglish, "txtUnitWeight", "150", 'B'},
      {&kEnglish, "txtAbutmentAngleFirstGob", "21.0", 0},
      {&kEnglish, "txtAbutmentAngleFirstGob", "20", 'C'},
      {&kEnglish, "txtAbutmentAngleSecondGob", "20", 'C'},
      {&kMetric, "txtCoalStrength", "6.21", 0},
      {&kMetric, "txtCoalStrength", "900", 'A'},
      {&kMetric, "txtUnitWeight", "25.45", 0},
      {&kMetric, "txtUnitWeight", "25.4", 'B'},
      {&kMetric, "txtAbutmentAngleSecondGob", "21", 0},
      {&kMetric, "txtAbutmentAngleFirstGob", "20", 'C'},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(*k.file + " " + k.box + " '" + k.text + "'");
    open(*k.file);
    // The metric multiple-seam fixture keeps its angles on the (hidden) retreat page: show it.
    check("chkMultiple")->setChecked(false);
    box("txtExtentFirstGob")->setText("300");
    typeAndLeave(k.box, k.text);
    const auto prompts = newPrompts();
    if (!k.warning) {
      EXPECT_TRUE(prompts.empty());
      EXPECT_FALSE(form->SuppressOK);
      continue;
    }
    ASSERT_EQ(prompts.size(), 1u);
    const std::string& expected = k.warning == 'A' ? a : k.warning == 'B' ? b : cText;
    EXPECT_EQ(prompts[0].rfind(expected, 0), 0u) << prompts[0];
    EXPECT_EQ(port.last().buttons, MbOk);
    EXPECT_TRUE(form->SuppressOK);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(box(k.box)->text(), k.text);
  }
  // Warning A ends with the reference document's title; every time the box is left it comes again.
  open();
  typeAndLeave("txtCoalStrength", "850", "txtUnitWeight");
  typeAndLeave("txtUnitWeight", "162", "txtCoalStrength");
  c().widget("txtUnitWeight")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const auto prompts = newPrompts();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0], prompts[1]);
  EXPECT_NE(prompts[0].find(".  For more information, see Help/Resources/"), std::string::npos);
}

TEST_F(LwFormEvents, OkGuardHoldsOnceAndOnlyOk) {
  // OK straight from the box: warning, held; the second OK saves and closes.
  for (const std::string* file : {&kEnglish, &kMetric}) {
    SCOPED_TRACE(*file);
    open(*file);
    typeAndLeave("txtCoalStrength", "850", nullptr);
    mouseClick("cmdOK");
    ASSERT_FALSE(closed());
    ASSERT_EQ(newPrompts().size(), 1u);
    EXPECT_TRUE(form->OKClicked);
    mouseClick("cmdOK");
    ASSERT_TRUE(closed());
    EXPECT_DOUBLE_EQ(Project().FenuFormData.CoalStrength, 850);
    EXPECT_EQ(test::HistoryLines().back(), "Project Parameters Modified");
  }

  // OK 250 ms after tabbing away is not held.
  open();
  typeAndLeave("txtUnitWeight", "150");
  ASSERT_TRUE(form->SuppressOK);
  wait(250);
  mouseClick("cmdOK");
  EXPECT_TRUE(closed());

  // View Plan and Results clicked straight from the box run at once (after the warning).
  open();
  settings().ViewChildWindow = 0;
  const QImage blank = c().get<PictureBox>("Picture3")->render();
  typeAndLeave("txtCoalStrength", "850", nullptr);
  mouseClick("cmdView");
  EXPECT_EQ(newPrompts().size(), 1u);
  EXPECT_NE(c().get<PictureBox>("Picture3")->render(), blank);
  EXPECT_TRUE(form->isEnabled());
  typeAndLeave("txtCoalStrength", "840", nullptr);
  mouseClick("cmdResults");
  EXPECT_EQ(newPrompts().size(), 2u);
  EXPECT_EQ(Project().OutBufLastPage, 3);
  EXPECT_FALSE(form->isEnabled());  // the results window is in front
  if (ResultsForm()) delete ResultsForm().data();

  // Previous Form right after a warning closes and asks for the description next.
  open();
  typeAndLeave("txtCoalStrength", "850", nullptr);
  mouseClick("cmdPrevForm");
  ASSERT_TRUE(closed());
  EXPECT_TRUE(Project().PendingDescForm);
  EXPECT_FALSE(Project().PendingParmForm);
  EXPECT_DOUBLE_EQ(Project().FenuFormData.CoalStrength, 850);
  EXPECT_TRUE(Project().UnitsLocked);
}

TEST_F(LwFormEvents, PreviousFormWithABadInterburdenStays) {
  open(kMultiple);
  ASSERT_TRUE(check("chkMultiple")->isChecked());
  box("txtInter")->setText("0");
  button("cmdPrevForm")->click();
  EXPECT_FALSE(closed());
  ASSERT_EQ(newPrompts().size(), 1u);
  EXPECT_EQ(tabs()->currentIndex(), 3);
  EXPECT_EQ(QApplication::focusWidget(), box("txtInter"));
  EXPECT_FALSE(Project().PendingDescForm);
  // OK does not check the multiple-seam inputs.
  button("cmdOK")->click();
  EXPECT_TRUE(closed());
}

// Pictures for a look (under Xvfb): the screen with warning A, with
// "Invalid CMRR", and the form's progress box after a multiple-seam run.
TESK_SNAPSHOTS(LwFormEvents) {
  const QString dir = test::PictureFolder();
  QDir().mkpath(dir);
  QtMessagePort boxes;
  MessagePort* previous = SetMessagePort(&boxes);
  // Grabs the screen once the box is up, then closes it.
  const auto grabBox = [&](const QString& name) {
    QTimer::singleShot(400, [dir, name] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name);
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
  };
  open();
  grabBox("frmFENUParm_warning_A.png");
  typeAndLeave("txtCoalStrength", "850", "txtUnitWeight");
  check("chkCMRRManual1")->setChecked(true);
  tabs()->setCurrentIndex(2);
  box("txtCMRR1")->clear();
  grabBox("frmFENUParm_invalid_cmrr.png");
  Type(box("txtCMRR1"), "1000");

  open();
  settings().ViewChildWindow = 0;
  button("cmdView")->click();
  form->grab().save(dir + "/frmFENUParm_preview.png");

  settings().Ruv2DViewProgress = 1;
  open(kMultiple);
  Project().CurrentFileName = (QDir::tempPath() + "/lwsnap.tkr").toStdString();
  form->Solver = BindYorbRuv(TESK_BIN_DIR);
  button("cmdResults")->click();
  QApplication::processEvents();
  form->grab().save(dir + "/frmFENUParm_progress.png");
  auto* progress = c().get<QPlainTextEdit>("txtProgress");
  progress->verticalScrollBar()->setValue(0);
  form->grab().save(dir + "/frmFENUParm_progress_top.png");
  if (ResultsForm()) delete ResultsForm().data();
  SetMessagePort(previous);
}

}  // namespace
}  // namespace tesk
