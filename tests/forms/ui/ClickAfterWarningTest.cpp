// A click that leaves a box with a case-history warning, made as a hand makes it: the press and
// the release reach the form through its window as separate events, 120 ms apart, with the event
// loop running between them. The warning waits for the release, comes once, and then the clicked
// button acts; in both parameter forms, with the program's real (modal) message boxes.
#include "forms/ui/frmFENUParm.h"
#include "forms/ui/frmVORNAParm.h"

#include "forms/FormsState.h"
#include "plots/PlanCoords.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/FormOwners.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/ClosingMessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace tesk {
namespace {

const std::string kData = TESK_TEST_DATA;
const std::string kCoalWarning =
    "Warning: The TESK case history data base was analyzed with an in situ coal strength of 900 "
    "psi.";

struct FormCase {
  const char* name;
  std::string file;
  std::function<ParameterForm*()> make;
  std::function<double()> storedCoalStrength;
};

const FormCase kForms[] = {
    {"development", kData + "/dev_form_english.tkr", [] { return new frmVORNAParm; },
     [] { return Project().VornaFormData.CoalStrength; }},
    {"longwall", kData + "/../../app/data/longwall_gate.tkr", [] { return new frmFENUParm; },
     [] { return static_cast<double>(Project().FenuFormData.CoalStrength); }},
};

class ClickAfterWarning : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetFormOwners();
    settings().IssueWarningCancel = 1;  // an unaccepted form with edits asks before closing
    History().DisplayHistoryWin = 1;
  }
  void TearDown() override {
    if (ResultsForm()) delete ResultsForm().data();
    if (form) {
      Forms().BatchMode = -1;  // close without questions
      form->setEnabled(true);
      form->close();
      delete form.data();
    }
    Forms().reset();
  }
  // Opens the case's project and form, and types 855 into the coal strength, which keeps the
  // focus.
  void open(const FormCase& k) {
    TearDown();
    ResetProject(Project(), Units().UnitSystem, NewProjectOptionsFromSettings(), true, true);
    ASSERT_TRUE(FileOpen(Project(), k.file, NewProjectOptions{}));
    form = k.make();
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    const BuiltForm& c = form->controls();
    c.tabs("SSTab1")->setCurrentIndex(1);  // "Defaults"
    QLineEdit* coal = c.box("txtCoalStrength");
    coal->setFocus(Qt::MouseFocusReason);
    coal->selectAll();
    QTest::keyClicks(coal, "855");
    ASSERT_EQ(coal->text(), "855");
    ASSERT_EQ(QApplication::focusWidget(), coal);
  }
  // Presses the left button over `name`, lets the program run 120 ms, then releases it over
  // `releaseAt` (the button itself when empty). True when no box came up while the button was
  // held.
  bool handClick(const char* name, std::optional<QPoint> releaseAt = std::nullopt) {
    QWidget* b = form->controls().widget(name);
    const QPoint at = b->mapTo(form.data(), b->rect().center());
    const size_t before = boxes->opened().size();
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 120) QApplication::processEvents(QEventLoop::AllEvents, 10);
    const bool noneWhileHeld =
        boxes->opened().size() == before && QApplication::activeModalWidget() == nullptr;
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, releaseAt.value_or(at));
    QApplication::processEvents();
    return noneWhileHeld;
  }
  bool closed() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
  }
  // The boxes opened so far: exactly one, the coal-strength warning, alone on the screen.
  void expectTheWarningOnce() const {
    ASSERT_EQ(boxes->opened().size(), 1u);
    EXPECT_EQ(boxes->opened()[0].text.rfind(kCoalWarning, 0), 0u) << boxes->opened()[0].text;
    EXPECT_EQ(boxes->opened()[0].openBoxes, 1);
  }

  test::ScriptedMessagePort port;
  QPointer<ParameterForm> form;
  std::optional<test::ClosingMessageBoxes> boxes;
};

TEST_F(ClickAfterWarning, OkIsTakenAfterTheWarningAndCancelThenKeepsTheEdit) {
  for (const FormCase& k : kForms) {
    SCOPED_TRACE(k.name);
    open(k);
    boxes.emplace(form.data());
    EXPECT_TRUE(handClick("cmdOK"));
    expectTheWarningOnce();
    // The OK was taken: the form is accepted, and stays open since a warning was just shown.
    ASSERT_FALSE(closed());
    EXPECT_TRUE(form->Acceptance.Accepted);
    EXPECT_FALSE(form->SuppressOK);
    // Cancel closes it without the discard question and the edit is in the project.
    EXPECT_TRUE(handClick("cmdCancel"));
    ASSERT_TRUE(closed());
    EXPECT_EQ(boxes->opened().size(), 1u) << boxes->opened().back().text;
    EXPECT_DOUBLE_EQ(k.storedCoalStrength(), 855);
    EXPECT_TRUE(Project().UnitsLocked);
    boxes.reset();
  }
}

TEST_F(ClickAfterWarning, ResultsRunAfterTheWarning) {
  for (const FormCase& k : kForms) {
    SCOPED_TRACE(k.name);
    open(k);
    boxes.emplace(form.data());
    EXPECT_TRUE(handClick("cmdResults"));
    ASSERT_GE(boxes->opened().size(), 1u);
    EXPECT_EQ(boxes->opened()[0].text.rfind(kCoalWarning, 0), 0u) << boxes->opened()[0].text;
    int coalWarnings = 0;
    for (const auto& box : boxes->opened()) {
      EXPECT_EQ(box.openBoxes, 1) << box.text;
      coalWarnings += box.text.rfind(kCoalWarning, 0) == 0;
    }
    EXPECT_EQ(coalWarnings, 1);
    ASSERT_TRUE(ResultsForm()) << "Results ran after the warning";
    EXPECT_TRUE(ResultsForm()->isVisible());
    EXPECT_FALSE(form->isEnabled());  // the results window is in front
    boxes.reset();
  }
}

// A press on OK released away from it is no click: the warning comes after the release and the
// form is neither accepted nor closed.
TEST_F(ClickAfterWarning, APressReleasedElsewhereShowsTheWarningAndDoesNothingElse) {
  for (const FormCase& k : kForms) {
    SCOPED_TRACE(k.name);
    open(k);
    boxes.emplace(form.data());
    EXPECT_TRUE(handClick("cmdOK", QPoint(2, 2)));
    expectTheWarningOnce();
    ASSERT_FALSE(closed());
    EXPECT_FALSE(form->Acceptance.Accepted);
    boxes.reset();
  }
}

}  // namespace
}  // namespace tesk
