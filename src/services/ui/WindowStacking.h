#pragma once
#include <functional>

class QWidget;

namespace tesk {

// Shows `child` modeless with its opener disabled behind it. When the child is destroyed (a
// window is destroyed when it closes), the opener is handed back (HandBackTo) with the enabled
// state it had before, and then `afterClose` runs from the event loop (pending "Next Form"/"Prev
// Form" requests act there, after the child is gone). The child is set to be deleted on close.
void ShowStackedChild(QWidget* opener, QWidget* child, std::function<void()> afterClose = {});

// From now on follows the program's windows: which was last shown or activated and which control
// last held the keyboard focus in each. Installed once per application; later calls do nothing.
void FollowWindows();

// The window the user works in, which owns what it raises (a message box): a modal dialog open
// now, else the window last shown or activated while enabled that is still on the screen, else
// the active window; nullptr when there is none. It does not wait for the window system's word on
// activation, which comes late or not at all on some desktops.
QWidget* WorkingWindow();

// Gives `opener` back the keyboard once a window it opened has closed: enabled as `enabled` says,
// in front, active, and with the focus on the control that last held it there (disabling the
// window took the focus from that control).
void HandBackTo(QWidget* opener, bool enabled);

}  // namespace tesk
