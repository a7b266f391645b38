#include "services/ui/QtPrintDialogs.h"

#include "services/ui/QtPrinting.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace tesk {

bool QtPrintDialogs::printerSetup()
{
    QPageSetupDialog dialog(&ChosenPrinter(), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    MarkPrinterChosen();
    return true;
}

bool QtPrintDialogs::printDialog()
{
    QPrintDialog dialog(&ChosenPrinter(), QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    MarkPrinterChosen();
    return true;
}

} // namespace tesk
