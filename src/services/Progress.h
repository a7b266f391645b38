#pragma once
// Where long runs report their progress lines (the parameter form's progress box in the program,
// a recorder in tests), and whether the user asked to stop.
#include <string>

namespace tesk {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // Appends one line to the progress box.
  virtual void addLine(const std::string& line) = 0;
  // True once the user asked to stop the run; the run checks it between steps.
  virtual bool cancelRequested() const { return false; }
};

// A sink that drops everything, for runs nobody watches (sweeps, batch runs).
class NullProgress final : public ProgressSink {
 public:
  void addLine(const std::string&) override {}
};

}  // namespace tesk
