#pragma once

#include <string>

namespace tesk {

// The solver input file (".in2"): the only input of the multiple-seam solver library.
// Line 1: eleven comma-separated values; lines 2 and 3: the code rows of seam 1 and seam 2
// (one character per element); line 4 empty. CR LF line ends. Lengths in feet, stresses in psi.
struct SolverInputFile {
  short unitSystem = 1;  // always 1 (feet and psi) from the program
  float extractionRatio1 = 0;
  float extractionRatio2 = 0;
  float elementWidth = 0;
  short elementCount = 0;
  float depth1 = 0;
  float depth2 = 0;
  float thickness1 = 0;
  float thickness2 = 0;
  short criticalElement = 0;
  short criticalSeam = 0;
  std::string seam1Codes;  // elementCount characters
  std::string seam2Codes;

  // The file's text. Integers in plain decimal (a leading 0 would read as octal), floats in the
  // shortest text that reads back to the same 32-bit value, "." always.
  std::string Text() const;
  // Creates or truncates the file and writes Text(); false on any failure. A symbolic link in
  // the last path component is refused.
  bool Write(const std::string& path) const;
};

}  // namespace tesk
