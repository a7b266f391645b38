#pragma once
// Behaviour both parameter forms share on controls of the same names: the "Equal ..." check boxes
// over a row of per-row boxes, and the previous-mining layout's width boxes.
#include "services/ui/FormBuilder.h"

namespace tesk {

// Boxes 2 to `rows` of `array` take the text of box 1.
void CopyRowOne(const BuiltForm& form, const char* array, int rows);
// The click of an "Equal ..." box: ticked, boxes 2 to `rows` take box 1's text and are disabled;
// cleared, they are enabled with their values kept. Box 1's text turns black in both cases.
void ApplyEqualRows(const BuiltForm& form, const char* check, const char* array, int rows);
// Gob-solid layout (first option of optPrevMining): the gob width is enabled and the remnant and
// its two gob widths disabled; remnant layout: the reverse.
void SetPrevMiningState(const BuiltForm& form);

}  // namespace tesk
