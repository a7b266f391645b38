#pragma once
#include <functional>

class QObject;

namespace tesk {

// F1 in any window of the program runs `showHelp` (what Help > Help Contents does), wherever the
// focus is: in a form, a dialog or a message box, also while the window that opened it is
// disabled. The key is answered until `owner` is destroyed; F1 while the help is being shown is
// taken and ignored, so held or repeated presses open one box.
void InstallHelpKey(QObject& owner, std::function<void()> showHelp);

}  // namespace tesk
