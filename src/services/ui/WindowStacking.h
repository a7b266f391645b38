#pragma once
#include <functional>

class QWidget;

namespace tesk {

// Shows `child` modeless with its opener disabled behind it. When the child is destroyed (a
// window is destroyed when it closes), the opener gets back the enabled state it had before and
// the focus, and then `afterClose` runs from the event loop (pending "Next Form"/"Prev Form"
// requests act there, after the child is gone). The child is set to be deleted on close.
void ShowStackedChild(QWidget* opener, QWidget* child, std::function<void()> afterClose = {});

}  // namespace tesk
