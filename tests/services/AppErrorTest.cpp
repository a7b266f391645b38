/*
 * Exercises how a numbered error becomes a message box, history lines and an ErrorAction, and how
 * runProtected turns that action into a retry or a result. A ScriptedMessagePort stands in for the
 * user: answers are queued before the call that will ask for them, and the last box is inspected
 * afterwards. The history is shared state outside the port, so the tests check its exact lines as
 * well as the returned action. Errno values and standard exceptions are first mapped to the same
 * numbers, which lets one set of rules decide for them all.
 */
#include "services/AppError.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "services/Messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using namespace tesk;
using tesk::test::HistoryLines;
using tesk::test::ScriptedMessagePort;

TEST(HandleError, RetryOfferedForFileAndPrinterFaults) {
  for (int number : {53, 482}) {
    ScriptedMessagePort port;
    SetMessageTitles(2);
    port.queue({IdRetry, IdCancel});
    AppError error(number, "File not found");
    EXPECT_EQ(HandleError(error, true), ErrorAction::Retry);
    EXPECT_EQ(HandleError(error, true), ErrorAction::ResumeNext);
    const std::string n = std::to_string(number);
    // Two calls log two lines each, the error and then the box text. The count is four again for
    // the second number, so every pass must begin with an empty history.
    ASSERT_EQ(HistoryLines().size(), 4u);
    EXPECT_EQ(HistoryLines()[0], "Error  " + n + ":File not found");
    EXPECT_EQ(port.last().prompt, "Error occurred: File not found (" + n + ")");
    EXPECT_EQ(port.last().buttons, MbRetryCancel);
    EXPECT_EQ(port.last().title, "Project Parameters: Error");
    EXPECT_EQ(HistoryLines()[1],
              "Project Parameters: Error: Error occurred: File not found (" + n + ")");
  }
}

TEST(HandleError, CancelledDialogLogsOnlyTheDescription) {
  ScriptedMessagePort port;
  EXPECT_EQ(HandleError(AppError(32755, "Cancel was selected."), true),
            ErrorAction::DialogCancelled);
  EXPECT_TRUE(port.boxes().empty());
  EXPECT_EQ(HistoryLines(), std::vector<std::string>{"Cancel was selected."});
}

TEST(HandleError, OtherErrorsTerminate) {
  ScriptedMessagePort port;
  EXPECT_EQ(HandleError(AppError(9, "Subscript out of range"), true), ErrorAction::Terminated);
  EXPECT_EQ(port.last().prompt, "Error occurred: Subscript out of range (9). Procedure Terminated");
  EXPECT_EQ(port.last().buttons, MbOk);
  EXPECT_EQ(HandleError(AppError(-2147217900, "db"), true), ErrorAction::DatabaseError);
  // Index 2 because the first error already logged its own line and its box text at 0 and 1.
  EXPECT_EQ(HistoryLines()[2], "Error -2147217900:db");
}

TEST(HandleError, ClassesWithoutReporting) {
  ScriptedMessagePort port;
  struct Case {
    int number;
    ErrorAction action;
  } cases[] = {
      {53, ErrorAction::ResumeNext},         {484, ErrorAction::ResumeNext},
      {72, ErrorAction::ResumeNext},         {5, ErrorAction::Terminated},
      {76, ErrorAction::Terminated},         {9, ErrorAction::Terminated},
      {32755, ErrorAction::DialogCancelled}, {-2147217900, ErrorAction::DatabaseError},
  };
  // With false as the second argument the action is still chosen by number, but nothing is shown
  // or logged. For example, 53 gives ResumeNext at once, where true would have asked first.
  for (const auto& c : cases)
    EXPECT_EQ(HandleError(AppError(c.number, "d"), false), c.action) << c.number;
  EXPECT_TRUE(port.boxes().empty());
  EXPECT_TRUE(History().Text.empty());
}

TEST(AppError, ErrnoMapping) {
  EXPECT_EQ(ErrorNumberFromErrno(ENOENT), 53);
  // The flag changes only how a missing name is reported: ENOENT gives 76 instead of 53.
  EXPECT_EQ(ErrorNumberFromErrno(ENOENT, true), 76);
  EXPECT_EQ(ErrorNumberFromErrno(EACCES), 70);
  EXPECT_EQ(ErrorNumberFromErrno(EPERM), 70);
  EXPECT_EQ(ErrorNumberFromErrno(ENOSPC), 61);
  EXPECT_EQ(ErrorNumberFromErrno(EIO), 57);
  EXPECT_EQ(ErrorNumberFromErrno(EROFS), 75);
  EXPECT_EQ(ErrorNumberFromErrno(ENAMETOOLONG), 52);
  AppError e = ErrorFromErrno(ENOSPC, "/x/y.TKR");
  EXPECT_EQ(e.number(), 61);
  EXPECT_EQ(e.description(), "Disk full: /x/y.TKR");
  std::filesystem::filesystem_error fe("f", "/nope",
                                       std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(ToAppError(fe).number(), 70);
}

TEST(RunProtected, RetryRepeatsTheStep) {
  ScriptedMessagePort port;
  tesk::test::RecordingDesktop desktop;
  port.queue(IdRetry);
  int calls = 0;
  // The first call throws 61 and the queued Retry runs the whole lambda again, so calls ends at 2
  // and a second WaitCursor is made.
  auto result = runProtected([&] {
    WaitCursor busy;
    if (++calls == 1) throw AppError(61, "Disk full");
  });
  EXPECT_TRUE(result.done);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(desktop.waitCursor);
  // The first true and false come from the WaitCursor of the failed call, whose destructor runs as
  // the exception unwinds. The last pair belongs to the successful retry.
  EXPECT_EQ(desktop.cursorChanges,
            (std::vector<bool>{true, false, false, true, false}));  // normal before the box
}

TEST(RunProtected, CancelAfterAFailedWriteIsAFailure) {
  ScriptedMessagePort port;
  port.queue(IdCancel);
  auto result = runProtected([] { throw AppError(61, "Disk full"); });
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.action, ErrorAction::ResumeNext);
  port.queue(IdCancel);
  // The same Cancel now counts as done, because OnResume::Continue accepts ResumeNext. It doesn't
  // extend to DialogCancelled, as the next check shows.
  EXPECT_TRUE(runProtected([] { throw AppError(61, "Disk full"); }, OnResume::Continue).done);
  EXPECT_FALSE(
      runProtected([] { throw AppError(32755, "Cancel was selected."); }, OnResume::Continue).done);
  // An exception that is not an AppError is reported as number 51, with its what() text after
  // "Internal error: ".
  auto terminated = runProtected([] { throw std::runtime_error("boom"); });
  EXPECT_EQ(terminated.action, ErrorAction::Terminated);
  EXPECT_EQ(port.last().prompt, "Error occurred: Internal error: boom (51). Procedure Terminated");
}
