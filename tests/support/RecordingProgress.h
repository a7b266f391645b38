#pragma once
// Test double for progress boxes: keeps the lines, and can ask the run to stop after n lines.
#include "services/Progress.h"

#include <string>
#include <vector>

namespace tesk::test {

class RecordingProgress : public ProgressSink {
 public:
  void addLine(const std::string& line) override { lines.push_back(line); }
  bool cancelRequested() const override {
    return cancelAfter >= 0 && static_cast<int>(lines.size()) >= cancelAfter;
  }

  std::vector<std::string> lines;
  int cancelAfter = -1;  // < 0: never
};

}  // namespace tesk::test
