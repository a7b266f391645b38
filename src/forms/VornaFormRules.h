#pragma once
// Validation and layout tables of the development parameter form, over a snapshot of its controls
// (control names as the form's widgets; "optAnal" the loading condition, "chkPillarLeft" i the
// pillar of row i left in the active panel).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/FormRules.h"

namespace tesk {

// Which pillars next to the barriers are left in the active panel.
struct LeaveFlags {
  bool LeaveAtLeftBarrier = false;      // pillar 1
  bool LeaveAtRightBarrier = false;     // pillar n
  bool TwoLeaveAtLeftBarrier = false;   // pillars 1 and 2
  bool TwoLeaveAtRightBarrier = false;  // pillars n and n - 1
  bool operator==(const LeaveFlags&) const = default;
};

struct VornaFormCheck {
  std::optional<RuleFailure> failure;
  // The two end flags once the leave-pattern checks were reached (then written by the form).
  std::optional<std::pair<bool, bool>> leaveEnds;
};

// Every input outside the "Multiple Seam" tab, in the form's fixed order; the first failure wins.
VornaFormCheck VORNA_ValidateForm(const FormSnapshot& s);
// The "Multiple Seam" tab (tab 3, range title).
std::optional<RuleFailure> VORNA_ValidateYORB(const FormSnapshot& s);

// The rule tables themselves (also read by tests): the single controls, and one row's rules with
// index kRowIndex.
const std::vector<FieldRule>& VornaFieldRules();
const std::vector<FieldRule>& VornaRowRules();
const std::vector<FieldRule>& VornaYorbRules();

struct LeavePillarCheck {
  LeaveFlags flags;
  int clearBox = 0;  // > 0: "Invalid Leave Pillar", then that pillar-left box is cleared
};
// Leave pattern of the pillar-left boxes (n pillars; left(k) for k = 1..n, index 0 unused).
LeavePillarCheck ValidateLeavePillars(int n, const std::vector<bool>& left);

// Leave code 1..9 of the flags (0 when none matches).
int LeaveCode(const LeaveFlags& f);
// Leave-pillar diagram 0..63 of loading condition t, the "Row A"/"Row B" values (0/1) and the code.
int LeaveDiagramIndex(int t, int rowA, int rowB, int code);

// Visibility of the loading-condition controls after the layout is applied (t 0..3; the active
// gob's extent; "Row A"/"Row B" checked). Every control the layout shows or hides is listed once.
std::vector<std::pair<std::string, bool>> AnalysisLayoutVisibility(int t, double activeExtent,
                                                                   bool rowA, bool rowB);

// Multiple-seam configuration picture: vertical position + 2 x previous-mining layout, plus 4 on
// the development form (0..3 longwall, 4..7 development).
int YorbPictureIndexOf(int vertical, int prevMining, bool development);

}  // namespace tesk
