#pragma once
// The mouse wheel as a user turns it over a window, and the check that it changes only the value
// of the control that holds the keyboard focus.
#include <QPoint>
#include <QSet>

#include <string>

class QWidget;

namespace tesk::test {

// Turns the wheel by `notches` (positive: away from the user) with the pointer resting at `point`
// of `window`, one notch at a time, delivered as the window system delivers it: to the widget
// under the point, and on to its parents while none takes it.
void TurnWheel(QWidget* window, QPoint point, int notches);

// A control that steps its value at the wheel: a drop-down list, a spin box, a slider or a scroll
// bar that holds a value (not one of a scrolling view's own bars), a row of tabs.
bool StepsAtTheWheel(const QWidget* w);

// Looks at every shown, enabled control of `window` (activated first) that steps at the wheel,
// each brought into view: two notches over it without the focus change no value and give it no
// focus, and scroll the page around it where that page can scroll; with the focus, a notch steps
// it (its value is put back afterwards). Controls already in `done` are passed over, the ones
// looked at are added. Returns the faults ("" when none).
std::string WheelFaults(QWidget* window, QSet<const QWidget*>& done);

}  // namespace tesk::test
