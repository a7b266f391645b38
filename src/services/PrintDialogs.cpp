/*
 * Forwards both printer dialogs to one process-wide port, which is not owned here, and turns a
 * cancel into an error for HandleError.
 */
#include "services/PrintDialogs.h"

namespace tesk {

namespace {
PrintDialogPort* g_printDialogs = nullptr;
}  // namespace

// Passing the returned pointer back in later restores the earlier port.
PrintDialogPort* SetPrintDialogPort(PrintDialogPort* port) {
  PrintDialogPort* previous = g_printDialogs;
  g_printDialogs = port;
  return previous;
}

bool ShowPrinterSetupDialog() { return !g_printDialogs || g_printDialogs->printerSetup(); }

bool ShowPrintDialog() { return !g_printDialogs || g_printDialogs->printDialog(); }

AppError CancelledDialogError() { return AppError(32755, StandardErrorText(32755)); }

ErrorAction ReportCancelledDialog() { return HandleError(CancelledDialogError(), true); }

}  // namespace tesk
