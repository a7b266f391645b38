/*
 * Decides whether a parameter form may close, stores it if it was accepted, and builds the
 * warnings for boxes that depart from the case-history values. FormQueryUnload comes first and can
 * stop the close; FormUnload then saves and writes the history line. Both take the same flags and
 * hooks, and both do nothing in batch mode.
 */
#include "forms/FormClosing.h"

#include "analysis/VornaReportNotes.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"

namespace tesk {

bool FormQueryUnload(const FormAcceptance& state, const FormCloseHooks& hooks, bool batchMode) {
  if (batchMode || state.Accepted || settings().IssueWarningCancel != 1) return true;
  // The edited hook is optional, but changed must then be set, because calling an empty
  // std::function throws.
  if (!(hooks.edited ? hooks.edited() : hooks.changed())) return true;
  // Answering No returns false, so the close does not go on.
  return ShowMessage("Changes in Input Data will be discarded. Proceed?", MbYesNo) == IdYes;
}

void FormUnload(const FormAcceptance& state, const FormCloseHooks& hooks, bool batchMode) {
  if (batchMode) return;
  if (state.Accepted) {
    // The save hook sets Modified on the form's own flags, and state is a reference to them.
    // Saving must therefore come before the history line below, and passing a copy of the flags
    // would log "Not Modified" after a real save.
    if (hooks.changed()) hooks.save();
    Project().UnitsLocked = true;
  }
  AddHistory(state.Modified ? "Project Parameters Modified" : "Project Parameters Not Modified");
}

std::vector<CaseHistoryWarning> CaseHistoryWarnings(const std::vector<std::string>& angleBoxes) {
  std::vector<CaseHistoryWarning> table{
      {"txtCoalStrength", 900, 6.21,
       std::string(
           "The TESK case history data base was analyzed with an in situ coal strength of 900 psi. "
           " "
           "Stability Factors (SF) obtained with a different in situ coal strength may not be "
           "comparable "
           "to the suggested SF values obtained from TESK's analysis of the data base.  Also, TESK "
           "research "
           "has shown that the reliability of the TESK design method decreases substantially when "
           "laboratory coal strengths were used in place of the default value.  For more "
           "information, see "
           "Help/Resources/") +
           CoalStrengthDocumentTitle + "."},
      {"txtUnitWeight", 162, 25.45,
       "The TESK case history data base was analyzed with an overburden unit weight of 162 pcf.  "
       "Stability Factors "
       "(SF) obtained with a different overburden unit weight may not be comparable to the "
       "suggested SF values "
       "obtained from TESK's analysis of the data base."},
  };
  // Degrees do not depend on the unit system, so both expected values are 21.
  for (const std::string& box : angleBoxes)
    table.push_back(
        {box, 21, 21,
         "The TESK case history data base was analyzed with abutment angles of 21 degrees.  "
         "Stability "
         "Factors (SF) obtained with different abutment angles may not be comparable to the "
         "suggested "
         "SF values obtained from TESK's analysis of the data base.  For more information, see "
         "Help/Project Input Parameters."});
  return table;
}

std::optional<std::string> CaseHistoryWarningFor(const CaseHistoryWarning& warning,
                                                 std::string_view boxText, int unitSystem) {
  // A unit system other than 1 takes the English value: a metric project expects 6.21 for coal
  // strength, so 900 typed there raises the warning.
  const double expected = unitSystem == 1 ? warning.metric : warning.english;
  // The comparison has no tolerance: 6.210 passes, 6.2 warns.
  if (ParseLeadingNumber(boxText) == expected) return std::nullopt;
  return "Warning: " + warning.text;
}

}  // namespace tesk
