#pragma once
// The graph generator of both analyses: a results window asks for a graph kind 0..11; sweeps
// (kinds 0-5, 10, 11) re-run the analysis for each value of one working input from PlotRangeMin
// to PlotRangeMax percent of its value, the stress profiles (kinds 6-9) read the files of the last
// multiple-seam run. The result goes into Graph() and Graphs().CurveName, then to the graph
// window. Everything that needs a window or the parameter form comes through a GraphHost.
//
// Sweep values are x_i = start + i * step (computed, not accumulated), i = 0..round((end -
// start) / step); a point whose solve failed, or whose values are not finite numbers, is left
// out. At every depth the breadth and arch factor that the form sets automatically (AutoAMZ,
// AutoArch) are derived again from that depth, so each point equals a run of the project with
// the depth entered. Afterwards every remembered input (and those derived values) gets its exact
// value back and the solve runs once more, so report pages, result fields and solver work files
// describe the entered inputs again.
//
// A request that fails (a missing or short solver file, an error raised during a solve) shows a
// message naming the fault, puts every remembered input back (and re-runs the solve when a sweep
// had begun), gives the caller back its normal pointer and enabled state, and leaves the graph
// results, the legends and the graph window as they were.

#include <cstdint>

namespace tesk {

class GraphHost {
 public:
  virtual ~GraphHost() = default;
  // The parameter form's public solve over the working records, single- or multiple-seam as the
  // record's flag says; true when it produced the report.
  virtual bool Solve() = 0;
  // The results window that asked: hourglass and disabled (true); normal pointer and enabled.
  virtual void SetCallerBusy(bool busy) {}
  // Loads the analysis's graph window (an open one is reused), sets it up for `kind`, draws the
  // curves of Graph() and shows it modeless.
  virtual void ShowGraph(int16_t kind) {}
  // The main window's pointer back to normal.
  virtual void ResetMainPointer() {}
};

// Development (VornaInput, YorbInput, VORNA_Solve) and longwall (FenuInput, FenuYorbInput,
// FENU_Solve). True when the graph was drawn. A kind the analysis does not offer (longwall 3 and
// 4, anything outside 0..11) changes nothing and returns false.
bool VORNA_GraphCalc(int16_t kind, GraphHost& host);
bool FENU_GraphCalc(int16_t kind, GraphHost& host);

// Curves the graph window draws for `kind` from the working records: development (analysis 1)
// kinds 0-4 two, one when the active gob's extent or the loading condition is 0; kind 5 four
// (two under development loading only, whose retreat curves hold nothing); longwall (analysis 0)
// kinds 0-4 one with multiple-seam conditions, one when both panel widths or the loading
// selection are 0, else two; kinds 5-9 two; 10 and 11 one.
int16_t GraphCurveCount(int kind, int analysis);

}  // namespace tesk
