#include "services/ui/QtPrintDialogs.h"

#include "services/ui/QtPrinting.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

namespace tesk {

namespace {

// The print dialog without the page choices: jobs print whole texts and pictures.
void NoPageChoice(QPrintDialog& dialog) {
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
}

}  // namespace

bool QtPrintDialogs::printerSetup() {
  return RunPrinterDialog([](QPrinter& printer) {
    // The printer or a PDF file, with paper and orientation under Properties; nothing is
    // printed from here, so the dialog's button says OK.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle("Printer Setup");
    NoPageChoice(dialog);
    for (auto* box :
         dialog.findChildren<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText("OK");
    }
    return dialog.exec() == QDialog::Accepted;
  });
}

bool QtPrintDialogs::printDialog() {
  return RunPrinterDialog([](QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    NoPageChoice(dialog);
    return dialog.exec() == QDialog::Accepted;
  });
}

}  // namespace tesk
