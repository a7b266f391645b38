#pragma once
// What the settings and options dialogs share: check boxes bound to settings values, and boxes
// that select their whole text when they get the focus.
#include "services/Settings.h"
#include "services/ui/FormBuilder.h"

#include <span>

namespace tesk {

// A check box (or an option group, by its array name) and the settings value it shows.
struct SettingsBinding {
  const char* control;
  int16_t Settings::*value;
};

// Check boxes show 1 as checked; option groups select the member of the value's index.
void ShowChecks(const BuiltForm& form, std::span<const SettingsBinding> checks);
void ShowGroups(const BuiltForm& form, std::span<const SettingsBinding> groups);
// Back into the values: 1/0, and the index of the selected member.
void StoreChecks(const BuiltForm& form, std::span<const SettingsBinding> checks);
void StoreGroups(const BuiltForm& form, std::span<const SettingsBinding> groups);

}  // namespace tesk
