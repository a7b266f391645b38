#pragma once
// A parameter form's opening and Results command without the window. Opening shows every bound
// field in its box and reads it back (coal strength and unit weight to two decimals, 32-bit fields
// through their text) and derives values of its own: the automatic breadth and arch factor and, on
// the longwall form, the roof rating the two CMRR boxes settle on and the suggested tailgate
// stability factor; and it applies its rules to the loaded values (rows A and B, empty pillar
// rows, advanced rows of 0, the second longwall panel). The forms derive and apply them through
// the same functions; the example generator stores them, so an example opens unchanged.
#include <optional>

#include "forms/FenuBindings.h"
#include "forms/FormRules.h"
#include "forms/VornaBindings.h"
#include "forms/VornaFormRules.h"
#include "project/ProjectState.h"

namespace tesk {

// The saved development set as the development form holds it once it has opened.
void VornaAsOpened(VornaRecordSet set, int unitSystem);
// The saved longwall set as the longwall form holds it once it has opened.
void FenuAsOpened(FenuRecordSet set, int unitSystem);

// Rules a form's opening applies to the values it has loaded, over its boxes; the two functions
// above apply the same ones to the records, so a run from the file equals the form's.
//
// A pillar row's entry spacing, advanced crosscut spacing or angle of 0 takes row 1's value when
// row 1 has one.
bool TakesFirstRowValue(double first, double value);
// With "Advanced geometry" ticked, a pillar row's advanced crosscut angle of 0 (after the rule
// above) shows 90 and its advanced crosscut spacing of 0 the crosscut spacing box's text.
bool AdvancedRowValueReplaced(double value);
inline constexpr const char* kAdvancedAngleOfZero = "90";
// "Row A" / "Row B" (a row of pillars left in a side gob) stands against that side gob's barrier:
// with a barrier width of exactly 0 (an empty or non-numeric box reads 0) it is cleared and cannot
// be ticked.
bool SideGobRowOffered(double barrierWidth);
// A second mined panel lies beyond the first: with no first panel width above 0 the second's is 0
// and cannot be entered.
bool SecondPanelOffered(double firstPanelWidth);

// What the form's controls show once it has opened a set (after the two functions above), as its
// checks read them: a box as the number its text begins with, a check box 0 or 1, an option group
// its index; per-row controls for the rows of the entry count.
FormSnapshot VornaShownValues(const VornaRecordSet& opened);
FormSnapshot FenuShownValues(const FenuRecordSet& opened);

// The Results command's checks, in its order: the form's own, then the "Multiple Seam" tab's where
// the run reads it (development: traditional loading with "Multiple seam" ticked; longwall:
// "Multiple seam" ticked). The forms make the same checks one at a time between their own steps;
// a run from the file (report-dump) makes them over the values shown, and shows the failure as the
// form does (ShowRuleFailure).
VornaFormCheck VornaResultsCheck(const FormSnapshot& shown);
std::optional<RuleFailure> FenuResultsCheck(const FormSnapshot& shown);
// The whole of the Results command's checks over an opened set, with the form's messages: first,
// as the form checks what a person typed, every box's text is wholly a number (a value the "#.##"
// pattern shows as "." is not), then the checks above. False after the first refusal.
bool VornaResultsChecked(const VornaRecordSet& opened);
bool FenuResultsChecked(const FenuRecordSet& opened);

// The rows left in the side gobs and their widths where every reader of the working record looks
// for them (the laminated writer's copies beside them).
void VornaRowsLeftForModels(VornaData& working);
// What the Results commands set in the working records beyond the boxes. Development: the rows
// left as above, and no retreat loading without "Retreat mining".
void VornaRunSettings(VornaData& working);
// Longwall: all loading stages, and no retreat panels with "Multiple seam" ticked; `results` adds
// the Results command's own step, development loading only for a multiple-seam run.
void FenuRunSettings(FenuData& working, const FenuData& saved, bool results);

}  // namespace tesk
