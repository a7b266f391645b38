#pragma once
// What both parameter forms do when they close and when they are accepted, apart from their
// windows: the discard question, storing an accepted form, the history line, and the case-history
// warnings shown when the user leaves one of the boxes the case-history data base fixed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesk {

// The acceptance flags of an open parameter form (true where the form's member is -1).
struct FormAcceptance {
  bool Accepted = false;    // OK or Prev Form validated the form: closing stores and asks nothing
  bool Modified = false;    // the controls were stored in the saved record during this opening
  bool SuppressOK = false;  // a warning was just shown: the next OK does not close the form
};

// The form's own movers the closing sequence calls.
struct FormCloseHooks {
  std::function<bool()> changed;  // the controls differ from the saved record
  std::function<void()> save;     // store the controls in the saved record (sets Modified)
  // The user has edited a control (values the form's load derived itself do not count); when
  // empty, `changed` is asked instead.
  std::function<bool()> edited;
};

// First half of a close: true when it may go on. Asks "Changes in Input Data will be discarded.
// Proceed?" (Yes/No) when the form is not accepted, has the user's edits and IssueWarningCancel is
// 1. Nothing is asked in batch mode.
bool FormQueryUnload(const FormAcceptance& state, const FormCloseHooks& hooks, bool batchMode);

// Second half: an accepted form stores its changes and locks the project's units (also when
// nothing changed); then "Project Parameters Modified" or "... Not Modified". Batch mode: nothing.
void FormUnload(const FormAcceptance& state, const FormCloseHooks& hooks, bool batchMode);

// One box whose value the case-history data base fixed, and the warning for another value.
struct CaseHistoryWarning {
  std::string box;   // control name
  double english;    // the value that raises no warning, UnitSystem 0
  double metric;     // the same, UnitSystem 1
  std::string text;  // shown after "Warning: "
};

// The coal-strength, unit-weight and abutment-angle warnings, the angle for each of `angleBoxes`.
std::vector<CaseHistoryWarning> CaseHistoryWarnings(const std::vector<std::string>& angleBoxes);

// The message for a box left with `boxText`: "Warning: " + text when the number the text begins
// with differs exactly from the unit system's value (an empty box reads 0), else nothing.
std::optional<std::string> CaseHistoryWarningFor(const CaseHistoryWarning& warning,
                                                 std::string_view boxText, int unitSystem);

}  // namespace tesk
