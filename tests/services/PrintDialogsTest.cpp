// Printer dialogs: accepted or cancelled as a return value; a cancel logged the way the
// classifier logs a cancelled common dialog, with no box.
#include "services/PrintDialogs.h"
#include "support/ScriptedMessagePort.h"
#include "support/ScriptedPrintDialogs.h"

#include <gtest/gtest.h>

using namespace tesk;

TEST(PrintDialogs, WithoutPortEveryDialogIsAccepted) {
  PrintDialogPort* previous = SetPrintDialogPort(nullptr);
  EXPECT_TRUE(ShowPrinterSetupDialog());
  EXPECT_TRUE(ShowPrintDialog());
  SetPrintDialogPort(previous);
}

TEST(PrintDialogs, ScriptedAnswersInOrderThenAccepted) {
  test::ScriptedPrintDialogs dialogs;
  dialogs.queue({true, false});
  EXPECT_TRUE(ShowPrinterSetupDialog());
  EXPECT_FALSE(ShowPrintDialog());
  EXPECT_TRUE(ShowPrintDialog());
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"setup", "print", "print"}));
}

TEST(PrintDialogs, CancelIsLoggedByTheClassifierWithoutABox) {
  test::ScriptedMessagePort messages;
  EXPECT_EQ(ReportCancelledDialog(), ErrorAction::DialogCancelled);
  EXPECT_TRUE(messages.boxes().empty());
  EXPECT_EQ(test::HistoryLines(), (std::vector<std::string>{"Cancel was selected."}));
}
