#pragma once
// A step measured for its peak memory: it runs in a forked child process whose peak resident size
// is first reset to what it holds then, so that the peak is the step's own, whatever the test
// program took before.
#include <functional>
#include <string>

namespace tesk::test {

struct MeasuredStep {
  bool exitedOk = false;    // the step returned (no crash, no failed assertion)
  long peakGrowthKib = -1;  // how far the peak rose above the start, in KiB
  std::string report;       // the text the step returned
};

MeasuredStep MeasurePeakInChild(const std::function<std::string()>& step);

}  // namespace tesk::test
