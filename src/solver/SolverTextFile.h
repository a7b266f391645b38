#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tesk::solver {

// One output text file of the solver. Formats with the C library's printf conversions (the caller
// runs under the C locale) and writes every line end as CR LF. An unbuffered file hands each
// write to the system at once; a buffered one collects the whole text and writes it on Close.
// Write failures are remembered and reported by Close, never ignored.
class SolverTextFile {
 public:
  SolverTextFile() = default;
  SolverTextFile(const SolverTextFile&) = delete;
  SolverTextFile& operator=(const SolverTextFile&) = delete;
  ~SolverTextFile();

  // Creates or truncates the file. A symbolic link in the last component is refused.
  bool Create(const std::string& path, bool unbuffered);
  bool IsOpen() const { return file_ != nullptr; }

  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Text written as it is, line ends included (nothing is converted).
  void WriteRaw(std::string_view text);
  // Appends text to the pending output, turning each "\n" into CR LF.
  void WriteText(std::string_view text);
  // The pending-output buffer of a buffered file, for callers that format in bulk.
  std::string& Buffer() { return pending_; }

  // Writes what is pending and closes; false when any write or the close failed.
  bool Close();

 private:
  void FlushPending();

  std::FILE* file_ = nullptr;
  bool unbuffered_ = false;
  bool failed_ = false;
  std::string pending_;
};

}  // namespace tesk::solver
