#pragma once
// A graph request from a results window: the generator of the analysis with the window as its
// caller, the parameter form's solve, and the analysis's graph window.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "results/GraphCalc.h"

namespace tesk {

class WindowGraphHost : public GraphHost {
 public:
  // `analysis` 1 development, 0 longwall; `solve` the parameter form's public solve procedure.
  WindowGraphHost(QWidget* caller, int analysis, std::function<bool()> solve);
  bool Solve() override;
  void SetCallerBusy(bool busy) override;
  void ShowGraph(int16_t kind) override;
  void ResetMainPointer() override;

 private:
  QPointer<QWidget> caller_;
  int analysis_;
  std::function<bool()> solve_;
};

// Runs VORNA_GraphCalc (analysis 1) or FENU_GraphCalc (0) for `kind` from `caller`; true when the
// graph window shows the new graph.
bool RequestGraph(int kind, int analysis, QWidget* caller, std::function<bool()> solve);

}  // namespace tesk
