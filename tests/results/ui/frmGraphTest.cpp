// The graph window offscreen: curve counts and styles, grid and copy-back, legends, the point
// read-out, printing to PDF and the spreadsheet export read back from the .xlsx file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QImage>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <map>
#include <unistd.h>

#include "GraphFixture.h"
#include "project/ProjectState.h"
#include "results/GraphData.h"
#include "results/GraphWorkbook.h"
#include "results/ui/WorkbookNumbers.h"
#include "results/ui/frmGraph.h"
#include "services/DataFolders.h"
#include "services/GraphDefaults.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/QtPrinting.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedMessagePort.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/TempHome.h"
#include "support/ZipParts.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

using test::FillGraph;

class GraphWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    Folders().UserTempPath = dir.path().string() + "/";
    ProjectState& p = Project();
    p.VornaInput.LoadingCondition = 3;
    p.VornaInput.ActiveGob.Extent = 600;
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    Project().reset();
    ResetSettings();
    Units().reset();
    Graph().reset();
    Graphs().reset();
    InitGraphDefaults();
    SetGraphStartDefaults();
    Folders().reset();
  }
  QList<QLineSeries*> Curves(const frmGraph& w) const {
    QList<QLineSeries*> list;
    for (QAbstractSeries* s : w.chart()->series()) list.append(static_cast<QLineSeries*>(s));
    return list;
  }
  void Draw(frmGraph& w, int16_t kind, int analysis) {
    FillGraph(kind, analysis, kind >= 6 && kind <= 9 ? 2 : 6);
    w.GraphInit(kind);
    w.DrawCurve();
  }

  test::TempDir dir;
  test::ScriptedMessagePort port;
  test::RecordingDesktop desktop;
};

// The symbols at the ends of a curve keep clear of the plot's edges: each axis (points at x 100 ..
// 600, y 1.1 .. 2.6) ends a little beyond the data, with ticks at round values.
TEST_F(GraphWindowTest, AxesLeaveRoomBeyondTheEndPoints) {
  frmGraph w(DevelopmentGraphTwin());
  settings().GraphStyle = 3;
  Draw(w, 0, 1);
  w.show();
  QApplication::processEvents();
  EXPECT_NEAR(w.axisX()->min(), 80, 1e-6);
  EXPECT_NEAR(w.axisX()->max(), 620, 1e-6);
  EXPECT_NEAR(w.axisY()->min(), 1.1 - 0.06, 1e-6);
  EXPECT_NEAR(w.axisY()->max(), 2.6 + 0.06, 1e-6);
  for (const QValueAxis* axis : {w.axisX(), w.axisY()})
    EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
  EXPECT_EQ(w.axisX()->tickInterval(), 100);
  EXPECT_EQ(w.axisY()->tickInterval(), 0.25);
  const QRectF plot = w.chart()->plotArea();
  const double radius = settings().SymbolSize / 2.0;
  for (const QLineSeries* curve : Curves(w)) {
    for (const QPointF& p : curve->points()) {
      const QPointF at = w.chart()->mapToPosition(p, const_cast<QLineSeries*>(curve));
      EXPECT_GE(at.x() - plot.left(), radius) << p.x();
      EXPECT_GE(plot.right() - at.x(), radius) << p.x();
      EXPECT_GE(at.y() - plot.top(), radius) << p.y();
      EXPECT_GE(plot.bottom() - at.y(), radius) << p.y();
    }
  }
}

// The header, both axis titles and the legend texts show whole, none shortened with "…", for the
// longest default titles (also at 125 % and 150 % text, where the window opens larger).
TEST_F(GraphWindowTest, TitlesShowWhole) {
  for (int16_t kind : {0, 5, 6, 10}) {
    SCOPED_TRACE(kind);
    frmGraph w(DevelopmentGraphTwin());
    w.show();
    Draw(w, kind, 1);
    QApplication::processEvents();  // the chart lays itself out from the event loop
    QStringList shown;
    for (const QGraphicsItem* item : w.chart()->scene()->items())
      if (auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible())
        shown << text->toPlainText();
    QStringList whole = {w.chart()->title(), w.axisX()->titleText(), w.axisY()->titleText()};
    for (const QLineSeries* curve : Curves(w)) whole << curve->name();
    for (const QString& title : whole)
      EXPECT_TRUE(shown.contains(title))
          << title.toStdString() << " shown as " << shown.join(" | ").toStdString();
  }
}

TEST_F(GraphWindowTest, CurveCountsAndStyles) {
  struct Case {
    int16_t graphStyle;
    bool line;
    bool symbols;
  } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphStyle);
    frmGraph w(DevelopmentGraphTwin());
    Draw(w, 5, 1);  // the first graph builds the titles and the default format
    settings().GraphStyle = c.graphStyle;
    settings().SymbolSize = 9;
    Draw(w, 5, 1);
    const QList<QLineSeries*> curves = Curves(w);
    ASSERT_EQ(curves.size(), 4);
    EXPECT_EQ(Graphs().GraphNumSeries, 4);
    const QColor colours[] = {QColor(0, 0, 255), QColor(205, 92, 92), QColor(0, 0, 0),
                              QColor(0, 100, 0)};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(curves[i]->pen().style(), c.line ? Qt::SolidLine : Qt::NoPen);
      EXPECT_EQ(curves[i]->pen().width(), 3);
      EXPECT_EQ(curves[i]->color(), colours[i]);
      EXPECT_EQ(curves[i]->pointsVisible(), c.symbols);
      EXPECT_EQ(curves[i]->markerSize(), 9);
      EXPECT_EQ(curves[i]->count(), 6);
      EXPECT_DOUBLE_EQ(curves[i]->at(2).x(), 300);
      EXPECT_DOUBLE_EQ(curves[i]->at(2).y(), double(float(i + 1 + 0.3)));
    }
  }
  // The longwall window draws two for kind 5, one for a multiple-seam stability factor.
  frmGraph lw(LongwallGraphTwin());
  Draw(lw, 5, 0);
  EXPECT_EQ(Curves(lw).size(), 2);
  Project().FenuInput.MultipleSeam = 1;
  Draw(lw, 0, 0);
  EXPECT_EQ(Curves(lw).size(), 1);
}

TEST_F(GraphWindowTest, TitlesGridAndCopyBack) {
  Units().UnitSystem = 1;
  frmGraph w(DevelopmentGraphTwin());
  Draw(w, 6, 1);
  EXPECT_EQ(w.axisX()->titleText(), "Pillar Location (m)");
  EXPECT_EQ(w.axisY()->titleText(), "Average Vertical Stress (MPa)");
  EXPECT_EQ(w.chart()->title(), "TESK - Laminated Overburden");
  EXPECT_EQ(w.axisX()->linePen().width(), 2);
  EXPECT_EQ(w.chart()->titleFont().pointSize(), 15);
  EXPECT_EQ(w.axisX()->titleFont().pointSize(), 10);
  for (int16_t grid : {0, 1, 2, 3}) {
    SCOPED_TRACE(grid);
    settings().GridStyle = grid;
    w.GraphInit(6);
    EXPECT_EQ(w.axisY()->isGridLineVisible(), grid == 1 || grid == 3) << "horizontal lines";
    EXPECT_EQ(w.axisX()->isGridLineVisible(), grid == 2 || grid == 3) << "vertical lines";
    settings().GridStyle = 9;
    w.CopyBack();
    EXPECT_EQ(settings().GridStyle, grid);
  }
  w.chart()->setTitle("Panel 4");
  w.axisX()->setTitleText("Distance (m)");
  Curves(w).front()->setMarkerSize(11);
  w.CopyBack();
  EXPECT_EQ(settings().GraphTitle, "Panel 4");
  EXPECT_EQ(settings().XAxisTitle[6], "Distance (m)");
  EXPECT_EQ(settings().SymbolSize, 11);
  EXPECT_EQ(settings().CurveLegend, 1);
  settings().CurveLegend = 0;
  w.ApplySettings();
  w.CopyBack();
  EXPECT_EQ(settings().CurveLegend, 0);
}

TEST_F(GraphWindowTest, ANewGraphReplacesTheLegends) {
  frmGraph w(DevelopmentGraphTwin());
  Draw(w, 0, 1);
  ASSERT_EQ(Curves(w).size(), 2);
  EXPECT_EQ(Curves(w)[0]->name(), "Development");
  EXPECT_EQ(Curves(w)[1]->name(), "Retreat");
  Draw(w, 8, 1);
  ASSERT_EQ(Curves(w).size(), 2);
  EXPECT_EQ(Curves(w)[0]->name(), "Vertical Stress");
  EXPECT_EQ(Curves(w)[1]->name(), "Single Seam Stress");
  EXPECT_TRUE(w.chart()->legend()->isVisible());
}

TEST_F(GraphWindowTest, PointReadOutWithinThreePixels) {
  frmGraph w(DevelopmentGraphTwin());
  w.resize(700, 500);
  w.show();
  Draw(w, 0, 1);
  QChart* chart = w.chart();
  QLineSeries* curve = Curves(w)[1];
  const auto viewPos = [&](QPointF value, QPointF offset) {
    const QPointF inChart = chart->mapToPosition(value, curve) + offset;
    return w.chartView()->mapFromScene(chart->mapToScene(inChart));
  };
  auto* lblX = w.findChild<QLabel*>("lblX");
  auto* lblSF = w.findChild<QLabel*>("lblSF");
  auto* lblCurve = w.findChild<QLabel*>("lblCurve");
  w.PointerAt(viewPos(curve->at(3), QPointF(2, 1)));
  EXPECT_EQ(lblX->text(), "400.00");
  EXPECT_EQ(lblSF->text(), "2.40");
  EXPECT_EQ(lblCurve->text(), "Retreat");
  EXPECT_EQ(w.chartView()->viewport()->cursor().shape(), Qt::CrossCursor);
  // Beyond 3 pixels: the arrow, and the read-out keeps the last point found.
  w.PointerAt(viewPos(curve->at(3), QPointF(0, 6)));
  EXPECT_EQ(lblX->text(), "400.00");
  EXPECT_EQ(w.chartView()->viewport()->cursor().shape(), Qt::ArrowCursor);
  // The frame hidden: the pointer still changes.
  w.findChild<QAction*>("GraphOptions_0")->trigger();
  EXPECT_FALSE(w.findChild<QWidget*>("fraPointID")->isVisible());
  w.PointerAt(viewPos(curve->at(1), QPointF(0, 0)));
  EXPECT_EQ(w.chartView()->viewport()->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(lblX->text(), "200.00");
}

// The read-out shows each curve's whole name, the longest ones too, in the window as it opens.
TEST_F(GraphWindowTest, PointReadOutShowsTheWholeCurveName) {
  const struct {
    int16_t kind;
    int analysis;
  } graphs[] = {{10, 1}, {5, 1}, {0, 0}};
  for (const auto& g : graphs) {
    SCOPED_TRACE(g.kind);
    frmGraph w(DevelopmentGraphTwin());
    w.show();
    Draw(w, g.kind, g.analysis);
    QApplication::processEvents();
    auto* lblCurve = w.findChild<QLabel*>("lblCurve");
    const QWidget* frame = w.findChild<QWidget*>("fraPointID");
    for (QLineSeries* curve : Curves(w)) {
      const QPointF inChart = w.chart()->mapToPosition(curve->at(2), curve);
      w.PointerAt(w.chartView()->mapFromScene(w.chart()->mapToScene(inChart)));
      const QString name = curve->name();
      EXPECT_EQ(lblCurve->text(), name);
      EXPECT_GE(lblCurve->width(), lblCurve->fontMetrics().horizontalAdvance(name))
          << name.toStdString();
      EXPECT_TRUE(frame->rect().contains(lblCurve->geometry())) << name.toStdString();
      EXPECT_TRUE(w.centralWidget()->rect().contains(frame->geometry()));
    }
  }
}

TEST_F(GraphWindowTest, WindowIsKeyboardOperableAndNeverSmallerThan4000Twips) {
  frmGraph w(DevelopmentGraphTwin());
  EXPECT_EQ(w.windowTitle(), "Graph");
  EXPECT_EQ(w.minimumSize(), QSize(266, 266));
  for (const char* name : {"GraphFile", "GraphEdit", "GraphOptions"}) {
    auto* menu = w.findChild<QMenu*>(name);
    ASSERT_NE(menu, nullptr) << name;
    EXPECT_TRUE(menu->title().contains('&')) << name;
  }
  EXPECT_EQ(w.findChild<QAction*>("GraphEdit_0")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  for (QWidget* child : w.findChildren<QWidget*>()) {
    if (!child->objectName().startsWith("lbl") && child->objectName() != "graph1" &&
        child->objectName() != "fraPointID")
      continue;
    EXPECT_FALSE(child->accessibleName().isEmpty()) << child->objectName().toStdString();
  }
}

TEST_F(GraphWindowTest, PrintsToPdfAndACancelLogsNothing) {
  History().DisplayHistoryWin = 1;
  frmGraph w(DevelopmentGraphTwin());
  Draw(w, 0, 1);
  test::ScriptedPrintDialogs dialogs;
  dialogs.queue({false});
  EXPECT_FALSE(w.PrintGraph());
  EXPECT_EQ(History().Text.find("Printing Graph"), std::string::npos);
  // Without a printer the graph goes where every print does: a new dated file in the data folder.
  Folders().UserDataPath = dir.path().string() + "/";
  ForgetChosenPrinter();
  ChosenPrinter().setOutputFormat(QPrinter::PdfFormat);
  MarkPrinterChosen();
  EXPECT_TRUE(w.PrintGraph());
  ForgetChosenPrinter();
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"print", "print"}));
  EXPECT_NE(History().Text.find("Printing Graph"), std::string::npos);
  const std::string told = port.last().prompt;
  ASSERT_EQ(told.rfind("Printed to file: " + dir.path().string() + "/TESK-RUV-Print-", 0), 0u)
      << told;
  QFile file(QString::fromStdString(told.substr(std::string("Printed to file: ").size())));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
  EXPECT_GT(file.size(), 1000);
}

// The printed page as a picture at 72 dots per inch (one pixel a point), by poppler's pdftoppm.
QImage PdfPage(const QString& pdf, const fs::path& dir) {
  const QString stem = QString::fromStdString((dir / "page").string());
  QProcess p;
  p.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, stem});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QImage(stem + ".png");
}

// The box of everything drawn that is not white.
QRect DrawnBox(const QImage& page) {
  QRect box;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 250) box |= QRect(x, y, 1, 1);
  return box;
}

// The chart is printed as the window shows it, across the printable width of the page (it was a
// stamp 4000 twips wide in the page's upper left corner).
TEST_F(GraphWindowTest, APrintedGraphFillsThePrintableWidth) {
  frmGraph w(DevelopmentGraphTwin());
  w.resize(900, 500);
  Draw(w, 5, 1);
  w.show();
  QApplication::processEvents();
  test::ScriptedPrintDialogs dialogs;
  Folders().UserDataPath = dir.path().string() + "/";
  ForgetChosenPrinter();
  ChosenPrinter().setOutputFormat(QPrinter::PdfFormat);
  ChosenPrinter().setPageSize(QPageSize(QPageSize::A4));
  const QRect printable = ChosenPrinter().pageRect(QPrinter::Point).toRect();
  MarkPrinterChosen();
  ASSERT_TRUE(w.PrintGraph());
  ForgetChosenPrinter();
  const QString pdf =
      QString::fromStdString(port.last().prompt.substr(std::string("Printed to file: ").size()));
  const QImage page = PdfPage(pdf, dir.path());
  ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) could not read " << pdf.toStdString();
  EXPECT_EQ(page.size(), QSize(595, 842));  // A4 in points
  const QRect drawn = DrawnBox(page);
  // Within the printable area, as wide as it but for the chart's own white margins of a few
  // points, and as tall as the chart's proportions make it, less those margins.
  EXPECT_TRUE(printable.adjusted(-1, -1, 1, 1).contains(drawn))
      << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
  EXPECT_GE(drawn.width(), printable.width() * 0.95)
      << drawn.width() << " of " << printable.width();
  const QSize shown = w.findChild<QChartView*>("graph1")->viewport()->size();
  const double height = printable.width() * double(shown.height()) / shown.width();
  EXPECT_LE(drawn.bottom(), printable.top() + height);
  EXPECT_GE(drawn.height(), height * 0.85);
}

// Cells of the first sheet of a workbook: reference -> text (strings resolved).
std::map<std::string, std::string> ReadSheet(const QString& path) {
  std::map<std::string, std::string> cells;
  const auto entry = [&](const char* name) {
    return QByteArray::fromStdString(test::ReadZipPart(path.toStdString(), name));
  };
  std::vector<std::string> strings;
  QXmlStreamReader shared(entry("xl/sharedStrings.xml"));
  while (!shared.atEnd()) {
    if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"t")
      strings.push_back(shared.readElementText().toStdString());
  }
  QXmlStreamReader sheet(entry("xl/worksheets/sheet1.xml"));
  std::string ref, type;
  while (!sheet.atEnd()) {
    if (sheet.readNext() != QXmlStreamReader::StartElement) continue;
    if (sheet.name() == u"c") {
      ref = sheet.attributes().value("r").toString().toStdString();
      type = sheet.attributes().value("t").toString().toStdString();
    } else if (sheet.name() == u"v") {
      const std::string v = sheet.readElementText().toStdString();
      cells[ref] = type == "s" ? strings.at(std::stoul(v)) : v;
    }
  }
  return cells;
}

std::vector<fs::path> Workbooks(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder)) found.push_back(e.path());
  return found;
}

TEST_F(GraphWindowTest, ExportWritesTheCurvesIntoAWorkbook) {
  struct Case {
    int16_t kind;
    std::vector<std::string> heads;  // row 1 from column A
    const char* told;
    bool opens;  // whether the desktop can open the workbook
  } cases[] = {
      {5,
       {"X-coord", "Development", "X-coord", "Development with Extra Support", "X-coord", "Retreat",
        "X-coord", "Retreat with Extra Support"},
       "Exported 4 Curves",
       true},
      {10, {"X-coord", "Multiple Seam Stress"}, "Exported 1 Curves", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    desktop.opened.clear();
    desktop.openSucceeds = c.opens;
    frmGraph w(DevelopmentGraphTwin());
    Draw(w, c.kind, 1);
    ASSERT_TRUE(w.ExportGraph());
    const std::vector<fs::path> files = Workbooks(dir.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.rfind("Graph-" + std::to_string(c.kind) + "-", 0), 0u) << name;
    EXPECT_EQ(files[0].extension(), ".xlsx");
    EXPECT_EQ(desktop.opened, std::vector<std::string>{files[0].string()});
    // The message names the workbook, as the file to open by hand when no program opened it.
    EXPECT_EQ(port.last().prompt, std::string(c.told) + "\r\n" +
                                      (c.opens ? "Workbook: " : "Open the file by hand: ") +
                                      files[0].string());
    const auto cells = ReadSheet(QString::fromStdString(files[0].string()));
    const char columns[] = "ABCDEFGHIJ";
    for (size_t i = 0; i < c.heads.size(); ++i)
      EXPECT_EQ(cells.at(std::string(1, columns[i]) + "1"), c.heads[i]);
    EXPECT_EQ(cells.count(std::string(1, columns[c.heads.size()]) + "1"), 0u);
    for (size_t curve = 0; curve < c.heads.size() / 2; ++curve) {
      for (int j = 1; j <= 6; ++j) {
        const std::string row = std::to_string(j + 1);
        EXPECT_EQ(cells.at(columns[2 * curve] + row), std::to_string(100 * j));
        // The single 1.1f as 1.1, without its binary noise.
        EXPECT_EQ(cells.at(columns[2 * curve + 1] + row),
                  QString::number(curve + 1 + j / 10.0).toStdString());
      }
    }
  }
}

// The export's two steps, as the window takes them: the library's workbook, then its numbers
// shortened.
void WriteShortestWorkbook(const fs::path& book, const std::vector<ExportCurve>& curves) {
  WriteGraphWorkbook(book, curves);
  ASSERT_TRUE(ShortenWorkbookNumbers(book));
}

// Every entry of a package that passes its checksum, in its order, with its inflated bytes.
test::ZipParts Entries(const fs::path& path) { return test::ReadZip(path.string()); }

// The single's shortest decimal, written as the library writes exponents ("1E-45").
std::string ShortestDecimal(float value) {
  char text[32];
  std::string out(text, std::to_chars(text, text + sizeof text, value).ptr);
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

// A graph's singles reach the workbook as the shortest decimals that read back as them, though
// the library prints 16 digits (9.2 would be "9.199999999999999").
TEST_F(GraphWindowTest, ExportedValuesAreTheShortestDecimalsOfTheSingles) {
  const struct {
    float value;
    const char* cell;
  } cases[] = {
      {0.1f, "0.1"},
      {2.1738448f, "2.1738448"},
      {1.1f, "1.1"},
      {-1.5f, "-1.5"},
      {0.0f, "0"},
      {123456.79f, "123456.79"},
      {16777216.0f, "16777216"},
      {3.4028235e38f, "3.4028235E+38"},
      {1e-7f, "1E-07"},
      {1.4e-45f, "1E-45"},
      {9.2f, "9.2"},
      {0.3f, "0.3"},
      {100.7f, "100.7"},
  };
  ExportCurve curve{"c", {}, {}};
  for (const auto& c : cases) {
    curve.x.push_back(c.value);
    curve.y.push_back(-c.value);
  }
  // And a sweep over singles of every size (random bit patterns, fixed seed), in a second curve.
  ExportCurve sweep{"sweep", {}, {}};
  std::mt19937 bits(44);
  while (sweep.x.size() < 1000) {
    const float value = std::bit_cast<float>(std::uint32_t(bits()));
    if (std::isfinite(value) && value != 0) sweep.x.push_back(value);
  }
  sweep.y = sweep.x;
  for (float& y : sweep.y) y = std::nextafter(y, 0.0f);
  const fs::path book = dir.path() / "values.xlsx";
  WriteShortestWorkbook(book, {curve, sweep});
  const auto cells = ReadSheet(QString::fromStdString(book.string()));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].cell);
    const std::string row = std::to_string(i + 2);
    ASSERT_EQ(cells.count("A" + row), 1u);
    EXPECT_EQ(cells.at("A" + row), cases[i].cell);
    EXPECT_EQ(float(std::stod(cells.at("A" + row))), cases[i].value);
    // Negated: the same digits, and no "-0".
    const std::string cell = cases[i].cell;
    EXPECT_EQ(cells.at("B" + row), cell == "0"      ? "0"
                                   : cell[0] == '-' ? cell.substr(1)
                                                    : "-" + cell);
  }
  for (size_t j = 0; j < sweep.x.size(); ++j) {
    const std::string row = std::to_string(j + 2);
    for (const auto& [column, value] : {std::pair{"C", sweep.x[j]}, std::pair{"D", sweep.y[j]}}) {
      ASSERT_EQ(cells.count(column + row), 1u);
      EXPECT_EQ(cells.at(column + row), ShortestDecimal(value)) << column << row;
      EXPECT_EQ(float(std::stod(cells.at(column + row))), value) << column << row;
    }
  }
}

// Only the numbers' texts change: every entry keeps its name, place and bytes, the worksheet all
// its other bytes. A file that is no workbook is left as it is.
TEST_F(GraphWindowTest, ShorteningTheNumbersKeepsEverythingElse) {
  const fs::path written = dir.path() / "written.xlsx";
  WriteGraphWorkbook(written, {ExportCurve{" Pillar  ", {9.2f, 100, 0.3f}, {1.1f, 2.2f, 9.2f}}});
  const fs::path book = dir.path() / "book.xlsx";
  fs::copy_file(written, book);
  ASSERT_TRUE(ShortenWorkbookNumbers(book));
  const auto before = Entries(written);
  const auto after = Entries(book);
  ASSERT_EQ(after.size(), before.size());
  ASSERT_GT(before.size(), 5u);
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].first);
    EXPECT_EQ(after[i].first, before[i].first);
    if (before[i].first != "xl/worksheets/sheet1.xml") {
      EXPECT_EQ(after[i].second, before[i].second);
      continue;
    }
    QByteArray expected = QByteArray::fromStdString(before[i].second);
    expected.replace("<v>9.199999999999999</v>", "<v>9.2</v>");  // the only long one
    EXPECT_NE(before[i].second.find("<v>9.199999999999999</v>"), std::string::npos);
    EXPECT_EQ(after[i].second, expected.toStdString());
  }
  EXPECT_EQ(Workbooks(dir.path()).size(), 2u);

  const fs::path notABook = dir.path() / "not.xlsx";
  std::ofstream(notABook) << "<v>9.199999999999999</v>";
  EXPECT_FALSE(ShortenWorkbookNumbers(notABook));
  std::ifstream kept(notABook);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "<v>9.199999999999999</v>");
  EXPECT_EQ(Workbooks(dir.path()).size(), 3u);  // no temporary file left behind
}

TEST_F(GraphWindowTest, ExportThatIsDeclinedOrFailsWritesNothing) {
  frmGraph w(DevelopmentGraphTwin());
  Draw(w, 0, 1);
  settings().AskOfficeInstall = 0;
  port.queue(IdNo);
  EXPECT_FALSE(w.ExportGraph());
  EXPECT_EQ(
      port.last().prompt,
      "This option will only work if Microsoft Excel is installed on this computer. Proceed?");
  EXPECT_TRUE(Workbooks(dir.path()).empty());

  settings().AskOfficeInstall = 1;
  const fs::path locked = dir.path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  Folders().UserTempPath = locked.string() + "/";
  const bool root = ::geteuid() == 0;
  if (root)
    Folders().UserTempPath = (dir.path() / "missing").string() + "/";  // root writes anywhere
  port.queue(IdCancel);
  EXPECT_FALSE(w.ExportGraph());
  EXPECT_NE(port.last().prompt.find("Error occurred"), std::string::npos) << port.last().prompt;
  for (const auto& box : port.boxes()) EXPECT_EQ(box.prompt.find("Exported"), std::string::npos);
  EXPECT_TRUE(Workbooks(locked).empty());
  EXPECT_TRUE(desktop.opened.empty());
  fs::permissions(locked, fs::perms::owner_all);
}

// A picture of each graph group in both windows, for a look.
TESK_SNAPSHOTS(GraphWindowTest) {
  const QString folder = test::PictureFolder();
  struct Shot {
    const GraphWindowTwin& twin;
    int16_t kind;
    int16_t style;
    int16_t grid;
    const char* name;
  } shots[] = {{DevelopmentGraphTwin(), 0, 3, 0, "dev-sf"},
               {DevelopmentGraphTwin(), 5, 3, 3, "dev-interburden"},
               {DevelopmentGraphTwin(), 8, 1, 1, "dev-profile"},
               {DevelopmentGraphTwin(), 10, 2, 2, "dev-ms-stress"},
               {LongwallGraphTwin(), 1, 2, 3, "lw-sf"},
               {LongwallGraphTwin(), 5, 3, 0, "lw-interburden"},
               {LongwallGraphTwin(), 7, 3, 1, "lw-profile"},
               {LongwallGraphTwin(), 11, 3, 0, "lw-ms-stress"}};
  for (const Shot& s : shots) {
    EnsureAxisTitles(s.kind);
    settings().GraphStyle = s.style;
    settings().GridStyle = s.grid;
    frmGraph w(s.twin);
    w.show();
    Draw(w, s.kind, s.twin.analysis);
    QApplication::processEvents();  // the chart lays itself out from the event loop
    w.grab().save(folder + "/graph-" + s.name + ".png");
  }
}

}  // namespace
}  // namespace tesk
