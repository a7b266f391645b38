#pragma once
// Test double for the program's dialogs: file, colour and font dialogs answer from queues, modal
// dialogs are run by scripted actions that press their buttons.
#include "services/ui/AppDialogs.h"

#include <QDialog>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tesk::test {

class ScriptedDialogs : public AppDialogs {
 public:
  using Action = std::function<void(QDialog&)>;

  // Next file dialog answers, in order. Without an answer a file dialog is cancelled.
  void queueFile(const QString& path) { files_.push_back({true, path}); }
  void queueCancelledFile() { files_.push_back({false, QString()}); }
  // Next modal dialog is handled by `action`. Without an action a dialog is closed (rejected).
  void queueModal(Action action) { modal_.push_back(std::move(action)); }

  // Next colour dialog answers (nothing: cancelled). Without an answer it is cancelled.
  void queueColor(std::optional<QColor> color) { colors_.push_back(color); }
  // Next font dialog answers (nothing: cancelled). Without an answer it is cancelled.
  void queueFont(std::optional<QFont> font) { fonts_.push_back(font); }

  std::optional<QString> fileDialog(QWidget* parent, const FileDialogRequest& request) override;
  int execModal(QDialog& dialog) override;
  std::optional<QColor> colorDialog(QWidget* parent, const QColor& initial) override;
  std::optional<QFont> fontDialog(QWidget* parent, const QFont& initial) override;

  std::vector<FileDialogRequest> fileRequests;
  std::vector<QString> modalShown;  // objectName of every modal dialog run
  std::vector<QFont> fontRequests;  // the font each font dialog started on
  size_t pendingFiles() const { return files_.size(); }
  size_t pendingModal() const { return modal_.size(); }

 private:
  std::deque<std::pair<bool, QString>> files_;  // chosen?, path
  std::deque<Action> modal_;
  std::deque<std::optional<QColor>> colors_;
  std::deque<std::optional<QFont>> fonts_;
};

// Closes whatever dialog it is given.
ScriptedDialogs::Action CancelDialog();

}  // namespace tesk::test
