// The development form's window behaviour offscreen: the case-history warnings on leaving a box,
// the OK guard, the closing sequence with its discard question, batch mode and a disabled form.
#include "forms/ui/frmVORNAParm.h"

#include "forms/FormsState.h"
#include "plots/PlanCoords.h"
#include "plots/PlotSelection.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace tesk {
namespace {

const std::string kData = TESK_TEST_DATA;
const std::string kDiscard = "Changes in Input Data will be discarded. Proceed?";

class DevFormEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    Project().reset();
    Units().reset();
    Plan().reset();
    Forms().reset();
    settings() = Settings{};
    History().DisplayHistoryWin = 1;
  }
  void TearDown() override {
    if (form) {
      Forms().BatchMode = -1;  // close without questions
      form->QWidget::setEnabled(true);
      form->close();
      delete form.data();
    }
    Forms().reset();
  }
  // Opens `file` and shows the loaded form as the active window.
  void open(const std::string& file = "dev_form_english.tkr") {
    ASSERT_TRUE(FileOpen(Project(), kData + "/" + file, NewProjectOptions{}));
    saved = Project().VornaFormData;
    form = new frmVORNAParm;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    port.boxes();
    shownBefore = port.boxes().size();
  }
  const BuiltForm& c() { return form->controls(); }
  QLineEdit* box(const char* name) { return c().box(name); }
  QPushButton* button(const char* name) { return c().get<QPushButton>(name); }
  // Focuses `name`, replaces its text by typing, then leaves it for `next`.
  void typeAndLeave(const char* name, const QString& text, const char* next = "txtEntryHeight") {
    QLineEdit* b = box(name);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(b, &del);
    for (QChar ch : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(b, &key);
    }
    if (next) c().widget(next)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  std::vector<std::string> newPrompts() {
    const auto all = port.prompts();
    return {all.begin() + static_cast<long>(shownBefore), all.end()};
  }
  bool closed() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
  }
  static bool logged(const std::string& line) {
    const auto lines = test::HistoryLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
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
  const char* coal = "The TESK case history data base was analyzed with an in situ coal strength of 900 psi.";
  const char* weight = "The TESK case history data base was analyzed with an overburden unit weight of 162 pcf.";
  const char* angle = "The TESK case history data base was analyzed with abutment angles of 21 degrees.";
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
    if (*k.warning) {
      ASSERT_EQ(prompts.size(), 1u);
      EXPECT_EQ(prompts[0].rfind(std::string("Warning: ") + k.warning, 0), 0u);
      EXPECT_EQ(port.last().buttons, MbOk);
      EXPECT_TRUE(form->SuppressOK);
      EXPECT_TRUE(form->guard().Timer1->isActive());
      EXPECT_EQ(box(k.box)->text(), k.text);  // the box keeps what was typed
    } else {
      EXPECT_TRUE(prompts.empty());
      EXPECT_FALSE(form->SuppressOK);
    }
    TearDown();
  }
}

TEST_F(DevFormEvents, OkRightAfterAWarningAcceptsButStaysOpenASecondOkCloses) {
  open();
  typeAndLeave("txtCoalStrength", "850", nullptr);  // focus stays in the box
  button("cmdOK")->click();
  ASSERT_FALSE(closed());
  ASSERT_EQ(newPrompts().size(), 1u);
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
  typeAndLeave("txtDepthCover", "777");
  EXPECT_FALSE(form->SaveOnUnload);
  port.queue({IdNo, IdYes});
  button("cmdCancel")->click();
  ASSERT_FALSE(closed());
  EXPECT_EQ(port.last().prompt, kDiscard);
  button("cmdCancel")->click();
  ASSERT_TRUE(closed());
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
    if (issue == 1) port.queue(IdYes);
    form->close();  // the close box
    ASSERT_TRUE(closed());
    EXPECT_EQ(newPrompts(), issue == 1 ? std::vector<std::string>{kDiscard} : std::vector<std::string>{});
    EXPECT_EQ(Project().VornaFormData.DepthCover, saved.DepthCover);
    EXPECT_TRUE(logged("Project Parameters Not Modified"));
  }
}

TEST_F(DevFormEvents, OkWithoutChangesStoresNothingButLocksUnits) {
  open();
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
  form->QWidget::setEnabled(false);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  form->QWidget::setEnabled(true);

  History().clear();
  Forms().BatchMode = -1;
  form->cmdCancel_Click();
  ASSERT_TRUE(closed());
  EXPECT_TRUE(newPrompts().empty());
  EXPECT_TRUE(test::HistoryLines().empty());
  EXPECT_EQ(Project().VornaFormData.DepthCover, saved.DepthCover);
}

}  // namespace
}  // namespace tesk
