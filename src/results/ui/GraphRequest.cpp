#include "results/ui/GraphRequest.h"

#include <utility>

#include "results/ui/frmGraph.h"
#include "services/Desktop.h"
#include "services/ui/ScreenFit.h"

namespace tesk {

WindowGraphHost::WindowGraphHost(QWidget* caller, int analysis, std::function<bool()> solve)
    : caller_(caller), analysis_(analysis), solve_(std::move(solve)) {}

bool WindowGraphHost::Solve() { return solve_ ? solve_() : false; }

void WindowGraphHost::SetCallerBusy(bool busy) {
  if (caller_.isNull()) return;
  if (busy) {
    caller_->setCursor(Qt::WaitCursor);
  } else {
    caller_->unsetCursor();
  }
  caller_->setEnabled(!busy);
}

void WindowGraphHost::ShowGraph(int16_t kind) {
  frmGraph* window = GraphWindow(analysis_);
  const bool opening = !window->isVisible();
  window->GraphInit(kind);
  window->DrawCurve();
  window->show();
  window->raise();
  // A new window leaves the buttons of the window that asked for it free; an open one stays where
  // the user put it.
  if (opening && caller_) KeepClearOfButtons(caller_, window);
}

void WindowGraphHost::ResetMainPointer() { SetWaitCursor(false); }

bool RequestGraph(int kind, int analysis, QWidget* caller, std::function<bool()> solve) {
  WindowGraphHost host(caller, analysis, std::move(solve));
  const auto k = static_cast<int16_t>(kind);
  return analysis == 1 ? VORNA_GraphCalc(k, host) : FENU_GraphCalc(k, host);
}

}  // namespace tesk
