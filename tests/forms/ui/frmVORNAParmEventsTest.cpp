// The development form's window behaviour offscreen: the case-history warnings on leaving a box,
// the OK guard, the closing sequence with its discard question, batch mode and a disabled form.
#include "forms/ui/frmVORNAParm.h"
#include "forms/ui/PlanPreview.h"

#include "forms/CMRREstState.h"
#include "forms/CMRRTable.h"
#include "forms/FormsState.h"
#include "forms/ui/frmCMRREst.h"
#include "plots/ui/frmPicture.h"
#include "plots/PlanCoords.h"
#include "plots/PlotSelection.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/DataFolders.h"
#include "support/FormOwners.h"
#include "support/TempHome.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/Snapshots.h"
#include "support/qt/TabOrder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace tesk {
namespace {

// The build supplies TESK_TEST_DATA; open() puts this folder in front of a bare project file name.
const std::string kData = TESK_TEST_DATA;
// Compared with the whole prompt, so a change to even one character of the form's wording fails
// the tests that use it.
const std::string kDiscard = "Changes in Input Data will be discarded. Proceed?";

// A test calls open(), drives the form through typed keys and button clicks, then checks the
// prompts in the port, the history lines and the project record. The form deletes itself on
// closing, so after a closing step only closed() and the shared records may be consulted, not the
// controls.
class DevFormEvents : public ::testing::Test {
 protected:
  // The history switch is set after the reset, so the reset cannot undo it.
  void SetUp() override {
    test::ResetFormOwners();
    History().DisplayHistoryWin = 1;
  }
  // Tests that open several forms also call this by hand between rounds. It therefore has to cope
  // with a form that is already gone: the QPointer is null by then and only the shared state is
  // reset.
  void TearDown() override {
    if (form) {
      Forms().BatchMode = -1;  // close without questions
      // A disabled form refuses to close, and a test may stop while a plan or results window still
      // holds it disabled.
      form->setEnabled(true);
      form->close();
      // With WA_DeleteOnClose, close() only posts the deletion, so the object normally still
      // exists here and is destroyed at once; Qt drops the posted event with it. If it has already
      // gone, data() is null and the delete does nothing.
      delete form.data();
    }
    // Done outside the branch because a test can set BatchMode itself and have its form closed
    // before this runs.
    Forms().reset();
  }
  // Opens `file` and shows the loaded form as the active window.
  void open(const std::string& file = "dev_form_english.tkr") {
    // A name starting with a slash is used as it stands, anything else is looked up under kData.
    // front() needs a non-empty name.
    ASSERT_TRUE(
        FileOpen(Project(), file.front() == '/' ? file : kData + "/" + file, NewProjectOptions{}));
    // Copied after the file is read and before the form exists, so it is the untouched record that
    // the discard tests compare with. Each open() takes it afresh.
    saved = Project().VornaFormData;
    form = new frmVORNAParm;
    // Closing must destroy the form, since closed() recognises a finished close by the QPointer
    // having become null.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    form->show();
    // Keyboard focus and activation only work in an active window, and the events that bring them
    // about have to be processed before a test starts typing.
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    port.boxes();
    // The port lives for the whole test while forms come and go, so the count so far marks where
    // this form's own messages begin.
    shownBefore = port.boxes().size();
  }
  const BuiltForm& c() { return form->controls(); }
  QLineEdit* box(const char* name) { return c().box(name); }
  QPushButton* button(const char* name) { return c().get<QPushButton>(name); }
  // Focuses `name`, replaces its text by typing, then leaves it for `next`.
  void typeAndLeave(const char* name, const QString& text, const char* next = "txtEntryHeight") {
    QLineEdit* b = box(name);
    b->setFocus(Qt::TabFocusReason);
    // Selecting everything and pressing Delete empties the box as a user would. An empty `text`
    // therefore leaves the box blank, which the blank coal strength case relies on.
    b->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(b, &del);
    for (QChar ch : text) {
      // QLineEdit inserts the event's text, so no key code is needed. Typing this way raises
      // textEdited, which setText() would not do.
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(b, &key);
    }
    // A null `next` leaves the focus in the box, so that the following button click meets an entry
    // that has not been left yet.
    if (next) c().widget(next)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  // Skips what was shown before the last open(). This relies on prompts() and boxes() growing in
  // step, one entry for each message.
  std::vector<std::string> newPrompts() {
    const auto all = port.prompts();
    return {all.begin() + static_cast<long>(shownBefore), all.end()};
  }
  bool closed() {
    QApplication::processEvents();
    // processEvents() alone does not carry out deletions posted at this loop level, so they are
    // sent explicitly; otherwise a form that closed properly would still look open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
  }
  // Looks for an identical line anywhere in the history. A test with two rounds must clear the
  // history in between, or a line from the first round would satisfy the second.
  static bool logged(const std::string& line) {
    const auto lines = test::HistoryLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Keeps the event loop turning so that timers can fire; a plain sleep would leave them pending.
  static void wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  test::ScriptedMessagePort port;
  QPointer<frmVORNAParm> form;
  VornaData saved;
  size_t shownBefore = 0;
};

TEST_F(DevFormEvents, LeavingACaseHistoryBoxWarnsOnAnyOtherValue) {
  struct Case {
    const char* file;
    const char* box;
    const char* text;
    const char* warning;  // start of the text after "Warning: ", "" none
  };
  const char* coal =
      "The TESK case history data base was analyzed with an in situ coal strength of 900 psi.";
  const char* weight =
      "The TESK case history data base was analyzed with an overburden unit weight of 162 pcf.";
  const char* angle =
      "The TESK case history data base was analyzed with abutment angles of 21 degrees.";
  // The comparison is numeric, as "21.0" passes for 21, and it follows the project's units. 900
  // psi is about 6.205 MPa, so a metric form accepts 6.21 and warns on 900; 162 pcf is likewise
  // about 25.45 kN/m³. Angles are the same in both systems.
  for (const Case& k : {Case{"dev_form_english.tkr", "txtAbutmentAngleActiveGob", "20", angle},
                        Case{"dev_form_english.tkr", "txtAbutmentAngleSecondGob", "21.0", ""},
                        Case{"dev_form_english.tkr", "txtCoalStrength", "", coal},
                        Case{"dev_form_english.tkr", "txtCoalStrength", "900", ""},
                        Case{"dev_form_english.tkr", "txtUnitWeight", "162", ""},
                        Case{"dev_form_metric.tkr", "txtCoalStrength", "900", coal},
                        Case{"dev_form_metric.tkr", "txtCoalStrength", "6.21", ""},
                        Case{"dev_form_metric.tkr", "txtUnitWeight", "25.45", ""},
                        Case{"dev_form_metric.tkr", "txtAbutmentAngleFirstGob", "21", ""},
                        Case{"dev_form_metric.tkr", "txtUnitWeight", "162", weight}}) {
    SCOPED_TRACE(std::string(k.file) + " " + k.box + " '" + k.text + "'");
    open(k.file);
    typeAndLeave(k.box, k.text);
    const auto prompts = newPrompts();
    // Tests the first character, so an empty string means no message is expected.
    if (*k.warning) {
      ASSERT_EQ(prompts.size(), 1u);
      // Finding the text at position 0 is a starts-with test; whatever follows the listed sentence
      // is not checked.
      EXPECT_EQ(prompts[0].rfind(std::string("Warning: ") + k.warning, 0), 0u);
      EXPECT_EQ(port.last().buttons, MbOk);
      // A warning arms the OK guard: SuppressOK is set and Timer1 runs until it is lifted.
      EXPECT_TRUE(form->SuppressOK);
      EXPECT_TRUE(form->guard().Timer1->isActive());
      EXPECT_EQ(box(k.box)->text(), k.text);  // the box keeps what was typed
    } else {
      EXPECT_TRUE(prompts.empty());
      EXPECT_FALSE(form->SuppressOK);
    }
    // Each case needs a fresh form on its own file. The framework's final call then finds no form
    // left.
    TearDown();
  }
}

TEST_F(DevFormEvents, OkRightAfterAWarningAcceptsButStaysOpenASecondOkCloses) {
  open();
  typeAndLeave("txtCoalStrength", "850", nullptr);  // focus stays in the box
  // click() does not move the focus, so the handler runs with the unchecked entry still focused.
  // By the end of this click exactly one warning has appeared and the form is still open.
  button("cmdOK")->click();
  ASSERT_FALSE(closed());
  ASSERT_EQ(newPrompts().size(), 1u);
  // The held-back OK still counts as acceptance, and it uses up the guard, so the next click goes
  // through.
  EXPECT_TRUE(form->SaveOnUnload);
  EXPECT_FALSE(form->SuppressOK);
  button("cmdOK")->click();
  ASSERT_TRUE(closed());
  EXPECT_DOUBLE_EQ(Project().VornaFormData.CoalStrength, 850);
  EXPECT_TRUE(logged("Project Parameters Modified"));
  EXPECT_TRUE(Project().UnitsLocked);
}

TEST_F(DevFormEvents, WarningByTabbingDoesNotHoldBackALaterOk) {
  open();
  typeAndLeave("txtUnitWeight", "150");
  ASSERT_TRUE(form->SuppressOK);
  // Must outlast Timer1, whose expiry clears SuppressOK. After that a single OK is enough, unlike
  // when the click comes straight after the warning.
  wait(300);
  EXPECT_FALSE(form->SuppressOK);
  EXPECT_FALSE(form->guard().Timer1->isActive());
  button("cmdOK")->click();
  EXPECT_TRUE(closed());
}

TEST_F(DevFormEvents, AfterAHeldBackOkCancelStoresUnlessEditedAgain) {
  // Without a later edit: Cancel closes without the question and keeps the edits.
  open();
  typeAndLeave("txtCoalStrength", "850", nullptr);
  button("cmdOK")->click();
  button("cmdCancel")->click();
  ASSERT_TRUE(closed());
  EXPECT_EQ(newPrompts().size(), 1u);  // the warning only
  EXPECT_DOUBLE_EQ(Project().VornaFormData.CoalStrength, 850);
  EXPECT_TRUE(logged("Project Parameters Modified"));

  // An edit after it takes the acceptance back: the question comes, No keeps the form open,
  // Yes discards everything.
  History().clear();
  open();
  typeAndLeave("txtCoalStrength", "800", nullptr);
  button("cmdOK")->click();
  ASSERT_TRUE(form->SaveOnUnload);
  // Typing in another box is what withdraws the acceptance recorded by the held-back OK.
  typeAndLeave("txtDepthCover", "777");
  EXPECT_FALSE(form->SaveOnUnload);
  // One answer is used for each Cancel click: No for the first, which leaves the form open, and
  // Yes for the second.
  port.queue({IdNo, IdYes});
  button("cmdCancel")->click();
  ASSERT_FALSE(closed());
  EXPECT_EQ(port.last().prompt, kDiscard);
  button("cmdCancel")->click();
  ASSERT_TRUE(closed());
  // The second open() read the file again, so these are the file's values and not the 850 stored
  // in the first half.
  EXPECT_EQ(Project().VornaFormData.CoalStrength, saved.CoalStrength);
  EXPECT_EQ(Project().VornaFormData.DepthCover, saved.DepthCover);
  EXPECT_TRUE(logged("Project Parameters Not Modified"));
}

TEST_F(DevFormEvents, ClosingWithChangesFollowsIssueWarningCancel) {
  for (const int issue : {1, 0}) {
    SCOPED_TRACE(issue);
    History().clear();
    settings().IssueWarningCancel = static_cast<int16_t>(issue);
    open();
    typeAndLeave("txtDepthCover", "777");
    // An answer is queued only when the question is due. With the setting at 0 the edit is dropped
    // without asking, and the stored value and history line come out the same.
    if (issue == 1) port.queue(IdYes);
    form->close();  // the close box
    ASSERT_TRUE(closed());
    EXPECT_EQ(newPrompts(),
              issue == 1 ? std::vector<std::string>{kDiscard} : std::vector<std::string>{});
    EXPECT_EQ(Project().VornaFormData.DepthCover, saved.DepthCover);
    EXPECT_TRUE(logged("Project Parameters Not Modified"));
  }
}

TEST_F(DevFormEvents, OkWithoutChangesStoresNothingButLocksUnits) {
  open();
  // Both flags start from known values, so the test can tell them apart afterwards: ProjectSaved
  // has to stay true while UnitsLocked has to turn from false to true.
  Project().ProjectSaved = true;
  Project().UnitsLocked = false;
  button("cmdOK")->click();
  ASSERT_TRUE(closed());
  EXPECT_TRUE(Project().ProjectSaved);
  EXPECT_TRUE(Project().UnitsLocked);
  EXPECT_TRUE(logged("Project Parameters Not Modified"));
}

TEST_F(DevFormEvents, BatchModeClosesSilentlyAndADisabledFormStaysOpen) {
  open();
  typeAndLeave("txtDepthCover", "777");
  form->setEnabled(false);
  // close() returns false when the form refuses, and the edit made above stays pending for the
  // batch close below.
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  form->setEnabled(true);

  // Cleared so that the empty history checked at the end speaks for the batch close alone. Outside
  // batch mode, a Cancel that discards writes "Project Parameters Not Modified".
  History().clear();
  Forms().BatchMode = -1;
  form->cmdCancel_Click();
  ASSERT_TRUE(closed());
  EXPECT_TRUE(newPrompts().empty());
  EXPECT_TRUE(test::HistoryLines().empty());
  EXPECT_EQ(Project().VornaFormData.DepthCover, saved.DepthCover);
}

TEST_F(DevFormEvents, PrevFormChecksTheMultipleSeamInputsThenHandsBackToTheDescription) {
  open();
  c().check("chkMultiple")->setChecked(true);
  typeAndLeave("txtInter", "0");
  button("cmdPrevForm")->click();
  ASSERT_FALSE(closed());
  EXPECT_EQ(port.last().prompt, "Invalid interburden thickness");
  // The failed check brings the page with the offending box to the front and leaves the hand-over
  // flag unset.
  EXPECT_EQ(c().tabs("SSTab1")->currentIndex(), 3);
  EXPECT_FALSE(Project().PendingDescForm);

  typeAndLeave("txtInter", "150");
  typeAndLeave("txtDepthCover", "777");
  // Set beforehand so that the swap shows: going back clears this flag and raises PendingDescForm.
  Project().PendingParmForm = true;
  button("cmdPrevForm")->click();
  ASSERT_TRUE(closed());
  EXPECT_TRUE(Project().PendingDescForm);
  EXPECT_FALSE(Project().PendingParmForm);
  // Going back stores the edits without an OK. The depth goes to the VORNA form record and the
  // interburden to the YORB one.
  EXPECT_EQ(Project().VornaFormData.DepthCover, 777);
  EXPECT_EQ(Project().YorbFormData.Interburden, 150);
  EXPECT_TRUE(logged("Project Parameters Modified"));
}

TEST_F(DevFormEvents, HelpCopyClipAndTheTabsHelpContextsAndFocus) {
  open();
  button("cmdHelp")->click();
  EXPECT_EQ(port.last().prompt,
            "Position the cursor on any item on the form and press F1 for context-sensitive Help");
  // Emptied first, so an image found afterwards can only come from the copy button.
  QApplication::clipboard()->clear();
  button("cmdCopyClip")->click();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());

  c().check("chkMultiple")->setChecked(true);
  QTabWidget* tabs = c().tabs("SSTab1");
  struct Case {
    int tab;
    int help;
    QWidget* focus;
  };
  // The index of the chosen option button. It is used as a subscript below, so a negative result
  // has to stop the test first.
  const int selected = GetArrayIndex(c().group("optAnal"));
  ASSERT_GE(selected, 0);
  // Tab 0 comes last so that reaching it from tab 3 is a real page change; QTabWidget signals
  // nothing when the index stays the same. A null focus marks the page that is expected to leave
  // the focus where it was.
  for (const Case& k :
       {Case{1, 2202, box("txtCoalStrength")}, Case{2, 2203, c().group("optAnal")[selected]},
        Case{3, 2204, c().check("chkCMRRManual1")}, Case{0, 2201, nullptr}}) {
    SCOPED_TRACE(k.tab);
    if (!k.focus) button("cmdHelp")->setFocus();  // a control outside the pages keeps the focus
    QWidget* before = QApplication::focusWidget();
    tabs->setCurrentIndex(k.tab);
    EXPECT_EQ(tabs->property("helpContext").toInt(), k.help);
    if (k.focus)
      EXPECT_EQ(QApplication::focusWidget(), k.focus);
    else
      EXPECT_EQ(QApplication::focusWidget(), before);
  }
}

TEST_F(DevFormEvents, FormHeightFollowsMultipleSeamAndTheProgressSetting) {
  open();
  const auto height = [&] { return form->height(); };
  c().check("chkMultiple")->setChecked(false);
  const int shortHeight = height();
  // Works out at 7995 / 15 = 533 pixels; the tall form below is 9135 / 15 = 609, so the progress
  // box accounts for 76.
  EXPECT_EQ(shortHeight, (8400 - 405) / 15);
  c().check("chkMultiple")->setChecked(true);
  EXPECT_EQ(height(), shortHeight);  // the progress box only with Ruv2DViewProgress 1
  settings().Ruv2DViewProgress = 1;
  // The box is already ticked and ticking it again would signal nothing, so it is cleared first to
  // make the form apply the new setting.
  c().check("chkMultiple")->setChecked(false);
  c().check("chkMultiple")->setChecked(true);
  EXPECT_EQ(height(), (9540 - 405) / 15);
  // A run sizes the form from the working record's flag, whatever the box says.
  Project().VornaInput.MultipleSeam = 0;
  // The check box is still ticked here, so the short height can only come from the record's flag.
  form->SetFormHeightSolve();
  EXPECT_EQ(height(), shortHeight);
  Project().VornaInput.MultipleSeam = 1;
  form->SetFormHeightSolve();
  EXPECT_EQ(height(), (9540 - 405) / 15);
}

// Tab leads only to what the form shows: the progress box below the shorter form's edge is no
// stop; the taller form, which shows it, reaches it.
TEST_F(DevFormEvents, TabReachesOnlyWhatTheFormShows) {
  open();
  auto* progress = c().get<QPlainTextEdit>("txtProgress");
  // The last round goes back to short, to show that a progress box once reachable drops out of the
  // tab order again.
  for (bool tall : {false, true, false}) {
    SCOPED_TRACE(tall ? "tall" : "short");
    settings().Ruv2DViewProgress = tall ? 1 : 0;
    c().check("chkMultiple")->setChecked(true);
    // Called directly because from the second round on the check box is already ticked and its
    // change handler does not run.
    form->SetFormHeight();
    QList<QWidget*> reached;
    EXPECT_EQ(test::TabReachesOutsideWindow(form, button("cmdOK"), 200, &reached).toStdString(),
              "");
    EXPECT_EQ(reached.contains(progress), tall);
    // Guards the other two checks against a walk that reached nothing at all.
    EXPECT_TRUE(reached.contains(box("txtEntryHeight")));
  }
}

TEST_F(DevFormEvents, ViewPlanOpensThePlanWindowOrDrawsThePreview) {
  open();
  // The results window named itself last; the form takes the plan window back.
  PlotSelection().PlotCaller = 3;
  PlotSelection().PlotType = 2;
  c().check("chkPillarRec")->setChecked(false);
  button("cmdView")->click();
  EXPECT_EQ(PlotSelection().PlotCaller, 1);
  EXPECT_EQ(PlotSelection().PlotType, 1);
  EXPECT_EQ(Project().VornaInput.LoadingCondition, 0);
  QPointer<frmPicture> plan;
  // The plan window is not handed back to the caller, so it is found among the visible top-level
  // windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<frmPicture*>(w); p && p->isVisible()) plan = p;
  ASSERT_FALSE(plan.isNull());
  // The form is locked while the plan window is up and is released when that window closes.
  EXPECT_FALSE(form->isEnabled());
  plan->close();
  QApplication::processEvents();
  EXPECT_TRUE(form->isEnabled());

  // With this setting at 0 the same button draws into Picture3 on the form and opens no window.
  // The picture is rendered before and after to prove that something was drawn.
  settings().ViewChildWindow = 0;
  auto* preview = c().get<PictureBox>("Picture3");
  const QImage blank = preview->render();
  button("cmdView")->click();
  const QImage drawn = preview->render();
  EXPECT_NE(drawn, blank);
  EXPECT_EQ(newPrompts(), std::vector<std::string>{});

  // Zero extents (which the form's checks keep from View Plan): the message, never an arithmetic
  // error; the box keeps its drawing.
  PictureBox box;
  PlanPreview outline;
  outline.Attach(&box);
  outline.Draw(PlanAnalysis::Vorna);  // the working record View Plan left
  const QImage outlined = box.render();
  // An untouched box is the reference for blank, so the later comparison is made against a real
  // drawing.
  EXPECT_NE(outlined, PictureBox().render());
  Project().VornaInput = VornaData{};
  outline.Draw(PlanAnalysis::Vorna);
  // The list was still empty after both View Plan clicks, so this message comes from the zero
  // record, and it appears once.
  EXPECT_EQ(newPrompts(), std::vector<std::string>{"Invalid Pillar Dimensions"});
  EXPECT_EQ(box.render(), outlined);
}

TEST_F(DevFormEvents, EstimatorHandOverAppliesItsChoiceWhenItCloses) {
  struct Case {
    const char* name;
    int value, region, row, manual;  // what the estimator leaves
    const char* cmrr;
    const char* regionText;
    const char* optionText;
    bool manualChecked;
  };
  // A value of 0 plays Cancel. On a rock-type row that changes nothing: region 3 is left behind,
  // yet the box still reads 1. With Manual Setting, Cancel keeps the 42.5 but still takes over
  // region 4 and option 6 and ticks the manual box.
  for (const Case& k : {Case{"Cancel on a rock-type row", 0, 3, 2, 0, "42.5", "1", "2", false},
                        Case{"OK on a rock-type row", 55, 2, 4, 0, "55", "2", "4", false},
                        Case{"Manual Setting, OK", 61, 0, 7, -1, "61", "0", "7", true},
                        Case{"Manual Setting, Cancel", 0, 4, 6, -1, "42.5", "4", "6", true}}) {
    SCOPED_TRACE(k.name);
    open();
    c().check("chkMultiple")->setChecked(true);
    // Must be clear before the click, because the estimator button is disabled while the manual
    // box is ticked.
    c().check("chkCMRRManual1")->setChecked(false);
    box("txtCMRR")->setText("42.5");
    box("txtRegion")->setText("1");
    box("txtOption")->setText("2.5");
    CMRREstState seen;
    // Runs in place of the dialog: it keeps what the form handed over, writes the case's outcome
    // into the shared state and returns whether it was accepted. It refers to locals of this
    // round, which outlive the form because TearDown() runs before the round ends.
    form->OpenEstimator = [&](QWidget* owner) {
      EXPECT_EQ(owner, form.data());
      seen = CMRREst();
      CMRREst() = CMRREstState{static_cast<int16_t>(k.value), static_cast<int16_t>(k.region),
                               static_cast<int16_t>(k.row), static_cast<int16_t>(k.manual),
                               seen.CMRREstInput};
      return k.value != 0;
    };
    button("cmdCMRR")->click();
    // Handed over rounded half to even.
    EXPECT_EQ(seen.CMRREstValue, 0);
    // 42.5 becomes 42 and, below, option 2.5 becomes 2; rounding halves up would give 43 and 3.
    EXPECT_EQ(seen.CMRREstInput, 42);
    EXPECT_EQ(seen.CMRREstRegion, 1);
    EXPECT_EQ(seen.CMRREstRockType, 2);
    EXPECT_EQ(box("txtCMRR")->text(), k.cmrr);
    EXPECT_EQ(box("txtRegion")->text(), k.regionText);
    // Only an accepted or manual result rewrites the option. After a plain Cancel the box keeps
    // its original 2.5, not the rounded 2 that was handed over.
    EXPECT_EQ(box("txtOption")->text(), k.manualChecked || k.value ? k.optionText : "2.5");
    EXPECT_EQ(c().check("chkCMRRManual1")->isChecked(), k.manualChecked);
    EXPECT_EQ(button("cmdCMRR")->isEnabled(), !k.manualChecked);
    TearDown();
  }
}

TEST_F(DevFormEvents, RealEstimatorAndLargeViewOpenFromTheForm) {
  // Prepares the rating table before the real estimator opens; the 55 checked below is the result
  // for region 0 and option 4.
  SetCMRRTable();
  open();
  c().check("chkMultiple")->setChecked(true);
  c().check("chkCMRRManual1")->setChecked(false);
  box("txtRegion")->setText("0");
  box("txtOption")->setText("4");
  // Queued before the click, because the dialog is modal and the click does not return until it
  // closes. The timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* estimator = qobject_cast<frmCMRREst*>(QApplication::activeModalWidget());
    ASSERT_TRUE(estimator);
    estimator->Command2->click();  // OK on "Sandstone"
  });
  button("cmdCMRR")->click();
  EXPECT_EQ(box("txtCMRR")->text(), "55");

  // Set only inside the timer callback, so it stays false if no modal window of the right class
  // comes up.
  bool shown = false;
  QTimer::singleShot(0, [&] {
    QWidget* view = QApplication::activeModalWidget();
    ASSERT_TRUE(view);
    // Checks the class by its namespaced name, so this test needs no header for the view.
    shown = view->inherits("tesk::frmView");
    view->close();
  });
  button("cmdViewLarge")->click();
  EXPECT_TRUE(shown);
}

TEST_F(DevFormEvents, ActivationNamesTheFormForThePlanWindows) {
  open();
  PlotSelection().PlotCaller = 3;
  // Activating a window that is already active raises no event, so the form is deactivated first.
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(form);
  QApplication::processEvents();
  EXPECT_EQ(PlotSelection().PlotCaller, 1);
}

TEST_F(DevFormEvents, RepeatedRunsReShowOneResultsWindow) {
  open();
  // The handler is called directly, here and again below, because the second run finds the form
  // disabled and click() on a disabled button does nothing.
  form->cmdResults_Click();
  QPointer<frmResTxtPlt> first = ResultsForm();
  ASSERT_FALSE(first.isNull());
  EXPECT_FALSE(form->isEnabled());
  // A graph sweep runs again with the results window up.
  form->cmdResults_Click();
  // The same object has to be shown again; the count of visible windows below also rules out a
  // second one beside it.
  EXPECT_EQ(ResultsForm(), first);
  int shown = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    shown += qobject_cast<frmResTxtPlt*>(w) && w->isVisible();
  EXPECT_EQ(shown, 1);
  // Closing the results through their OK gives the form back to the user.
  first->cmdOK_Click();
  QApplication::processEvents();
  EXPECT_TRUE(form->isEnabled());
}

// Pictures for a look: the form at both heights, after a multiple-seam run
// with its progress lines, and the outline preview.
TESK_SNAPSHOTS(DevFormEvents) {
  const QString dir = test::PictureFolder();
  QDir().mkpath(dir);
  // Pending events are processed first so that layout and painting are finished before the grab.
  const auto shoot = [&](const QString& name) {
    QApplication::processEvents();
    form->grab().save(dir + "/frmVORNAParm_" + name + ".png");
  };
  open();
  settings().ViewChildWindow = 0;
  button("cmdView")->click();
  shoot("preview");

  test::TempDir work;
  settings().iOptDir = 3;
  Folders().SharedTempPath = work.path().string() + "/";
  settings().Ruv2DViewProgress = 1;
  // Closes the preview form so that the next open() starts with the progress and temp folder
  // settings already in place.
  TearDown();
  open(std::string(TESK_TEST_DATA) + "/../../multiseam/data/dev_multiseam.tkr");
  shoot("tall");
  button("cmdResults")->click();
  shoot("tall_after_run");
  // The results picture is taken only if the run produced a window; its OK then re-enables the
  // form for the last shot.
  if (ResultsForm()) {
    ResultsForm()->grab().save(dir + "/frmVORNAParm_results.png");
    ResultsForm()->cmdOK_Click();
  }
  c().check("chkMultiple")->setChecked(false);
  shoot("short");
}

}  // namespace
}  // namespace tesk
