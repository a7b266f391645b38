#pragma once
// Validation of the longwall gate form over a snapshot of its controls (control names as the
// form's widgets). Both checks stop at the first refused box; the form shows the failure.
#include <optional>
#include <vector>

#include "forms/FormRules.h"

namespace tesk {

// Geometry and loading boxes, then the pillar rows 1..n-1 one row at a time.
std::optional<RuleFailure> FENU_ValidateForm(const FormSnapshot& s);
// The "Multiple Seam" tab.
std::optional<RuleFailure> FENU_ValidateYORB(const FormSnapshot& s);

// The rule tables (tests read them too): the single boxes, one row's rules (index kRowIndex) and
// the multiple-seam boxes.
const std::vector<FieldRule>& FenuFieldRules();
const std::vector<FieldRule>& FenuRowRules();
const std::vector<FieldRule>& FenuYorbRules();

}  // namespace tesk
