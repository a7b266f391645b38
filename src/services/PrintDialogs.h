#pragma once
// The printer dialogs every print command shows: the printer set-up dialog (printer, paper,
// orientation) and the print dialog (printer and copies; no page-number choice). Each is either
// accepted or cancelled; a cancel is a return value, never an exception. The program installs the
// Qt dialogs, which keep the printer chosen in them for every later job; tests install a scripted
// double. Without a port every dialog counts as accepted and nothing is shown.
#include "services/AppError.h"

namespace tesk {

class PrintDialogPort {
 public:
  virtual ~PrintDialogPort() = default;
  // true when the user accepted the dialog, false when it was cancelled.
  virtual bool printerSetup() = 0;
  virtual bool printDialog() = 0;
};

// Installs the port and returns the previous one.
PrintDialogPort* SetPrintDialogPort(PrintDialogPort* port);

bool ShowPrinterSetupDialog();
bool ShowPrintDialog();

// The run-time error a cancelled common dialog stands for (32755, "Cancel was selected.").
AppError CancelledDialogError();

// What a print command's handler does with a cancelled dialog: the classifier logs its line
// ("Cancel was selected.") and answers DialogCancelled, after which the command logs its own
// "Printing aborted" (or ends silently, as File > Printer Setup does).
ErrorAction ReportCancelledDialog();

}  // namespace tesk
