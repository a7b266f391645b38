// Which window the user is given back, in the running program. A message box a parameter form
// raises belongs to that form: under a window manager (with_window_manager.sh), once the box is
// answered the form is in front of the greyed main window and active, never left beneath it. When a
// window the form opened closes, the control that opened it holds the focus again.
#include "RunningProgram.h"

#include "app/ui/frmMain.h"
#include "forms/ui/ParameterForm.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/ui/QtMessagePort.h"
#include "support/qt/WindowManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tesk {
namespace {

namespace fs = std::filesystem;

using test::kExamples;
const char* const kDevelopment = "1D/Pad-Pillars.tes";
const char* const kLongwall = "1C/Gate-Three-Stages.tes";

// Runs the program until `done` holds or `ms` milliseconds pass; whether it holds.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < ms) QTest::qWait(20);
  return done();
}

std::string NameOf(const QWidget* w) { return w ? w->objectName().toStdString() : "nothing"; }

// The program's real message boxes, each answered with Esc as a user answers it: once the box is
// up and the window system has made it the active window (or after two seconds without).
class BoxesAnsweredWithEsc {
 public:
  explicit BoxesAnsweredWithEsc(QWidget* mainWindow) : port_(mainWindow) {
    previous_ = SetMessagePort(&port_);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(50);
  }
  ~BoxesAnsweredWithEsc() { SetMessagePort(previous_); }
  BoxesAnsweredWithEsc(const BoxesAnsweredWithEsc&) = delete;
  BoxesAnsweredWithEsc& operator=(const BoxesAnsweredWithEsc&) = delete;

  const std::vector<std::string>& answered() const { return answered_; }

 private:
  void answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      up_.invalidate();
      return;
    }
    if (!up_.isValid()) up_.start();
    if ((QApplication::activeWindow() != box || up_.elapsed() < 200) && up_.elapsed() < 2000)
      return;
    up_.invalidate();
    answered_.push_back(box->text().toStdString());
    QTest::keyClick(box, Qt::Key_Escape);
  }

  QtMessagePort port_;
  MessagePort* previous_ = nullptr;
  QTimer timer_;
  QElapsedTimer up_;
  std::vector<std::string> answered_;
};

// The window the window system shows at the middle of the part of `window` that `other` also
// covers, in the screen's real stacking.
QWidget* TopWhereBothLie(const QWidget* window, const QWidget* other) {
  const QRect both = window->frameGeometry() & other->frameGeometry();
  return both.isEmpty() ? nullptr : QApplication::topLevelAt(both.center());
}

class WindowStacking : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.window());
    settings().ShowInputScreenOnLoad = 0;
    settings().ViewChildWindow = 1;
    settings().IssueWarningCancel = 1;
    program.useWorkFolder();
  }
  void TearDown() override {
    if (ResultsForm()) ResultsForm()->cmdOK_Click();
    WaitFor([] { return false; }, 50);
    if (form) form->close();
    if (form && form->isVisible()) {  // the discard question: Yes
      program.port.queue(IdYes);
      form->close();
    }
    WaitFor([this] { return form.isNull(); }, 2000);
  }

  // File > Open of the example, then its parameter form, once it is the active window.
  void open(const char* example) {
    ASSERT_TRUE(program.openCopy(kExamples / example));
    form =
        qobject_cast<ParameterForm*>(program.openParameterForm(Project().TeskFormData.Method == 0));
    ASSERT_TRUE(form);
    form->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == form; }));
  }
  template <class T>
  T* control(const char* name) const {
    return form->controls().get<T>(name);
  }
  // Gives `name` the focus by its tab, as the user does who goes there.
  QLineEdit* goTo(const char* name) {
    QLineEdit* box = control<QLineEdit>(name);
    auto* tabs = control<QTabWidget>("SSTab1");
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
    box->setFocus(Qt::TabFocusReason);
    return box;
  }

  // Raises the box (the discard question, else the coal-strength warning) as a user does,
  // answers it with Esc and expects the form in front of the main window and active.
  void handBackAfterBox(bool discardQuestion, const char* boxText) {
    BoxesAnsweredWithEsc boxes(program.window());
    if (discardQuestion) {
      QTest::keyClicks(goTo("txtDepthCover"), "1");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // No: the form stays open
    } else {
      QTest::keyClicks(goTo("txtCoalStrength"), "1");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    }
    ASSERT_TRUE(WaitFor([&boxes] { return !boxes.answered().empty(); }));
    EXPECT_EQ(boxes.answered()[0].rfind(boxText, 0), 0u) << boxes.answered()[0];
    ASSERT_TRUE(form && form->isVisible());
    QWidget* main = program.window();
    ASSERT_TRUE(form->frameGeometry().intersects(main->frameGeometry()));
    const bool handedBack = WaitFor([&] {
      return TopWhereBothLie(form, main) == form && QApplication::activeWindow() == form;
    });
    EXPECT_TRUE(handedBack) << "in front: " << NameOf(TopWhereBothLie(form, main))
                            << ", active: " << NameOf(QApplication::activeWindow());
    EXPECT_EQ(boxes.answered().size(), 1u);
  }

  test::RunningProgram program;
  QPointer<ParameterForm> form;
};

TEST_F(WindowStacking, AFormIsInFrontAndActiveAfterItsMessageBox) {
  SKIP_WITHOUT_WINDOW_MANAGER();
  struct Case {
    const char* example;
    bool discardQuestion;  // else the coal-strength warning
    const char* boxText;
  } cases[] = {
      {kDevelopment, false,
       "Warning: The TESK case history data base was analyzed with an in situ"},
      {kDevelopment, true, "Changes in Input Data will be discarded. Proceed?"},
      {kLongwall, false, "Warning: The TESK case history data base was analyzed with an in situ"},
      {kLongwall, true, "Changes in Input Data will be discarded. Proceed?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + (c.discardQuestion ? ", discard question" : ", warning"));
    open(c.example);
    handBackAfterBox(c.discardQuestion, c.boxText);
    TearDown();
  }
}

TEST_F(WindowStacking, TheFocusGoesBackWhereItWasWhenAWindowCloses) {
  enum Press { Click, TabAndSpace, Mnemonic };  // Alt and the button's letter
  struct Case {
    const char* example;
    const char* button;
    Press press;
  } cases[] = {
      {kDevelopment, "cmdResults", Click},    {kDevelopment, "cmdResults", TabAndSpace},
      {kLongwall, "cmdResults", TabAndSpace}, {kLongwall, "cmdResults", Mnemonic},
      {kDevelopment, "cmdView", Click},       {kLongwall, "cmdView", TabAndSpace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " " + c.button + " " +
                 std::to_string(static_cast<int>(c.press)));
    open(c.example);
    auto* button = control<QPushButton>(c.button);
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    QWidget* held = button;  // a click or the space bar leaves the focus on the button
    switch (c.press) {
      case Click:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
      case TabAndSpace:
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        break;
      case Mnemonic:  // presses the button where the focus is
        held = QApplication::focusWidget();
        ASSERT_NE(held, nullptr);
        QTest::keyClick(held, button->text().at(1).toLatin1(), Qt::AltModifier);
        break;
    }
    QPointer<QWidget> opened;
    ASSERT_TRUE(WaitFor([&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != form && !before.contains(top)) opened = top;
      return opened && !form->isEnabled();
    })) << "no window opened";
    opened->close();
    ASSERT_TRUE(WaitFor([&] { return !opened || !opened->isVisible(); }));
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == held; }))
        << "the focus is on " << NameOf(QApplication::focusWidget()) << ", not on " << NameOf(held);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(QApplication::activeWindow(), form.data());
    TearDown();
  }
}

}  // namespace
}  // namespace tesk
