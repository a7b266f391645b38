/*
 * Checks message boxes and window helpers against live Qt widgets, with clicks and keys sent from
 * code. ShowMessage does not return until its box is answered, so a test queues the answer first,
 * on a timer that fires inside the box's own event loop. The message port outlives a test, so a
 * test that installs a local one takes it out again before it is destroyed.
 */
#include "services/Messages.h"
#include "services/Desktop.h"
#include "services/ui/QtDesktopPort.h"
#include "services/ui/QtMessagePort.h"
#include "services/ui/WindowServices.h"
#include "support/ScriptedMessagePort.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tesk;

namespace {

// Clicks the box's button with the given text as soon as the box is up.
void ClickWhenShown(QMessageBox::StandardButton which, QString* seenTitle, QString* seenText) {
  // A tick that finds no message box yet queues another one. The two pointers are captured by
  // value, so the strings behind them must live until the click.
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ClickWhenShown(which, seenTitle, seenText);
      return;
    }
    *seenTitle = box->windowTitle();
    *seenText = box->text();
    box->button(which)->click();
  });
}

// The key code stays 0 and only the event's text carries the character, so a filter on the box has
// to judge by the text.
void Type(QLineEdit* box, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
}

}  // namespace

TEST(QtMessagePort, ShowsTheBoxAndReturnsTheAnswer) {
  ResetMessageServices();
  History().DisplayHistoryWin = 1;
  QtMessagePort port;
  SetMessagePort(&port);
  QString title, text;
  ClickWhenShown(QMessageBox::No, &title, &text);
  EXPECT_EQ(ShowMessage("Save changes to: a.TKR", MbYesNoCancel + MbIconQuestion), IdNo);
  EXPECT_EQ(title, "TESK - Laminated Overburden");
  EXPECT_EQ(text, "Save changes to: a.TKR");
  ClickWhenShown(QMessageBox::Retry, &title, &text);
  EXPECT_EQ(ShowMessage("Error occurred: Disk full (61)", MbRetryCancel, "Error"), IdRetry);
  SetMessagePort(nullptr);
  EXPECT_EQ(History().HistoryCounter, 2);
}

// Presses Enter in the next message box as soon as it is up.
void PressEnterWhenShown() {
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      PressEnterWhenShown();
      return;
    }
    // Sent to the box and not to one of its buttons, so the box's default button decides the
    // answer.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
  });
}

TEST(QtMessagePort, EnterAnswersTheButtonTheDefaultFlagNames) {
  ResetMessageServices();
  QtMessagePort port;
  SetMessagePort(&port);
  // Button set, icon and default place are summed into one int. MbYesNoCancel + MbDefaultButton2
  // names the second of Yes, No and Cancel, so Enter gives IdNo; without a default flag the first
  // button answers.
  const struct {
    int buttons;
    int answer;
  } cases[] = {
      {MbOk, IdOk},
      {MbOkCancel, IdOk},
      {MbOkCancel + MbDefaultButton2, IdCancel},
      {MbYesNo + MbIconQuestion, IdYes},
      {MbYesNo + MbIconQuestion + MbDefaultButton2, IdNo},
      {MbYesNoCancel + MbDefaultButton2, IdNo},
      {MbYesNoCancel + MbIconExclamation + MbDefaultButton3, IdCancel},
      {2 + MbDefaultButton3, IdIgnore},  // Abort/Retry/Ignore
      {MbRetryCancel + MbDefaultButton2, IdCancel},
      {MbOk + MbDefaultButton2, IdOk},  // a place the set lacks: the first button
      {MbYesNo + MbDefaultButton3, IdYes},
  };
  for (const auto& c : cases) {
    PressEnterWhenShown();
    EXPECT_EQ(ShowMessage("Proceed?", c.buttons, "Flags"), c.answer) << "buttons " << c.buttons;
  }
  SetMessagePort(nullptr);
}

TEST(WindowServices, OptionGroups) {
  tesk::test::ScriptedMessagePort messages;
  QWidget parent;
  QList<QAbstractButton*> group;
  for (int i = 0; i < 3; ++i) group << new QRadioButton(&parent);
  int toggles = 0;
  // The signal also fires with false when an option is cleared; adding the bool counts selections
  // only.
  QObject::connect(group[2], &QAbstractButton::toggled, [&](bool on) { toggles += on; });
  SetArrayIndex(group, 2);
  EXPECT_EQ(GetArrayIndex(group), 2);
  EXPECT_EQ(toggles, 1);  // the selected option's handler ran
  // One past the last of three options: the group is cleared, the error is reported, and
  // GetArrayIndex then answers 0.
  SetArrayIndex(group, 3);
  EXPECT_FALSE(group[0]->isChecked() || group[1]->isChecked() || group[2]->isChecked());
  EXPECT_EQ(messages.last().prompt, "Internal Error: SetArrayIndex. Check input/form data.");
  EXPECT_EQ(GetArrayIndex(group), 0);
}

TEST(WindowServices, NumericKeyFilterDropsNonNumericCharacters) {
  QLineEdit box;
  InstallNumericKeyFilter(&box);
  Type(&box, "12a.5%(&'3");
  EXPECT_EQ(box.text(), "12.53");
  // Backspace carries the text "\b", which is not numeric either, yet the filter must let it
  // through to delete the 3.
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
  QApplication::sendEvent(&box, &back);
  EXPECT_EQ(box.text(), "12.5");

  QLineEdit empty;  // a value may start with its decimal point
  InstallNumericKeyFilter(&empty);
  Type(&empty, ".8");
  EXPECT_EQ(empty.text(), ".8");
}

TEST(WindowServices, HistoryPaneMirrorsTheLog) {
  tesk::test::ScriptedMessagePort messages;
  {
    // Destroyed at the end of this block, so the third entry is logged with its bound pane gone
    // and must still be counted.
    QPlainTextEdit pane;
    BindHistoryPane(&pane);
    AddHistory("Opening: /a.TKR");
    AddHistory("Results displayed");
    EXPECT_EQ(pane.toPlainText(), "1. Opening: /a.TKR\n2. Results displayed\n");
    EXPECT_TRUE(pane.isReadOnly());
  }
  AddHistory("after the pane is gone");  // no dangling listener
  EXPECT_EQ(History().HistoryCounter, 3);
}

TEST(WindowServices, DisplayFontAndCentring) {
  tesk::test::ScriptedMessagePort messages;
  SetMessageTitles(8);
  QPlainTextEdit pane;
  EXPECT_FALSE(ApplyDisplayFont(&pane, "No Such Font Family", 10, false, false));
  EXPECT_EQ(messages.last().prompt, "Invalid font selection:No Such Font Family");
  EXPECT_EQ(messages.last().title, "Settings: Error");
  const QString family = QFontDatabase::families().value(0);
  ASSERT_FALSE(family.isEmpty());
  EXPECT_TRUE(ApplyDisplayFont(&pane, family.toStdString(), 12, true, true));
  EXPECT_TRUE(pane.font().bold());
  EXPECT_TRUE(pane.font().italic());

  QWidget big;
  const QRect screen = big.screen()->geometry();
  // Plain centring would put the corner 100 pixels above and left of the screen; CenterForm must
  // stop at the screen's own corner.
  big.resize(screen.width() + 200, screen.height() + 200);
  CenterForm(&big);
  EXPECT_EQ(big.pos(), screen.topLeft());
}

// A window centred on its owner, pushed back onto the screen where the owner lies near an edge.
TEST(WindowServices, CentringOnTheOwner) {
  QWidget owner;
  owner.resize(300, 200);
  owner.show();
  const QRect area = owner.screen()->availableGeometry();
  QWidget form;
  form.resize(200, 100);
  owner.move(area.topLeft() + QPoint(100, 80));
  CenterOnOwner(&form, &owner);
  // Integer halving can shift each centre by a pixel, hence the tolerance of 2 on the summed x and
  // y offsets.
  const QPoint offset = form.frameGeometry().center() - owner.frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
  // The 300 x 200 owner's centre now lies about (-100, -80) from the area's corner, so a centred
  // 200 x 100 form would start near (-200, -130) and has to be pushed back.
  owner.move(area.topLeft() - QPoint(250, 180));
  CenterOnOwner(&form, &owner);
  EXPECT_EQ(form.frameGeometry().topLeft(), area.topLeft());
  owner.move(area.bottomRight() - QPoint(100, 50));
  CenterOnOwner(&form, &owner);
  EXPECT_EQ(form.frameGeometry().bottomRight(), area.bottomRight());
  // No owner: the middle of the screen.
  CenterOnOwner(&form, nullptr);
  // The full screen geometry counts here, while a form with an owner is held inside the available
  // area.
  const QRect screen = owner.screen()->geometry();
  EXPECT_EQ(form.pos(),
            screen.topLeft() + QPoint((screen.width() - 200) / 2, (screen.height() - 100) / 2));
}
