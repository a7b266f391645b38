#pragma once
// The shape of a parameter form's validation: the form reads its controls once into a
// FormSnapshot (a box as the number its text begins with, a check box 0/1, an option group the
// index of its selected option), then walks one table of FieldRules and stops at the first rule
// that refuses. The failure names the message, its title, the tab to bring forward and the
// control to focus; the form only maps that name back to its widget.
//
// Declaring rules (see VornaFormRules.cpp for a whole form):
//   {"txtEntryHeight", AlwaysRuns, [](double v, const FormSnapshot&) { return v <= 0; },
//    "Invalid entry height", RuleTitle::Range, 0}
// Per-row rules use index kRowIndex and are expanded with RuleForRow(rule, i).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tesk {

// Control values by name; array elements under "name_i" (as their widgets are named).
class FormSnapshot {
 public:
  void set(const std::string& name, double value) { values_[name] = value; }
  void set(const std::string& name, int index, double value) {
    values_[ElementName(name, index)] = value;
  }
  // 0 for a control that was not read (an empty box reads 0 too).
  double operator()(const std::string& name) const;
  double operator()(const std::string& name, int index) const {
    return (*this)(ElementName(name, index));
  }
  bool checked(const std::string& name) const { return (*this)(name) != 0; }
  bool checked(const std::string& name, int index) const { return (*this)(name, index) != 0; }

  static std::string ElementName(const std::string& name, int index) {
    return name + "_" + std::to_string(index);
  }

 private:
  std::map<std::string, double> values_;
};

enum class RuleTitle { Range, Logic, None };

inline constexpr int kNoIndex = -1;   // a single control, not an array element
inline constexpr int kRowIndex = -2;  // a per-row rule before RuleForRow fills the row

struct FieldRule {
  std::string control;
  int index = kNoIndex;
  std::function<bool(const FormSnapshot&)> runs;  // empty: always runs
  std::function<bool(double value, const FormSnapshot&)> refused;
  std::string message;
  RuleTitle title = RuleTitle::Range;
  int tab = 0;
};

inline const std::function<bool(const FormSnapshot&)> AlwaysRuns{};

struct RuleFailure {
  std::string message;
  RuleTitle title = RuleTitle::Range;
  int tab = 0;
  std::string control;  // the control to focus
  int index = kNoIndex;
  // The widget's object name: "txtEntryCenters_3" for an element, else the control name.
  std::string objectName() const {
    return index >= 0 ? FormSnapshot::ElementName(control, index) : control;
  }
  bool operator==(const RuleFailure&) const = default;
};

FieldRule RuleForRow(FieldRule rule, int row);

// A failure's message as the forms show it: OK and the stop icon, under the logic-error title for
// a logic rule and the range-error title otherwise (the titles the form set when it loaded). The
// form then brings the failing control forward.
void ShowRuleFailure(const RuleFailure& failure);

// Crosscut angles, single or per row: the model takes 30 < angle <= 90, and the forms refuse the
// same range so that the model's own refusal never reaches the user second, in another box.
inline bool CrosscutAngleRefused(double angle, const FormSnapshot&) {
  return angle <= 30 || angle > 90;
}

// Conditions and refusals the two forms' tables share.
bool NotAdvanced(const FormSnapshot& s);
bool Advanced(const FormSnapshot& s);
bool AtMostZero(double v, const FormSnapshot&);
bool NotMoreThanWidth(double v, const FormSnapshot& s);

// The rules both forms check with the same words, in this order: the geometry boxes of the first
// tab, then coal strength, unit weight, breadth and arch factor of the second.
std::vector<FieldRule> GeometryAndStrengthRules();
// One pillar row's rules (index kRowIndex), each form with its own wording.
struct PillarRowTexts {
  const char* invalidSpacing;
  const char* invalidAdvancedSpacing;
  const char* advancedSpacingWidth;
  const char* invalidAdvancedAngles;
};
std::vector<FieldRule> PillarRowRules(const PillarRowTexts& texts);
// The multiple-seam tab's rules: thicknesses, the form's roof-rating box `cmrrBox`, then the gob
// width of the gob-solid layout and the remnant widths while `remnant` holds.
std::vector<FieldRule> MultipleSeamRules(const char* cmrrBox,
                                         std::function<bool(const FormSnapshot&)> remnant);

// The first rule (in table order) that runs and refuses its control's value.
std::optional<RuleFailure> FirstFailure(const std::vector<FieldRule>& rules,
                                        const FormSnapshot& values);

}  // namespace tesk
