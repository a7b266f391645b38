#pragma once
// The graph window of either analysis ("Graph"): one chart (graph1) of up to four curves drawn from
// the graph results, a "Point ID" read-out of the point under the pointer, and the File (print,
// spreadsheet export, exit), Edit (copy) and Options (read-out, graph options) menus. Every format
// choice lives in the graph settings: the window applies them to the chart and copies the chart's
// state back whenever it loses activation.

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>

class QAction;
class QChart;
class QChartView;
class QFrame;
class QLabel;
class QValueAxis;

namespace tesk {

// What differs between the development and the longwall window.
struct GraphWindowTwin {
  const char* objectName;   // frmGraphVORNA / frmGraphFENU
  int16_t analysis;         // 1 development, 0 longwall (curve counts)
  const char* optionsName;  // frmGraphOptVORNA / frmGraphOptFENU
  int optionsHeightTwips;   // the options dialog's height
};
const GraphWindowTwin& DevelopmentGraphTwin();
const GraphWindowTwin& LongwallGraphTwin();

class frmGraph : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmGraph(const GraphWindowTwin& twin, QWidget* parent = nullptr);
  ~frmGraph() override;

  const GraphWindowTwin& twin() const { return twin_; }

  // VORNA_GraphInit / FENU_GraphInit: titles, fonts, axis lines, grid and header for `kind`
  // (0..11), and the curve count from the working records.
  void GraphInit(int kind);
  // VORNA_DrawCurve / FENU_DrawCurve: the curves of the graph results with the current styles and
  // legends.
  void DrawCurve();
  // The chart's symbol size, legend switch, header, axis titles and grid into the graph settings.
  void CopyBack();
  // The graph settings as they now stand onto the chart: symbol size, header, the titles of the
  // last graph kind, grid, legends and curve styles.
  void ApplySettings();

  // File > Print: the print dialog (a cancel prints and logs nothing), "Printing Graph", then the
  // chart as a picture. False when nothing was printed.
  bool PrintGraph();
  // File > Export to Excel: asks first unless AskOfficeInstall is set; the workbook goes to
  // UserTempPath and the desktop opens it; "Exported n Curves" with the workbook's path (to open by
  // hand when the desktop could not). False when nothing was exported.
  bool ExportGraph();
  // Edit > Copy: the chart to the clipboard as a picture.
  void CopyGraph();
  // Options > Basic Options: copy back, then the options dialog, modal.
  void ShowOptions();

  // The options dialog, modal (frmGraphOpt by default); without one the item does nothing.
  std::function<void(frmGraph&)> openOptions;

  // The chart and its parts (for the options dialog and tests).
  QChartView* chartView() const { return graph1_; }
  QChart* chart() const;
  QValueAxis* axisX() const { return axisX_; }
  QValueAxis* axisY() const { return axisY_; }

  // The point read-out at a position of the chart view (pixels); what a pointer move does.
  void PointerAt(QPoint viewPos);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void StyleCurves();
  void ApplyGrid();
  void ApplyLegends();
  void FitAxes();

  const GraphWindowTwin& twin_;
  QChartView* graph1_ = nullptr;
  QValueAxis* axisX_ = nullptr;
  QValueAxis* axisY_ = nullptr;
  QWidget* pointFrame_ = nullptr;
  QLabel* lblX_ = nullptr;
  QLabel* lblSF_ = nullptr;
  QLabel* lblCurve_ = nullptr;
  QSize pointFrameFitted_, curveFitted_;  // as fitted to the user's font: the least they take
  QAction* pointIdItem_ = nullptr;

  bool destroying_ = false;
  // Read-out state kept between pointer events.
  int nearestCurve_ = -1;
  int nearestPoint_ = -1;
  int nearestDistance_ = 0;
  double nearestX_ = 0;
};

// The process-wide graph window of an analysis (1 development, 0 longwall): created on first use,
// reused while open; nullptr from GraphWindowIfOpen when none is open.
frmGraph* GraphWindow(int analysis);
frmGraph* GraphWindowIfOpen(int analysis);

}  // namespace tesk
