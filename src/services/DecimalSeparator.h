#pragma once
// While the program runs, the process's numeric locale uses "." so that anything formatted through
// the C library shows a point. Only this process's LC_NUMERIC changes, never a desktop setting.
// ForceDecimalPoint runs after the Qt application object exists (it sets the locale itself), and
// every orderly end of the program calls RestoreDecimalSeparator first.
#include <string>

namespace tesk {

struct DecimalSeparatorState {
  std::string SavedDecimalSep;  // the separator found at start-up
  std::string SavedLocale;      // the LC_NUMERIC locale found at start-up
  bool Switched = false;        // the start-up switch took place

  void reset() { *this = DecimalSeparatorState{}; }
};
DecimalSeparatorState& DecimalSeparator();

// The decimal separator of the process's numeric locale (may be more than one character).
std::string GetDecimalSeparator();
// "." switches LC_NUMERIC to the C locale; any other text restores the locale found at start-up.
void SetDecimalSeparator(const std::string& separator);

// When the separator is ",": remember it and switch to "."; otherwise remember it and do nothing.
void ForceDecimalPoint();
// Undoes the start-up switch, once; nothing when there was none.
void RestoreDecimalSeparator();

}  // namespace tesk
