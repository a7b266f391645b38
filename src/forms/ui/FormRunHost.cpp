/*
 * Appends each run line to a plain-text box and keeps the form disabled meanwhile; FinishRun
 * restores the captured enabled state after a failure only.
 */
#include "forms/ui/FormRunHost.h"

#include <QApplication>

namespace tesk {

void ProgressBox::addLine(const std::string& line) {
  const QString text = QString::fromStdString(line) + "\r\n";
  if (replace_)
    box_->setPlainText(text);
  else
    box_->setPlainText(box_->toPlainText() + text);
  replace_ = false;
  // Replacing the whole text sends the caret to the start, hence this move.
  MoveCaretToEnd();
}

void ProgressBox::MoveCaretToEnd() {
  QTextCursor c = box_->textCursor();
  c.movePosition(QTextCursor::End);
  box_->setTextCursor(c);
}

void FormRunHost::ProcessPendingMessages() { QApplication::processEvents(); }

void FormRunHost::ShowBusy() {
  form_->setEnabled(false);
  form_->setCursor(Qt::WaitCursor);
}

void FormRunHost::FinishRun(bool succeeded) {
  form_->unsetCursor();
  if (!succeeded) form_->setEnabled(wasEnabled_);
}

}  // namespace tesk
