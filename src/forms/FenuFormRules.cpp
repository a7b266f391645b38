#include "forms/FenuFormRules.h"

#include <algorithm>
#include <cmath>

namespace tesk {

namespace {

using Snap = FormSnapshot;
constexpr RuleTitle Range = RuleTitle::Range;

bool NotAdvanced(const Snap& s) { return !s.checked("chkAdvanced"); }
bool Advanced(const Snap& s) { return s.checked("chkAdvanced"); }
bool GobSolid(const Snap& s) { return s("optPrevMining") == 0; }
bool Remnant(const Snap& s) { return s("optPrevMining") != 0; }
bool AtMostZero(double v, const Snap&) { return v <= 0; }
bool NotMoreThanWidth(double v, const Snap& s) { return s("txtEntryWidth") >= v; }

}  // namespace

const std::vector<FieldRule>& FenuFieldRules() {
  static const std::vector<FieldRule> rules = {
      {"txtEntryHeight", kNoIndex, AlwaysRuns, AtMostZero, "Invalid entry height", Range, 0},
      {"txtDepthCover", kNoIndex, AlwaysRuns, AtMostZero, "Invalid depth of cover", Range, 0},
      {"txtXcutAngle", kNoIndex, NotAdvanced, CrosscutAngleRefused,
       "Crosscut angle(s) should be between 30 and 90 degrees", Range, 0},
      {"txtEntryWidth", kNoIndex, AlwaysRuns, AtMostZero, "Invalid entry width", Range, 0},
      {"txtXcutSpacing", kNoIndex, NotAdvanced,
       [](double v, const Snap& s) { return v <= 0 || NotMoreThanWidth(v, s); }, "Invalid crosscut spacing", Range,
       0},
      {"txtCoalStrength", kNoIndex, AlwaysRuns, AtMostZero, "Invalid in situ coal strength", Range, 1},
      {"txtUnitWeight", kNoIndex, AlwaysRuns, AtMostZero, "Invalid overburden unit weight", Range, 1},
      // Checked although its frame never shows: the form then brings the frame up (see the form).
      {"txtBreadthAMZ", kNoIndex, AlwaysRuns, AtMostZero, "Invalid breadth of pillar system", Range, 1},
      {"txtArchFactor", kNoIndex, AlwaysRuns, [](double v, const Snap&) { return v < 0.28 || v > 1; },
       "Invalid Arch Factor", Range, 1},
  };
  return rules;
}

const std::vector<FieldRule>& FenuRowRules() {
  static const std::vector<FieldRule> rules = {
      {"txtEntryCenters", kRowIndex, AlwaysRuns, AtMostZero, "Invalid Entry Spacing", Range, 0},
      {"txtEntryCenters", kRowIndex, AlwaysRuns, NotMoreThanWidth, "Entry spacing should be more than Entry Width",
       Range, 0},
      {"txtAdvXcutSpacing", kRowIndex, Advanced, AtMostZero, "Invalid Advanced Crosscut Spacing", Range, 0},
      {"txtAdvXcutSpacing", kRowIndex, Advanced, NotMoreThanWidth,
       "Advanced Crosscut Spacing should be greater than Entry Width", Range, 0},
      {"txtAdvXcutAngles", kRowIndex, Advanced, CrosscutAngleRefused,
       "Invalid Advanced Crosscut Angle(s)", Range, 0},
  };
  return rules;
}

const std::vector<FieldRule>& FenuYorbRules() {
  static const std::vector<FieldRule> rules = {
      {"txtInter", kNoIndex, AlwaysRuns, AtMostZero, "Invalid interburden thickness", Range, 3},
      {"txtSeam", kNoIndex, AlwaysRuns, AtMostZero, "Invalid seam thickness", Range, 3},
      {"txtCMRR2", kNoIndex, AlwaysRuns, [](double v, const Snap&) { return v <= 20 || v > 100; },
       "Invalid CMRR. CMRR should be between 20 and 100", Range, 3},
      {"txtRemnant", kNoIndex, Remnant, AtMostZero, "Invalid remnant width", Range, 3},
      {"txtGobWidth1", kNoIndex, Remnant, AtMostZero, "Invalid width of Gob 1", Range, 3},
      {"txtGobWidth2", kNoIndex, Remnant, AtMostZero, "Invalid width of Gob 2", Range, 3},
      {"txtGobWidth", kNoIndex, GobSolid, AtMostZero, "Invalid gob width", Range, 3},
  };
  return rules;
}

std::optional<RuleFailure> FENU_ValidateForm(const FormSnapshot& s) {
  if (auto failure = FirstFailure(FenuFieldRules(), s)) return failure;
  const double n = s("txtNumberEntries");
  if (n <= 1) return std::nullopt;
  // n - 1 rounded half to even; the boxes stop at row 5.
  const int rows = std::clamp(static_cast<int>(std::nearbyint(n - 1)), 0, 5);
  for (int i = 1; i <= rows; ++i)
    for (const FieldRule& rule : FenuRowRules())
      if (auto failure = FirstFailure({RuleForRow(rule, i)}, s)) return failure;
  return std::nullopt;
}

std::optional<RuleFailure> FENU_ValidateYORB(const FormSnapshot& s) { return FirstFailure(FenuYorbRules(), s); }

}  // namespace tesk
