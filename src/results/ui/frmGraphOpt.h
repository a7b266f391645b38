#pragma once
// "Graph Parameters and Options": the format of the x-y graphs (header, the axis titles of every
// graph kind, grid, graph style, symbol size, legend) and whether that format starts from the
// defaults at every opening or keeps what was last used. It works on the graph settings
// directly; OK stores the controls and writes [Graph], and every closing re-applies the settings
// as they then stand to its graph window's chart.

#include <QDialog>
#include <functional>
#include <vector>

#include "services/ui/FormBuilder.h"

namespace tesk {

class frmGraph;
struct GraphWindowTwin;

// The dialog's controls, in tab order, for the twin's graph window.
std::vector<ControlSpec> GraphOptionsControls(const GraphWindowTwin& twin);

class frmGraphOpt : public QDialog {
  Q_OBJECT

 public:
  // Loads the dialog over `graph` (its owner); the caller shows it modally.
  explicit frmGraphOpt(frmGraph& graph);

  // With "Set default format parameters" (GraphSetParams 0): header, all axis titles in the
  // project's units, graph style, legend switch and symbol size back to their defaults.
  void SetGraphParms();
  // The graph settings into the controls.
  void InitForm();

  const BuiltForm& controls() const { return form_; }

 protected:
  // Every closing (OK, Cancel, Esc, the close box): OK's store and [Graph] write, then the chart.
  void done(int result) override;

 private:
  void Option1_Click(int index);
  void ShowSymbolSizeCtl();
  void CheckTypedEntry(QComboBox* combo);
  void Unload();

  frmGraph& graph_;
  BuiltForm form_;
  bool confirmed_ = false;
  bool unloaded_ = false;
};

// How the options dialog is run modally: the program's dialog port, set at start-up; unset, the
// dialog's own exec.
std::function<int(QDialog&)>& GraphOptionsRunner();

// "Basic Options" of a graph window: the dialog, modal, destroyed when it closes.
void ShowGraphOptions(frmGraph& graph);

}  // namespace tesk
