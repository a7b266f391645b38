#pragma once
// Looks at a shown window as a mouse user meets it: every visible, enabled control a user clicks
// (box, check box, option button, button, combo, list, tab) is the widget found under its centre,
// every label, check box and option shows its whole text, and no text of a label, check box or
// option runs under another control. In a window with a Help button, F1 shows what
// Help > Help Contents shows (the help file is missing in the tests).
#include <QPoint>

#include <set>
#include <string>
#include <vector>

class QWidget;

namespace tesk::test {

class WindowCheck {
 public:
  // Looks at `window` (shown first) and notes each fault with `state` in front. Controls under
  // `dropDown`, a list the window drops over them while a choice is made, are not faulted.
  void look(QWidget* window, const std::string& state, const QWidget* dropDown = nullptr);
  const std::vector<std::string>& faults() const { return faults_; }
  // The windows looked at, by object name and state.
  const std::vector<std::string>& seen() const { return seen_; }
  // The windows with a Help button in which F1 answered, by object name.
  const std::set<std::string>& helpAnswered() const { return helpAnswered_; }

 private:
  std::vector<std::string> faults_;
  std::vector<std::string> seen_;
  std::set<std::string> helpAnswered_;
};

// Presses and releases the left button at `point` of `window` through the window, as the window
// system delivers a click: the widget under the point takes it.
void ClickAt(QWidget* window, QPoint point);
// Makes `window` the active window, as a window manager does when a window opens or the one over
// it closes (a bare X server has none to do it); true once it is.
bool Activate(QWidget* window);
// The centre of `w` in its window.
QPoint CentreInWindow(const QWidget* w);

}  // namespace tesk::test
