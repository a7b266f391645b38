#pragma once
// The printer dialogs on Qt. Both edit ChosenPrinter() in place, so an accepted choice (printer,
// paper, orientation, copies) serves every later job, reports and pictures alike.
#include "services/PrintDialogs.h"

namespace tesk {

class QtPrintDialogs : public PrintDialogPort {
 public:
  // Printer Setup: the choice of printer or PDF file, paper and orientation (no printing).
  bool printerSetup() override;
  // The print dialog (printer, copies); the page-range choice is off, as jobs print whole texts.
  bool printDialog() override;
};

}  // namespace tesk
