/*
 * Shows the curves of the current graph in a chart window, with a read-out of the point under the
 * pointer, and prints, copies or exports them. GraphInit comes first, as it sets the graph kind,
 * titles and curve count that DrawCurve relies on; DrawCurve then builds the series from the
 * shared graph results and fits the axes. Titles, grid, legend and symbol size live both in the
 * chart and in the shared settings: ApplySettings carries them to the chart, and CopyBack returns
 * them when the window loses activation or the options open. The last functions keep at most one
 * window for each of the two analyses.
 */
#include "results/ui/frmGraph.h"

#include "results/ui/frmGraphOpt.h"
#include "results/ui/WorkbookNumbers.h"
#include "services/ui/ControlFit.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <cmath>
#include <ctime>
#include <limits>

#include "results/GraphAxis.h"
#include "results/GraphCalc.h"
#include "results/GraphData.h"
#include "results/GraphWorkbook.h"
#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Desktop.h"
#include "services/GraphDefaults.h"
#include "services/Messages.h"
#include "services/PrintDialogs.h"
#include "services/Settings.h"
#include "services/ui/QtDesktopPort.h"
#include "services/ui/QtPrinting.h"
#include "services/ui/WindowServices.h"

namespace tesk {
namespace {

// At 96 dots per inch a pixel is 15 twips (1440 / 96). The division drops the remainder, so
// Px(500) is 33.
constexpr int Px(int twips) { return twips / 15; }
constexpr int kPrinterError = 482;
constexpr int kReadoutPixels = 3;
constexpr int kPointFrameHeight = 48;  // a point further away than this is not under the pointer

// `curve` counts from 0. The lowest byte is red and the third is blue, so 0x0000FF gives red and
// 0xFF0000 gives blue.
QColor CurveColour(int curve) {
  const uint32_t bgr = Graphs().CurveColor[static_cast<std::size_t>(curve)];
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString Legend(int curve) {
  return QString::fromStdString(Graphs().CurveName[static_cast<std::size_t>(curve)]).trimmed();
}

// The unchecked cast holds because DrawCurve adds nothing but line series; another series type in
// this chart would break it.
QList<QLineSeries*> Curves(const QChart* chart) {
  QList<QLineSeries*> curves;
  for (QAbstractSeries* s : chart->series()) curves.append(static_cast<QLineSeries*>(s));
  return curves;
}

// The font getters return copies, so the changed font must be handed back through `apply` to take
// effect.
void SetFontSize(QFont font, int points, const std::function<void(const QFont&)>& apply) {
  font.setPointSize(points);
  apply(font);
}

}  // namespace

const GraphWindowTwin& DevelopmentGraphTwin() {
  static const GraphWindowTwin twin{"frmGraphVORNA", 1, "frmGraphOptVORNA", 8535};
  return twin;
}

const GraphWindowTwin& LongwallGraphTwin() {
  static const GraphWindowTwin twin{"frmGraphFENU", 0, "frmGraphOptFENU", 8640};
  return twin;
}

frmGraph::frmGraph(const GraphWindowTwin& twin, QWidget* parent)
    : QMainWindow(parent), twin_(twin) {
  setObjectName(twin.objectName);
  setWindowTitle("Graph");
  setAccessibleName("Graph");
  auto* central = new QWidget(this);
  central->setObjectName("client");
  setCentralWidget(central);

  pointFrame_ = new QGroupBox("Point ID", central);
  pointFrame_->setObjectName("fraPointID");
  pointFrame_->setAccessibleName("Point ID");
  // Taller than its 615 twips so the caption and the read-outs are not cut off.
  pointFrame_->setGeometry(Px(120), 4, Px(6735), kPointFrameHeight);
  const auto caption = [&](const char* text, int left, int width) {
    auto* l = new QLabel(text, pointFrame_);
    l->setGeometry(Px(left), 22, Px(width), 20);
    return l;
  };
  const auto readout = [&](const char* name, const char* accessible, int left, int width) {
    auto* l = new QLabel(pointFrame_);
    l->setObjectName(name);
    l->setAccessibleName(accessible);
    l->setGeometry(Px(left), 22, Px(width), 20);
    return l;
  };
  caption("X-coord:", 120, 900);
  lblX_ = readout("lblX", "X-coord", 1020, 1300);
  caption("Y-coord", 2400, 900);
  lblSF_ = readout("lblSF", "Y-coord", 3300, 1200);
  caption("Curve:", 4560, 700);
  lblCurve_ = readout("lblCurve", "Curve", 5220, 1440);
  // The read-outs take the room their texts need at the user's font.
  RememberDesignedPlace(pointFrame_);
  for (QWidget* label : pointFrame_->findChildren<QLabel*>()) RememberDesignedPlace(label);
  RememberDesignedPlace(central);
  FitToText(this);
  // The sizes after fitting are the lower bounds in resizeEvent, so a narrow window does not
  // squeeze the read-outs below what their texts need.
  pointFrameFitted_ = pointFrame_->size();
  curveFitted_ = lblCurve_->size();

  auto* chart = new QChart();
  // Small margins: the window is small and the axis titles must not be cut short.
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  chart->legend()->setAlignment(Qt::AlignBottom);
  axisX_ = new QValueAxis(chart);
  axisY_ = new QValueAxis(chart);
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  graph1_ = new QChartView(chart, central);
  graph1_->setObjectName("graph1");
  graph1_->setAccessibleName("Graph chart");
  graph1_->setRenderHint(QPainter::Antialiasing);
  graph1_->setFocusPolicy(Qt::StrongFocus);
  // Without tracking, move events arrive only while a mouse button is held, and the read-out would
  // not follow a plain hover.
  graph1_->viewport()->setMouseTracking(true);
  // The chart view receives its mouse events on its viewport, so the filter has to sit there and
  // not on the view.
  graph1_->viewport()->installEventFilter(this);

  BuildMenus();
  CloseOnEscape(this);
  setMinimumSize(Px(4000), Px(4000));
  // Larger than 8220 x 5655 twips: at that size the chart cuts its y-axis title and the four
  // legend texts of a critical-interburden graph short. The chart's texts have fixed point sizes,
  // so at a larger text size (more dots per inch) the window grows with them.
  const double text = std::max(1.0, logicalDpiY() / 96.0);
  // At 96 dots per inch the pixel minimums win: Px(8130) is 542 against 660, and Px(5250) is 350
  // against 440. At 120 dots the factor is 1.25, giving 825 x 550. The menu bar's height is added
  // because it takes its room from the window's own height.
  resize(int(std::max(Px(8220 - 90), 660) * text),
         int(std::max(Px(5655 - 405), 440) * text) + menuBar()->sizeHint().height());
  // The options window is reached through a replaceable function, and ShowOptions does nothing
  // further when it is empty.
  openOptions = [](frmGraph& graph) { ShowGraphOptions(graph); };
}

frmGraph::~frmGraph() {
  // The chart goes before the window's last deactivation; nothing of it may be copied back then.
  destroying_ = true;
}

QChart* frmGraph::chart() const { return graph1_->chart(); }

void frmGraph::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("GraphFile");
  QAction* print = file->addAction("&Print", this, [this] { PrintGraph(); });
  print->setObjectName("GraphFile_0");
  file->addSeparator()->setObjectName("GraphFile_1");
  QAction* exportItem = file->addAction("Export to Excel", this, [this] { ExportGraph(); });
  exportItem->setObjectName("GraphFile_2");
  file->addSeparator()->setObjectName("GraphFile_3");
  QAction* exitItem = file->addAction("E&xit", this, [this] { close(); });
  exitItem->setObjectName("GraphFile_4");

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("GraphEdit");
  QAction* copy = edit->addAction("Copy ", this, [this] { CopyGraph(); });
  copy->setObjectName("GraphEdit_0");
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));

  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName("GraphOptions");
  pointIdItem_ = options->addAction("Point ID");
  pointIdItem_->setObjectName("GraphOptions_0");
  pointIdItem_->setCheckable(true);
  pointIdItem_->setChecked(true);
  // Hiding the frame leaves the chart where it is, since resizeEvent places the chart below the
  // frame's geometry whether or not the frame is visible.
  connect(pointIdItem_, &QAction::toggled, pointFrame_, &QWidget::setVisible);
  QAction* basic = options->addAction("Basic &Options", this, [this] { ShowOptions(); });
  basic->setObjectName("GraphOptions_1");
}

void frmGraph::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const QWidget* client = centralWidget();
  // The margins are 8 pixels on the left and 14 on the right, so a client 660 wide gives a chart
  // of 638. The floor of 33 keeps the width positive in a very small window.
  const int width = std::max(Px(500), client->width() - Px(120) - Px(210));
  // The read-out frame spans the chart, and the curve's read-out reaches the frame's right edge:
  // room for the longest curve name ("Development with Extra Support") as the window shows it.
  pointFrame_->resize(std::max(pointFrameFitted_.width(), width), pointFrameFitted_.height());
  lblCurve_->resize(std::max(curveFitted_.width(), pointFrame_->width() - lblCurve_->x() - Px(120)),
                    curveFitted_.height());
  const int top = pointFrame_->geometry().bottom() + 1 + 4;  // below the read-out frame
  graph1_->setGeometry(Px(120), top, width, std::max(Px(100), client->height() - top - Px(120)));
}

// Prepares the chart for one kind of graph without touching its curves. It must run before
// DrawCurve, which draws as many series as GraphNumSeries says.
void frmGraph::GraphInit(int kind) {
  GraphState& g = Graphs();
  g.CurGraph = static_cast<int16_t>(kind);
  // Comes before the titles are read from the settings below, so that those for this kind are in
  // place.
  EnsureAxisTitles(kind);
  const Settings& s = settings();
  for (QValueAxis* axis : {axisX_, axisY_}) {
    QPen pen = axis->linePen();
    pen.setWidth(2);
    axis->setLinePen(pen);
    SetFontSize(axis->titleFont(), 10, [axis](const QFont& f) { axis->setTitleFont(f); });
    SetFontSize(axis->labelsFont(), 10, [axis](const QFont& f) { axis->setLabelsFont(f); });
  }
  axisX_->setTitleText(QString::fromStdString(s.XAxisTitle[std::size_t(kind)]));
  axisY_->setTitleText(QString::fromStdString(s.YAxisTitle[std::size_t(kind)]));
  ApplyGrid();
  chart()->setTitle(QString::fromStdString(s.GraphTitle));
  SetFontSize(chart()->titleFont(), 15, [this](const QFont& f) { chart()->setTitleFont(f); });
  g.GraphNumSeries = GraphCurveCount(kind, twin_.analysis);
}

// Rebuilds all series from the results. Row 0 of GraphData holds the x values shared by all
// curves, rows from 1 hold the y values, and points count from 1.
void frmGraph::DrawCurve() {
  QChart* c = chart();
  // The chart deletes the series it removes, so pointers to earlier curves are invalid from here
  // on.
  c->removeAllSeries();
  const GraphResults& r = Graph();
  for (int i = 1; i <= Graphs().GraphNumSeries; ++i) {
    auto* curve = new QLineSeries(c);
    for (int j = 1; j <= r.GraphNumPoints; ++j) {
      // A curve beyond the last row of the results is drawn at zero instead of reading outside the
      // array.
      const double y = i <= r.GraphData.LastSeries() ? double(r.GraphData(i, j)) : 0.0;
      curve->append(double(r.GraphData(0, j)), y);
    }
    // The series must belong to the chart before it can be attached to the chart's axes.
    c->addSeries(curve);
    curve->attachAxis(axisX_);
    curve->attachAxis(axisY_);
  }
  StyleCurves();
  ApplyLegends();
  FitAxes();
  // The remembered pointer hit refers to the curves just replaced, so it goes back to -1, meaning
  // none.
  nearestCurve_ = nearestPoint_ = -1;
}

// GraphStyle 1 shows lines, 2 symbols and 3 both; any other value shows neither. Colours go by
// position, so the series order must stay that of the curve numbers.
void frmGraph::StyleCurves() {
  const Settings& s = settings();
  const QList<QLineSeries*> curves = Curves(chart());
  for (int i = 0; i < curves.size(); ++i) {
    QLineSeries* curve = curves[i];
    const QColor colour = CurveColour(i);
    QPen pen(colour);
    pen.setWidth(3);
    // Symbols only: the line's pen is NoPen; the symbols take the colour from it.
    if (s.GraphStyle != 1 && s.GraphStyle != 3) pen.setStyle(Qt::NoPen);
    curve->setPen(pen);
    curve->setColor(colour);
    curve->setPointsVisible(s.GraphStyle == 2 || s.GraphStyle == 3);
    curve->setMarkerSize(s.SymbolSize);
  }
}

// GridStyle adds 1 for the lines of the y axis and 2 for those of the x axis, so 3 shows both and
// 0 none. CopyBack builds the number the same way.
void frmGraph::ApplyGrid() {
  const int grid = settings().GridStyle;
  axisY_->setGridLineVisible(grid == 1 || grid == 3);
  axisX_->setGridLineVisible(grid == 2 || grid == 3);
}

// A hidden legend also empties the series names, and CopyBack depends on that: it takes the legend
// as shown when some curve has a name. Names are given to the first four curves at most.
void frmGraph::ApplyLegends() {
  const bool shown = settings().CurveLegend == 1;
  const QList<QLineSeries*> curves = Curves(chart());
  for (int i = 0; i < curves.size(); ++i)
    curves[i]->setName(shown && i < 4 ? Legend(i) : QString());
  chart()->legend()->setVisible(shown && !curves.isEmpty());
}

// The limits start crossed, the minimum at the largest double and the maximum at its negative, so
// the first point replaces both. If there are no points they stay crossed, which `span`
// recognises.
void frmGraph::FitAxes() {
  double xMin = std::numeric_limits<double>::max(), xMax = -xMin, yMin = xMin, yMax = -xMin;
  for (const QLineSeries* curve : Curves(chart())) {
    for (const QPointF& p : curve->points()) {
      xMin = std::min(xMin, p.x());
      xMax = std::max(xMax, p.x());
      yMin = std::min(yMin, p.y());
      yMax = std::max(yMax, p.y());
    }
  }
  // Gives the axis a range with some width. No data becomes 0 to 1, a constant 5 becomes 4.5 to
  // 5.5, and a constant 0 becomes -1 to 1, as a tenth of zero would add nothing.
  const auto span = [](double& lo, double& hi) {
    if (lo > hi) {
      lo = 0;
      hi = 1;
    } else if (lo == hi) {
      const double pad = lo == 0 ? 1 : std::abs(lo) * 0.1;
      lo -= pad;
      hi += pad;
    }
  };
  span(xMin, xMax);
  span(yMin, yMax);
  // Both axes end a little beyond the data, so the symbols at the ends are not cut by the plot's
  // edge, with ticks at round values inside.
  for (const auto& [axis, scale] : {std::pair{axisX_, GraphAxisScaleFor(xMin, xMax)},
                                    std::pair{axisY_, GraphAxisScaleFor(yMin, yMax)}}) {
    // Dynamic ticks stand at the anchor plus multiples of the interval, so they need not coincide
    // with the ends of the range.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(scale.TickAnchor);
    axis->setTickInterval(scale.TickInterval);
    // Two decimals, for example, turn into the format "%.2f".
    axis->setLabelFormat(QString("%.%1f").arg(scale.TickDecimals));
    axis->setRange(scale.Min, scale.Max);
  }
}

// Reads the chart's present look into the shared settings. GraphStyle is not read back, and the
// symbol size is taken from the first curve because StyleCurves gives all curves the same one.
void frmGraph::CopyBack() {
  Settings& s = settings();
  const QList<QLineSeries*> curves = Curves(chart());
  if (!curves.isEmpty())
    s.SymbolSize = static_cast<int16_t>(std::lround(curves.front()->markerSize()));
  bool legend = false;
  for (const QLineSeries* c : curves) legend = legend || !c->name().isEmpty();
  s.CurveLegend = legend ? 1 : 0;
  s.GraphTitle = chart()->title().toStdString();
  const auto kind = static_cast<std::size_t>(Graphs().CurGraph);
  // A negative kind turns into a huge unsigned number, so this one comparison keeps out both ends
  // of the range.
  if (kind < s.XAxisTitle.size()) {
    s.XAxisTitle[kind] = axisX_->titleText().toStdString();
    s.YAxisTitle[kind] = axisY_->titleText().toStdString();
  }
  s.GridStyle = static_cast<int16_t>((axisY_->isGridLineVisible() ? 1 : 0) +
                                     (axisX_->isGridLineVisible() ? 2 : 0));
}

// Puts the settings on the existing chart. Curve points and axis ranges stay as they are; new
// results need DrawCurve.
void frmGraph::ApplySettings() {
  const Settings& s = settings();
  const QList<QLineSeries*> curves = Curves(chart());
  chart()->setTitle(QString::fromStdString(s.GraphTitle));
  const auto kind = static_cast<std::size_t>(Graph().GraphKind);
  if (kind < s.XAxisTitle.size()) {
    axisX_->setTitleText(QString::fromStdString(s.XAxisTitle[kind]));
    axisY_->setTitleText(QString::fromStdString(s.YAxisTitle[kind]));
  }
  ApplyGrid();
  ApplyLegends();
  StyleCurves();
}

void frmGraph::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The base class has handled the event already. `destroying_` stops the copy while the window is
  // being torn down, when the chart may be gone.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !destroying_) CopyBack();
}

bool frmGraph::eventFilter(QObject* watched, QEvent* event) {
  if (watched == graph1_->viewport() && event->type() == QEvent::MouseMove) {
    // The event is only watched: the base class's answer is returned below, so the chart view
    // still gets its mouse moves.
    PointerAt(static_cast<QMouseEvent*>(event)->position().toPoint());
  }
  return QMainWindow::eventFilter(watched, event);
}

// Finds the curve point nearest to the pointer and shows it if it is close enough. When none is,
// the cursor returns to normal but the labels keep the last point shown.
void frmGraph::PointerAt(QPoint viewPos) {
  QChart* c = chart();
  const QPointF at = c->mapFromScene(graph1_->mapToScene(viewPos));
  if (!c->plotArea().contains(at)) {
    graph1_->viewport()->unsetCursor();
    return;
  }
  int bestCurve = -1, bestPoint = -1;
  double best = std::numeric_limits<double>::max();
  QPointF bestValue;
  const QList<QLineSeries*> curves = Curves(c);
  for (int i = 0; i < curves.size(); ++i) {
    const QList<QPointF> points = curves[i]->points();
    for (int j = 0; j < points.size(); ++j) {
      // Distances are measured in chart pixels, not in axis values, so both directions weigh the
      // same whatever the scales are.
      const QPointF p = c->mapToPosition(points[j], curves[i]);
      const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
      // With the strict comparison the first of equally near points wins, so where curves cross in
      // a shared point the lower curve number is reported.
      if (d < best) {
        best = d;
        // Curve and point are remembered counting from 1, matching the indices of GraphData, while
        // -1 stands for none.
        bestCurve = i + 1;
        bestPoint = j + 1;
        bestValue = points[j];
      }
    }
  }
  nearestCurve_ = bestCurve;
  nearestPoint_ = bestPoint;
  // The limit applies to the rounded distance: 3.4 pixels becomes 3 and is shown, 3.5 becomes 4
  // and is not.
  nearestDistance_ = bestCurve < 0 ? 0 : static_cast<int>(std::lround(best));
  if (bestCurve < 0 || nearestDistance_ > kReadoutPixels) {
    graph1_->viewport()->unsetCursor();
    return;
  }
  nearestX_ = bestValue.x();
  lblSF_->setText(QString::number(bestValue.y(), 'f', 2));
  lblX_->setText(QString::number(bestValue.x(), 'f', 2));
  lblCurve_->setText(
      QString::fromStdString(Graphs().CurveName[std::size_t(std::min(bestCurve, 4) - 1)]));
  graph1_->viewport()->setCursor(Qt::CrossCursor);
}

// Returns true only once the job has finished. A standard exception on the way is reported as a
// printer error and gives false, as does cancelling the dialog.
bool frmGraph::PrintGraph() {
  if (!ShowPrintDialog()) return false;  // cancelled: nothing printed, nothing logged
  AddHistory("Printing Graph");
  try {
    std::unique_ptr<QtPrintTarget> job = StartQtPrintJob();
    // The chart as the window shows it, as large as the printable area takes it: across the
    // printable width on an upright page, at the top.
    const QSizeF page = job->printer().pageRect(QPrinter::DevicePixel).size();
    const QSizeF shown = graph1_->viewport()->size();
    // The larger size that still fits is chosen. A 600 x 400 view on a 6000 x 3000 page becomes
    // 4500 x 3000 and starts 750 from the left; on a 4800 x 6800 page it fills the width at 4800 x
    // 3200.
    const QSizeF printed = shown.scaled(page, Qt::KeepAspectRatio);
    const QRectF place(QPointF((page.width() - printed.width()) / 2, 0), printed);
    graph1_->render(&job->painter(), place, graph1_->viewport()->rect(), Qt::KeepAspectRatio);
    job->finish();
  } catch (const std::exception&) {
    HandleError(AppError(kPrinterError,
                         StandardErrorText(kPrinterError) + ": the graph could not be printed"),
                true);
    return false;
  }
  return true;
}

bool frmGraph::ExportGraph() {
  // The question appears only while AskOfficeInstall is 0; with any other value the export goes
  // ahead unasked.
  if (settings().AskOfficeInstall == 0 &&
      ShowMessage(
          "This option will only work if Microsoft Excel is installed on this computer. Proceed?",
          MbYesNo) != IdYes) {
    return false;
  }
  WaitCursor busy;
  std::vector<ExportCurve> curves;
  const QList<QLineSeries*> series = Curves(chart());
  // The export takes at most four curves, and the points come from the chart's series instead of
  // being read again from the results.
  for (int i = 0; i < series.size() && i < 4; ++i) {
    ExportCurve curve;
    curve.legend = Graphs().CurveName[std::size_t(i)];
    for (const QPointF& p : series[i]->points()) {
      // The chart holds the graph's singles as doubles; they go back as the singles they are.
      curve.x.push_back(float(p.x()));
      curve.y.push_back(float(p.y()));
    }
    curves.push_back(std::move(curve));
  }
  std::string path;
  // Writing is repeated as long as the error handling answers Retry; any other answer ends the
  // export with false. Each round builds the file name anew from the current time, while the
  // collected curves are kept.
  for (;;) {
    try {
      if (Folders().UserTempPath.empty()) {
        constexpr int kPathNotFound = 76;
        // Thrown inside the try so that a missing folder takes the same error and retry path as a
        // failed write.
        throw AppError(kPathNotFound, StandardErrorText(kPathNotFound) + ": no temporary folder");
      }
      path = Folders().UserTempPath + GraphWorkbookName(Graph().GraphKind, std::time(nullptr));
      WriteGraphWorkbook(path, curves);
      // Should this fail, the workbook stays as written: the same values, in longer texts.
      ShortenWorkbookNumbers(path);
      break;
    } catch (const std::exception& e) {
      // The busy cursor goes off before the error is put to the user.
      SetWaitCursor(false);
      if (HandleError(ToAppError(e), true) != ErrorAction::Retry) return false;
    }
  }
  // The workbook is written whether or not a spreadsheet program opens it, so say where it is.
  const bool opened = OpenDocument(path);
  ShowMessage("Exported " + std::to_string(curves.size()) + " Curves" + "\r\n" +
              (opened ? "Workbook: " + path : OpenByHandText(path)));
  return true;
}

void frmGraph::CopyGraph() { QApplication::clipboard()->setPixmap(graph1_->grab()); }

void frmGraph::ShowOptions() {
  // The settings are brought up to date with the chart first, so the options start from what the
  // window shows.
  CopyBack();
  if (openOptions) openOptions(*this);
}

namespace {
// Analysis 1 has its own slot and every other value shares slot 0. A QPointer turns null by itself
// when its window is deleted, so a slot cannot hold a dangling pointer.
QPointer<frmGraph>& GraphWindowSlot(int analysis) {
  static QPointer<frmGraph> windows[2];
  return windows[analysis == 1 ? 1 : 0];
}
}  // namespace

// Gives null when no window exists and, unlike GraphWindow, does not create one.
frmGraph* GraphWindowIfOpen(int analysis) { return GraphWindowSlot(analysis).data(); }

frmGraph* GraphWindow(int analysis) {
  QPointer<frmGraph>& slot = GraphWindowSlot(analysis);
  if (slot.isNull()) {
    slot = new frmGraph(analysis == 1 ? DevelopmentGraphTwin() : LongwallGraphTwin());
    // Closing deletes the window, which empties the slot, so the next call builds a fresh one.
    // Callers should therefore not keep the plain pointer beyond a close.
    slot->setAttribute(Qt::WA_DeleteOnClose);
    CenterForm(slot.data());
  }
  return slot.data();
}

}  // namespace tesk
