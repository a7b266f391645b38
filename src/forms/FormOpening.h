#pragma once
// A parameter form's opening and Results command without the window. Opening shows every bound
// field in its box and reads it back (coal strength and unit weight to two decimals, 32-bit fields
// through their text) and derives values of its own: the automatic breadth and arch factor and, on
// the longwall form, the roof rating the two CMRR boxes settle on and the suggested tailgate
// stability factor; and it applies its rules to the loaded values (rows A and B, empty pillar
// rows, the second longwall panel). The forms derive and apply them through the same functions;
// the example generator stores them, so an example opens unchanged.
#include "forms/FenuBindings.h"
#include "forms/VornaBindings.h"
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
// "Row A" / "Row B" (a row of pillars left in a side gob) stands against that side gob's barrier:
// with a barrier width of exactly 0 (an empty or non-numeric box reads 0) it is cleared and cannot
// be ticked.
bool SideGobRowOffered(double barrierWidth);
// A second mined panel lies beyond the first: with no first panel width above 0 the second's is 0
// and cannot be entered.
bool SecondPanelOffered(double firstPanelWidth);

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
