/*
 * The step runs in a forked child that sends its result back through a pipe: a first line with the
 * growth in KiB, then the report. The parent reads to the end of the pipe, collects the exit
 * status and splits the text at the first newline.
 */
#include "support/PeakMemory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace tesk::test {
namespace {

// The peak resident size (VmHWM) in KiB; -1 when it cannot be read.
long PeakKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // From "VmHWM:   5120 kB" this gives 5120: stol skips the blanks and stops at the unit.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

MeasuredStep MeasurePeakInChild(const std::function<std::string()>& step) {
  MeasuredStep measured;
  int answer[2];
  if (::pipe(answer) != 0) return measured;
  // Flushed before the fork, so that the child holds no copy of unwritten text to print again.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return measured;
  if (child == 0) {
    ::close(answer[0]);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long before = PeakKib();
    const std::string report = step();
    const std::string text = std::to_string(PeakKib() - before) + "\n" + report;
    (void)!::write(answer[1], text.data(), text.size());
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ::close(answer[1]);
  // Reading comes before waitpid: a report larger than the pipe holds would otherwise block the
  // child for good.
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  ::close(answer[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  measured.exitedOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const std::size_t newline = text.find('\n');
  if (newline == std::string::npos) return measured;
  measured.peakGrowthKib = std::stol(text.substr(0, newline));
  measured.report = text.substr(newline + 1);
  return measured;
}

}  // namespace tesk::test
