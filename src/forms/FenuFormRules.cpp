#include "forms/FenuFormRules.h"

#include <algorithm>
#include <cmath>

namespace tesk {

const std::vector<FieldRule>& FenuFieldRules() {
  // The breadth is checked although its frame never shows: the form then brings the frame up.
  static const std::vector<FieldRule> rules = GeometryAndStrengthRules();
  return rules;
}

const std::vector<FieldRule>& FenuRowRules() {
  static const std::vector<FieldRule> rules =
      PillarRowRules({"Invalid Entry Spacing", "Invalid Advanced Crosscut Spacing",
                      "Advanced Crosscut Spacing should be greater than Entry Width",
                      "Invalid Advanced Crosscut Angle(s)"});
  return rules;
}

const std::vector<FieldRule>& FenuYorbRules() {
  static const std::vector<FieldRule> rules =
      MultipleSeamRules("txtCMRR2", [](const FormSnapshot& s) { return s("optPrevMining") != 0; });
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

std::optional<RuleFailure> FENU_ValidateYORB(const FormSnapshot& s) {
  return FirstFailure(FenuYorbRules(), s);
}

}  // namespace tesk
