/*
 * Answers each dialog request at once from the front of its own queue, so no call waits for a
 * user. File, font and modal requests are logged before their queue is looked at, which keeps
 * unanswered ones in the log too.
 */
#include "support/qt/ScriptedDialogs.h"

#include "support/qt/Snapshots.h"

namespace tesk::test {

std::optional<QString> ScriptedDialogs::fileDialog(QWidget*, const FileDialogRequest& request) {
  fileRequests.push_back(request);
  if (files_.empty()) return std::nullopt;
  const auto [chosen, path] = files_.front();
  files_.pop_front();
  if (!chosen) return std::nullopt;
  return path;
}

int ScriptedDialogs::execModal(QDialog& dialog) {
  modalShown.push_back(dialog.objectName());
  // A picture run keeps a picture of every dialog, to look at the layout.
  const QString snapshots = test::PictureFolder();
  if (!snapshots.isEmpty()) {
    dialog.adjustSize();
    dialog.grab().save(QString("%1/%2.png").arg(snapshots, dialog.objectName()));
  }
  if (modal_.empty()) {
    dialog.reject();
  } else {
    // The action leaves the queue before it runs, so a dialog opened from inside it gets the next
    // entry, not the same one again.
    Action action = std::move(modal_.front());
    modal_.pop_front();
    action(dialog);
    // A dialog the action left showing counts as cancelled; one it closed keeps its own result.
    if (dialog.isVisible()) dialog.reject();
  }
  return dialog.result();
}

std::optional<QColor> ScriptedDialogs::colorDialog(QWidget*, const QColor&) {
  if (colors_.empty()) return std::nullopt;
  const std::optional<QColor> answer = colors_.front();
  colors_.pop_front();
  return answer;
}

std::optional<QFont> ScriptedDialogs::fontDialog(QWidget*, const QFont& initial) {
  fontRequests.push_back(initial);
  if (fonts_.empty()) return std::nullopt;
  const std::optional<QFont> answer = fonts_.front();
  fonts_.pop_front();
  return answer;
}

ScriptedDialogs::Action CancelDialog() {
  return [](QDialog& d) { d.reject(); };
}

}  // namespace tesk::test
