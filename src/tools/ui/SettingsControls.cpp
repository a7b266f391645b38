/*
 * Copies values between the global settings and a built form, driven by tables that pair a control
 * name with a settings member. The Show functions fill the controls and the Store functions write
 * them back.
 */
#include "tools/ui/SettingsControls.h"

#include "services/ui/WindowServices.h"

#include <QEvent>

namespace tesk {
void ShowChecks(const BuiltForm& form, std::span<const SettingsBinding> checks) {
  for (const SettingsBinding& c : checks)
    form.check(c.control)->setChecked(settings().*c.value == 1);
}

void ShowGroups(const BuiltForm& form, std::span<const SettingsBinding> groups) {
  for (const SettingsBinding& g : groups) SetArrayIndex(form.group(g.control), settings().*g.value);
}

void StoreChecks(const BuiltForm& form, std::span<const SettingsBinding> checks) {
  // A stored value other than 1 shows unchecked, so -1 comes back as 0.
  for (const SettingsBinding& c : checks)
    settings().*c.value = form.check(c.control)->isChecked() ? 1 : 0;
}

void StoreGroups(const BuiltForm& form, std::span<const SettingsBinding> groups) {
  for (const SettingsBinding& g : groups)
    settings().*g.value = static_cast<int16_t>(GetArrayIndex(form.group(g.control)));
}

}  // namespace tesk
