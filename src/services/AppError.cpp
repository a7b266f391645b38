/*
 * Turns failures of different kinds into numbered errors and decides from the number what happens
 * next. A step run by runProtected may throw; ToAppError converts the exception, HandleError sorts
 * it into a class, logs it and asks the user if reporting is on, and the returned action makes
 * runProtected repeat the step or hand back a result. Code that makes system calls joins the same
 * path through ErrorFromErrno.
 */
#include "services/AppError.h"

#include "services/Desktop.h"
#include "services/Messages.h"

#include <cerrno>
#include <filesystem>
#include <new>

namespace tesk {

// The base class is initialised first and copies the text; only then is it moved into
// description_. The two therefore hold separate copies.
AppError::AppError(int number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

std::string StandardErrorText(int number) {
  switch (number) {
    case 5:
      return "Invalid procedure call or argument";
    case 6:
      return "Overflow";
    case 7:
      return "Out of memory";
    case 9:
      return "Subscript out of range";
    case 11:
      return "Division by zero";
    case 24:
      return "Device timeout";
    case 25:
      return "Device fault";
    case 27:
      return "Out of paper";
    case 51:
      return "Internal error";
    case 52:
      return "Bad file name or number";
    case 53:
      return "File not found";
    case 55:
      return "File already open";
    case 57:
      return "Device I/O error";
    case 58:
      return "File already exists";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end of file";
    case 64:
      return "Bad file name";
    case 68:
      return "Device unavailable";
    case 70:
      return "Permission denied";
    case 71:
      return "Disk not ready";
    case 72:
      return "Disk-media error";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    case 482:
      return "Printer error";
    case 483:
      return "Printer driver does not support specified property";
    case 484:
      return "Problem getting printer information. Make sure the printer is set up correctly";
    case 32755:
      return "Cancel was selected.";
    default:
      return "Application-defined or object-defined error";
  }
}

// The number also settles how HandleError reacts: ENOENT for a file gives 53, which offers Retry,
// while for a folder it gives 76, which ends the command. The folder flag affects only ENOENT and
// ENOTDIR.
int ErrorNumberFromErrno(int err, bool folder) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return folder ? 76 : 53;
    case EACCES:
    case EPERM:
      return 70;
    case ENOSPC:
    case EDQUOT:
      return 61;
    case EIO:
      return 57;
    case EROFS:
      return 75;
    case ENAMETOOLONG:
      return 52;
    case ENOMEM:
      return 7;
    default:
      return 75;
  }
}

AppError ErrorFromErrno(int err, const std::string& path, bool folder) {
  const int number = ErrorNumberFromErrno(err, folder);
  return AppError(number, path.empty() ? StandardErrorText(number)
                                       : StandardErrorText(number) + ": " + QuotedName(path));
}

namespace {

enum class ErrorClass { RetryOffered, Terminate, Cancelled, Database };

// Only the number counts here, not the text. A number added to the program stops the command
// unless it is listed in one of the first groups.
ErrorClass Classify(int number) {
  switch (number) {
    case 482:
    case 483:
    case 484:  // printer
    case 24:
    case 25:
    case 27:
    case 53:
    case 57:  // device and file faults
    case 61:
    case 62:
    case 70:
    case 71:
    case 72:
      return ErrorClass::RetryOffered;
    case 32755:
      return ErrorClass::Cancelled;
    case -2147217900:
      return ErrorClass::Database;
    default:
      return ErrorClass::Terminate;  // 5-7, 52-76 path faults and everything else
  }
}

}  // namespace

ErrorAction HandleError(const AppError& error, bool report) {
  const ErrorClass cls = Classify(error.number());
  // A silent call never answers Retry, so a step that keeps failing cannot loop with nobody asked.
  if (!report) {
    switch (cls) {
      case ErrorClass::RetryOffered:
        return ErrorAction::ResumeNext;
      case ErrorClass::Cancelled:
        return ErrorAction::DialogCancelled;
      case ErrorClass::Database:
        return ErrorAction::DatabaseError;
      case ErrorClass::Terminate:
        return ErrorAction::Terminated;
    }
  }
  const int n = error.number();
  const std::string number = std::to_string(n);
  // A cancelled dialog is the user's own choice, so it is logged without a message.
  if (cls == ErrorClass::Cancelled) {
    AddHistory(error.description());
    return ErrorAction::DialogCancelled;
  }
  // A number that is not negative gets an extra space in the sign's place: 53 is logged as
  // "Error", two spaces, then "53:File not found".
  AddHistory("Error " + (n >= 0 ? " " + number : number) + ":" + error.description());
  const std::string occurred = "Error occurred: " + error.description() + " (" + number + ")";
  if (cls == ErrorClass::RetryOffered) {
    int answer = ShowMessage(occurred, MbRetryCancel, Titles().ErrorTitle, "", 0);
    // Any answer other than Retry counts as going on after the step.
    return answer == IdRetry ? ErrorAction::Retry : ErrorAction::ResumeNext;
  }
  ShowMessage(occurred + ". Procedure Terminated", MbOk, Titles().ErrorTitle, "", 0);
  return cls == ErrorClass::Database ? ErrorAction::DatabaseError : ErrorAction::Terminated;
}

// AppError is tested first, since the last line would turn it into 51 and lose its number. A
// filesystem_error is treated as concerning a file, so a missing path gives 53 even if it was a
// folder.
AppError ToAppError(const std::exception& e) {
  if (auto app = dynamic_cast<const AppError*>(&e)) return *app;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return AppError(7, StandardErrorText(7));
  if (auto fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e))
    return ErrorFromErrno(fs->code().value(), fs->path1().string());
  return AppError(51, std::string(StandardErrorText(51)) + ": " + e.what());
}

// The step restarts from its beginning on each Retry, with no limit on the number of tries, so it
// must bear being run again after a partial failure. Exceptions not derived from std::exception
// pass through to the caller.
ProtectedResult runProtected(const std::function<void()>& step, OnResume onResume, bool report) {
  for (;;) {
    ErrorAction action;
    try {
      step();
      // The action has no meaning when the step completed; callers test done first.
      return {true, ErrorAction::Retry};
    } catch (const std::exception& e) {
      SetWaitCursor(false);  // the pointer is normal again before any message
      action = HandleError(ToAppError(e), report);
    }
    if (action == ErrorAction::Retry) continue;
    // With Continue, a disk full error (61) the user declines to retry returns done with
    // ResumeNext; with Fail the same answer returns not done.
    const bool skipped = action == ErrorAction::ResumeNext && onResume == OnResume::Continue;
    return {skipped, action};
  }
}

}  // namespace tesk
