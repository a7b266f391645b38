/*
 * Flattens a built form into named numbers, taking the widgets first and then the option groups
 * the caller lists.
 */
#include "forms/ui/FormBinder.h"

namespace tesk {

FormSnapshot ReadSnapshot(const BuiltForm& form, std::span<const char* const> optionGroups) {
  FormSnapshot s;
  for (const auto& [name, w] : form.all()) {
    // Widgets of other kinds match neither cast and are skipped.
    if (auto* box = qobject_cast<QLineEdit*>(w))
      s.set(name, ParseLeadingNumber(box->text().toStdString()));
    else if (auto* check = qobject_cast<QCheckBox*>(w))
      s.set(name, check->isChecked() ? 1 : 0);
  }
  for (const char* group : optionGroups) s.set(group, GetArrayIndex(form.group(group)));
  return s;
}

}  // namespace tesk
