#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace tesk {

// What a common open or save dialog is asked to show.
struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  QString title;      // empty: the platform's default title
  QString directory;  // initial folder
  QString fileName;   // proposed file name, without folders
  QString filter;     // Qt filter list, entries separated by ";;"
  QString selectedFilter;
  QString defaultSuffix;  // added to a typed name without extension
};

// The modal dialogs the program runs, behind one interface so that start-up, every file
// command and every tool window can be driven offscreen with scripted answers. Message boxes go
// through the services message port and documents through its desktop port; this covers the rest.
class AppDialogs {
 public:
  virtual ~AppDialogs() = default;
  // The chosen file, or nothing when the dialog was cancelled.
  virtual std::optional<QString> fileDialog(QWidget* parent, const FileDialogRequest& request) = 0;
  // Runs a dialog of this program modally and returns its result code.
  virtual int execModal(QDialog& dialog) = 0;
  // The colour dialog started on `initial`: the chosen colour, or nothing when cancelled.
  virtual std::optional<QColor> colorDialog(QWidget* parent, const QColor& initial) = 0;
  // The font dialog started on `initial`: the chosen font, or nothing when cancelled.
  virtual std::optional<QFont> fontDialog(QWidget* parent, const QFont& initial) = 0;
};

// The real dialogs.
class QtAppDialogs : public AppDialogs {
 public:
  std::optional<QString> fileDialog(QWidget* parent, const FileDialogRequest& request) override;
  int execModal(QDialog& dialog) override;
  std::optional<QColor> colorDialog(QWidget* parent, const QColor& initial) override;
  std::optional<QFont> fontDialog(QWidget* parent, const QFont& initial) override;
};

}  // namespace tesk
