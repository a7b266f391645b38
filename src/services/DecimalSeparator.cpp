/*
 * Moves the process's LC_NUMERIC locale to "C" while a decimal comma is in force and later puts
 * back the locale name kept in one shared state.
 */
#include "services/DecimalSeparator.h"

#include <clocale>

namespace tesk {

DecimalSeparatorState& DecimalSeparator() {
  static DecimalSeparatorState state;
  return state;
}

std::string GetDecimalSeparator() {
  const char* sep = std::localeconv()->decimal_point;
  return sep ? std::string(sep) : std::string();
}

void SetDecimalSeparator(const std::string& separator) {
  // Any other separator only selects the saved locale; with none saved, nothing changes.
  if (separator == ".")
    std::setlocale(LC_NUMERIC, "C");
  else if (!DecimalSeparator().SavedLocale.empty())
    std::setlocale(LC_NUMERIC, DecimalSeparator().SavedLocale.c_str());
}

void ForceDecimalPoint() {
  DecimalSeparatorState& state = DecimalSeparator();
  const std::string sep = GetDecimalSeparator();
  state.SavedDecimalSep = sep;
  // A null argument only queries; the name is copied because a later setlocale may overwrite it.
  const char* locale = std::setlocale(LC_NUMERIC, nullptr);
  state.SavedLocale = locale ? locale : "";
  if (sep == ",") {
    state.Switched = true;
    SetDecimalSeparator(".");
  }
}

void RestoreDecimalSeparator() {
  DecimalSeparatorState& state = DecimalSeparator();
  // Without a switch from "," the locale stays untouched.
  if (!state.Switched) return;
  SetDecimalSeparator(state.SavedDecimalSep);
  state.Switched = false;
}

}  // namespace tesk
