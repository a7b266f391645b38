/*
 * Builds the forms' shared validation rules as tables of data and walks a table to the first value
 * it refuses. Conditions and refusals both receive the snapshot, so a rule can compare one box
 * with another. Row rules go through RuleForRow before the walk, and a RuleFailure that comes out
 * can go to ShowRuleFailure. Table order decides which message appears when several values are
 * wrong.
 */
#include "forms/FormRules.h"

#include "services/Messages.h"

namespace tesk {

// An unknown name reads 0 without complaint, so a misspelt control in a rule looks like an empty
// box or a cleared check box.
double FormSnapshot::operator()(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? 0.0 : it->second;
}

// Works on its own copy, so a shared row table keeps kRowIndex and can be expanded again for the
// next row.
FieldRule RuleForRow(FieldRule rule, int row) {
  rule.index = row;
  return rule;
}

void ShowRuleFailure(const RuleFailure& failure) {
  const std::string& title =
      failure.title == RuleTitle::Logic ? Titles().LogicErrorTitle : Titles().RangeErrorTitle;
  ShowMessage(failure.message, MbOk | MbIconStop, title);
}

bool NotAdvanced(const FormSnapshot& s) { return !s.checked("chkAdvanced"); }
bool Advanced(const FormSnapshot& s) { return s.checked("chkAdvanced"); }
bool AtMostZero(double v, const FormSnapshot&) { return v <= 0; }
// Equality is refused too: with an entry width of 20, a spacing of 20 fails and 20.5 passes.
bool NotMoreThanWidth(double v, const FormSnapshot& s) { return s("txtEntryWidth") >= v; }

// The single crosscut angle and spacing are checked only without advanced geometry; with it, the
// per-row rules take over. The arch factor limits 0.28 and 1 are themselves accepted.
std::vector<FieldRule> GeometryAndStrengthRules() {
  constexpr RuleTitle Range = RuleTitle::Range;
  return {
      {"txtEntryHeight", kNoIndex, AlwaysRuns, AtMostZero, "Invalid entry height", Range, 0},
      {"txtDepthCover", kNoIndex, AlwaysRuns, AtMostZero, "Invalid depth of cover", Range, 0},
      {"txtXcutAngle", kNoIndex, NotAdvanced, CrosscutAngleRefused,
       "Crosscut angle(s) should be between 30 and 90 degrees", Range, 0},
      {"txtEntryWidth", kNoIndex, AlwaysRuns, AtMostZero, "Invalid entry width", Range, 0},
      {"txtXcutSpacing", kNoIndex, NotAdvanced,
       [](double v, const FormSnapshot& s) { return v <= 0 || NotMoreThanWidth(v, s); },
       "Invalid crosscut spacing", Range, 0},
      {"txtCoalStrength", kNoIndex, AlwaysRuns, AtMostZero, "Invalid in situ coal strength", Range,
       1},
      {"txtUnitWeight", kNoIndex, AlwaysRuns, AtMostZero, "Invalid overburden unit weight", Range,
       1},
      {"txtBreadthAMZ", kNoIndex, AlwaysRuns, AtMostZero, "Invalid breadth of pillar system", Range,
       1},
      {"txtArchFactor", kNoIndex, AlwaysRuns,
       [](double v, const FormSnapshot&) { return v < 0.28 || v > 1; }, "Invalid Arch Factor",
       Range, 1},
  };
}

// Entry spacing has two rules so that each fault gets its own words: with an entry width of 20, a
// spacing of 0 stops at the first rule and 18 at the second.
std::vector<FieldRule> PillarRowRules(const PillarRowTexts& texts) {
  constexpr RuleTitle Range = RuleTitle::Range;
  return {
      {"txtEntryCenters", kRowIndex, AlwaysRuns, AtMostZero, texts.invalidSpacing, Range, 0},
      {"txtEntryCenters", kRowIndex, AlwaysRuns, NotMoreThanWidth,
       "Entry spacing should be more than Entry Width", Range, 0},
      {"txtAdvXcutSpacing", kRowIndex, Advanced, AtMostZero, texts.invalidAdvancedSpacing, Range,
       0},
      {"txtAdvXcutSpacing", kRowIndex, Advanced, NotMoreThanWidth, texts.advancedSpacingWidth,
       Range, 0},
      {"txtAdvXcutAngles", kRowIndex, Advanced, CrosscutAngleRefused, texts.invalidAdvancedAngles,
       Range, 0},
  };
}

// A CMRR of exactly 20 is refused, while 100 passes. The gob and remnant rules stay silent for
// layouts that do not use their boxes.
std::vector<FieldRule> MultipleSeamRules(const char* cmrrBox,
                                         std::function<bool(const FormSnapshot&)> remnant) {
  constexpr RuleTitle Range = RuleTitle::Range;
  const auto gobSolid = [](const FormSnapshot& s) { return s("optPrevMining") == 0; };
  return {
      {"txtInter", kNoIndex, AlwaysRuns, AtMostZero, "Invalid interburden thickness", Range, 3},
      {"txtSeam", kNoIndex, AlwaysRuns, AtMostZero, "Invalid seam thickness", Range, 3},
      {cmrrBox, kNoIndex, AlwaysRuns,
       [](double v, const FormSnapshot&) { return v <= 20 || v > 100; },
       "Invalid CMRR. CMRR should be between 20 and 100", Range, 3},
      {"txtGobWidth", kNoIndex, gobSolid, AtMostZero, "Invalid gob width", Range, 3},
      {"txtRemnant", kNoIndex, remnant, AtMostZero, "Invalid remnant width", Range, 3},
      {"txtGobWidth1", kNoIndex, remnant, AtMostZero, "Invalid width of Gob 1", Range, 3},
      {"txtGobWidth2", kNoIndex, remnant, AtMostZero, "Invalid width of Gob 2", Range, 3},
  };
}

std::optional<RuleFailure> FirstFailure(const std::vector<FieldRule>& rules,
                                        const FormSnapshot& values) {
  for (const FieldRule& rule : rules) {
    // AlwaysRuns is an empty function, and calling one throws, hence the test before the call.
    if (rule.runs && !rule.runs(values)) continue;
    // A row rule still at kRowIndex is negative too and would read the bare control name, not a
    // row.
    const double value = rule.index >= 0 ? values(rule.control, rule.index) : values(rule.control);
    if (rule.refused(value, values))
      return RuleFailure{rule.message, rule.title, rule.tab, rule.control, rule.index};
  }
  return std::nullopt;
}

}  // namespace tesk
