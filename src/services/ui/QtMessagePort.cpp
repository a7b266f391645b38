/*
 * Shows a prompt as a modal QMessageBox and turns the button pressed into the caller's answer
 * code. One list of button and answer pairs, picked by the low three bits of the flags, sets up
 * the box, finds the default button and translates the click back. When there is no click to
 * translate, SafeMessageAnswer supplies the answer.
 */
#include "services/ui/QtMessagePort.h"

#include "services/ui/WindowStacking.h"

#include <QMessageBox>
#include <QPushButton>

namespace tesk {

namespace {

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int answer;
};

// The order counts: showBox finds the default button by its index here. The list is never empty,
// as an unknown set yields OK alone, so index 0 can be relied on.
std::vector<ButtonSpec> ButtonsOf(int set) {
  switch (set) {
    case MbOkCancel:
      return {{QMessageBox::Ok, IdOk}, {QMessageBox::Cancel, IdCancel}};
    case 2:
      return {{QMessageBox::Abort, IdAbort},
              {QMessageBox::Retry, IdRetry},
              {QMessageBox::Ignore, IdIgnore}};
    case MbYesNoCancel:
      return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
    case MbYesNo:
      return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}};
    case MbRetryCancel:
      return {{QMessageBox::Retry, IdRetry}, {QMessageBox::Cancel, IdCancel}};
    default:
      return {{QMessageBox::Ok, IdOk}};
  }
}

QMessageBox::Icon IconOf(int buttons) {
  // The icon is one value within these bits, so the masked value is compared whole, not flag by
  // flag.
  switch (buttons & 0x70) {
    case MbIconStop:
      return QMessageBox::Critical;
    case MbIconQuestion:
      return QMessageBox::Question;
    case MbIconExclamation:
      return QMessageBox::Warning;
    case MbIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int QtMessagePort::showBox(const std::string& prompt, int buttons, const std::string& title,
                           const std::string& helpFile, int helpContext) {
  // The box's owner can close while the box is up; the box then goes with it.
  QWidget* owner = WorkingWindow();
  QPointer<QMessageBox> guarded = new QMessageBox(owner ? owner : parent_.data());
  QMessageBox& box = *guarded;
  box.setObjectName("ShowMessageBox");
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(prompt));
  box.setIcon(IconOf(buttons));
  box.setProperty("helpFile", QString::fromStdString(helpFile));
  box.setProperty("helpContext", helpContext);
  const auto specs = ButtonsOf(buttons & 7);
  QMessageBox::StandardButtons set;
  for (const auto& s : specs) set |= s.button;
  box.setStandardButtons(set);
  // Escape answers like closing the box: Cancel, else No, else the only button.
  for (QMessageBox::StandardButton esc : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
    if (set & esc) {
      box.setEscapeButton(esc);
      break;
    }
  // The default-button flag names a button by its place; a place the set lacks falls back on
  // the first button.
  const std::size_t place = (buttons & MbDefaultButton3) ? 2 : (buttons & MbDefaultButton2) ? 1 : 0;
  // With Yes and No and the third-button flag, place is 2 but the size is 2, so Yes becomes the
  // default.
  box.setDefaultButton(specs[place < specs.size() ? place : 0].button);
  box.exec();
  // If the owner was destroyed during exec, `box` now refers to a deleted object, so this test has
  // to come before any use of it.
  if (!guarded) return SafeMessageAnswer(buttons);
  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  // The parent would otherwise keep every answered box until it closes itself; the clicked button
  // has been read by now.
  delete guarded.data();
  for (const auto& s : specs)
    if (s.button == clicked) return s.answer;
  return SafeMessageAnswer(buttons);
}

}  // namespace tesk
