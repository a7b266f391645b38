/*
 * Runs Qt's own modal dialogs and turns their different signs of cancelling into one empty
 * optional. Each call blocks until the user closes the dialog, and nothing is kept between calls.
 */
#include "services/ui/AppDialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace tesk {

std::optional<QString> QtAppDialogs::fileDialog(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent, request.title, request.directory, request.filter);
  const bool save = request.mode == FileDialogRequest::Mode::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving may name a file that does not exist yet; opening needs one that does.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

int QtAppDialogs::execModal(QDialog& dialog) { return dialog.exec(); }

std::optional<QColor> QtAppDialogs::colorDialog(QWidget* parent, const QColor& initial) {
  const QColor c = QColorDialog::getColor(initial, parent);
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QFont> QtAppDialogs::fontDialog(QWidget* parent, const QFont& initial) {
  bool ok = false;
  // On cancel Qt hands back `initial`, so only `ok` tells a cancel from choosing the same font.
  const QFont font = QFontDialog::getFont(&ok, initial, parent);
  if (!ok) return std::nullopt;
  return font;
}

}  // namespace tesk
