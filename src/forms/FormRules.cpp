#include "forms/FormRules.h"

namespace tesk {

double FormSnapshot::operator()(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? 0.0 : it->second;
}

FieldRule RuleForRow(FieldRule rule, int row) {
  rule.index = row;
  return rule;
}

std::optional<RuleFailure> FirstFailure(const std::vector<FieldRule>& rules, const FormSnapshot& values) {
  for (const FieldRule& rule : rules) {
    if (rule.runs && !rule.runs(values)) continue;
    const double value = rule.index >= 0 ? values(rule.control, rule.index) : values(rule.control);
    if (rule.refused(value, values)) return RuleFailure{rule.message, rule.title, rule.tab, rule.control, rule.index};
  }
  return std::nullopt;
}

}  // namespace tesk
