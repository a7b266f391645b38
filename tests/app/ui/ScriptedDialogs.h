#pragma once
// The main window's scripted actions, over the shared dialog double.
#include "support/qt/ScriptedDialogs.h"

#include <optional>
#include <string>

namespace tesk::test {

ScriptedDialogs::Action AcceptDisclaimer(bool doNotShowAgain = false);
ScriptedDialogs::Action RefuseDisclaimer();
enum class DescClose { OK, Cancel, NextForm };
// Fills the description dialog (what is given) and closes it.
ScriptedDialogs::Action Describe(std::optional<std::string> title,
                                 std::optional<std::string> description = {},
                                 std::optional<int> units = {}, DescClose close = DescClose::OK,
                                 bool setAsDefault = false);

}  // namespace tesk::test
