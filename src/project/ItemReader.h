#pragma once
// Reading the items of the program's sequential text files (project files and the three
// import formats) into records: every number is checked before it is stored, so a file
// that holds text, "nan", an out-of-range value or ends early is refused with the line and
// the reason instead of leaving a half-filled record behind.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tesk {

class SequentialReader;

// A file that is not a complete, valid file of its kind; what() is the reason, naming the
// line where it can.
class ProjectFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ItemReader {
 public:
  explicit ItemReader(SequentialReader& r) : r_(r) {}

  // A marker line that must read `expected` (outer blanks ignored).
  void marker(const char* expected);
  // A text item that is dropped, whatever it holds.
  void skip();
  // A 16-bit integer (half to even from a general number).
  void integer(int16_t& v) { v = readInt16(); }
  void plainInteger(int16_t& v) { v = readInt16(); }
  void number(int16_t& v) { v = readInt16(); }
  void number(double& v) { v = readNumber(); }
  // A 32-bit number: a value beyond float's range is refused.
  void number(float& v);
  void printSingle(float& v) { number(v); }
  // An entry count: 0 becomes 1, anything else outside 1..maxEntries is refused.
  int entries(int16_t& n, int maxEntries);
  static int rowsOf(int16_t n) { return n; }

  [[noreturn]] static void fail(const std::string& reason) { throw ProjectFormatError(reason); }

 private:
  double readNumber();
  int16_t readInt16();

  SequentialReader& r_;
  std::string at_;
  std::string last_;
};

}  // namespace tesk
