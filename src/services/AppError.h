#pragma once
// Run-time errors carry the program's error numbers (53 file not found, 70 permission denied,
// 482 printer error, ...), so one classifier decides whether to offer Retry, go on or stop.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace tesk {

class AppError : public std::runtime_error {
 public:
  AppError(int number, std::string description);
  int number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  int number_;
  std::string description_;
};

// The standard description of an error number ("File not found" for 53, ...); "Application-defined
// or object-defined error" for a number without one.
std::string StandardErrorText(int number);

// errno -> error number: ENOENT 53 (76 when a folder is meant), EACCES/EPERM 70, ENOSPC 61,
// EIO 57, EROFS 75, ENAMETOOLONG 52; anything else 75 (path/file access error).
int ErrorNumberFromErrno(int err, bool folder = false);
// An AppError for a failed system call on `path`: the standard text, then ": " and the path.
AppError ErrorFromErrno(int err, const std::string& path, bool folder = false);

// What the caller of HandleError does next.
enum class ErrorAction : std::int16_t {
  Retry = 0,            // run the failing step again
  ResumeNext = 1,       // go on after it
  DialogCancelled = 2,  // go on after it (a dialog was cancelled)
  Terminated = 3,       // leave the command
  DatabaseError = 6,    // leave the command
};

// Classifies the error and, with `report`, logs it and asks the user (Retry/Cancel for device and
// file faults, "Procedure Terminated" for the rest). Without `report` it only classifies.
ErrorAction HandleError(const AppError& error, bool report);

// Any exception as an AppError: AppError as is, bad_alloc 7, filesystem_error by its errno,
// anything else 51 "Internal error" with the exception's text.
AppError ToAppError(const std::exception& e);

// Result of a protected step.
struct ProtectedResult {
  bool done = false;                        // the step completed
  ErrorAction action = ErrorAction::Retry;  // the classifier's last answer when it failed
  explicit operator bool() const { return done; }
};

enum class OnResume {
  Fail,      // a write or open: "go on" after a failure still ends the command as failed
  Continue,  // a step whose failure may be skipped: ResumeNext counts as done
};

// Runs `step`; on an error sets the mouse pointer back to normal, asks HandleError (reporting as
// given), repeats the step on Retry and otherwise returns the failure. A cancelled dialog is never
// "done".
ProtectedResult runProtected(const std::function<void()>& step, OnResume onResume = OnResume::Fail,
                             bool report = true);

}  // namespace tesk
