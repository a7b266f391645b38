// The plan painted on an image and the plan windows driven offscreen over a real run.
#include "plots/PlanSteps.h"
#include "plots/PlotSelection.h"
#include "plots/ui/PaintPlan.h"
#include "plots/ui/frmPicture.h"
#include "plots/ui/frmPictureFixed.h"
#include "services/NumberText.h"
#include "support/ProjectRuns.h"
#include "support/qt/PaintRecorder.h"
#include "services/ui/QtPrinting.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/Snapshots.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace tesk {
namespace {

void Settle() {
  // Twice: a redraw queued by a resize queues the resize of a window that grows.
  QApplication::processEvents();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Dark(const QImage& image, QPointF p) {
  // The outline's pixel, or one beside it (a line lands on either side of a fraction).
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const QPoint q(static_cast<int>(std::floor(p.x())) + dx,
                     static_cast<int>(std::floor(p.y())) + dy);
      if (image.rect().contains(q) && qGray(image.pixel(q)) < 100) return true;
    }
  return false;
}

std::string ExampleFile(const char* name) {
  return std::filesystem::path(TESK_TEST_DATA)
      .parent_path()
      .parent_path()
      .parent_path()
      .append("examples")
      .append(name)
      .string();
}

class PlanWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetRunState(); }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &opener) w->close();
    Settle();
    test::ResetRunState();
  }
  // "View Plots" of the well-pad example after its run, "View Plan" of the five-stage gate from
  // its form: the crowded plans. nullptr when the example cannot be run.
  frmPictureFixed* OpenPadPillarsPlots() {
    if (!test::OpenProjectFile(ExampleFile("1D/Pad-Pillars.tes")) ||
        !test::RunSingleSeam(test::CopyRunRecords(), true))
      return nullptr;
    PlotSelection().PlotCaller = 3;
    PlotSelection().PlotFromInputForm = 255;
    frmPictureFixed* w = NewPictureVORNA();
    w->showFrom(&opener);
    Settle();
    return w;
  }
  frmPicture* OpenGateViewPlan() {
    if (!test::OpenProjectFile(ExampleFile("1C/Gate-Five-Stages.tes")) ||
        !test::RunSingleSeam(test::CopyRunRecords(), true))
      return nullptr;
    PlotSelection().ActiveInputForm = "frmFENU";
    PlotSelection().PlotCaller = 2;
    PlotSelection().PlotFromInputForm = 0;
    auto* w = new frmPicture;
    w->showFrom(&opener);
    Settle();
    return w;
  }
  test::ScriptedMessagePort messages;
  QWidget opener;
};

TEST_F(PlanWindowsTest, PaintedPlansShowTheirOutlinesAtThePreparedCorners) {
  for (const char* file : {"dev_retreat_two_gobs.tkr", "longwall_three_stages.tkr"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(test::OpenAndRun(file));
    const PlanAnalysis a =
        Project().TeskFormData.Method == 0 ? PlanAnalysis::Vorna : PlanAnalysis::Fenu;
    ASSERT_TRUE(PreparePlanOf(a, true));
    const PlanPicture picture = DrawPreparedPlan(a, PlanWindowKind::FixedScale);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const PlanView view = WholePlanView(picture.TotalWidth, picture.TotalHeight);
    const QRectF target(0, 0, 400, 400);
    PaintPlan(painter, picture, view, 8, target);
    painter.end();
    const PlanCoords& c = Plan().Coords;
    const PlanMapping map = MapView(view, LayoutPlan(picture, 8, target, &image).Plan);
    auto at = [&](float x, float y) { return map.toDevice(x, y); };
    const int rows = (a == PlanAnalysis::Vorna ? Project().VornaInput.NumberEntries
                                               : Project().FenuInput.NumberEntries) -
                     1;
    ASSERT_GE(rows, 1);
    for (int i = 1; i <= rows; ++i) {
      ASSERT_EQ(c.PillarShown(i, 2), 1);
      EXPECT_TRUE(Dark(image, at(c.PillarX1(i, 2), c.PillarY1(i, 2)))) << "row " << i;
      EXPECT_TRUE(Dark(image, at(c.PillarX3(i, 2), c.PillarY3(i, 2)))) << "row " << i;
      // The middle of a pillar stays white: outlines only.
      const QPointF mid =
          at((c.PillarX1(i, 2) + c.PillarX3(i, 2)) / 2, (c.PillarY1(i, 2) + c.PillarY3(i, 2)) / 2);
      EXPECT_EQ(qGray(image.pixel(mid.toPoint())), 255) << "row " << i;
    }
    if (c.RegionShown(1) == 1) {
      EXPECT_TRUE(Dark(image, at(c.RegionX1(1), c.RegionY1(1) + 1)));
    }
  }
}

TEST_F(PlanWindowsTest, ZeroExtentShowsTheMessageAndDrawsNothing) {
  Project().VornaInput.NumberEntries = 1;  // no pillar row at all
  PlotSelection().PlotCaller = 3;
  QPointer<frmPictureFixed> w = NewPictureVORNA();
  w->showFrom(&opener);
  Settle();
  ASSERT_FALSE(messages.boxes().empty());
  EXPECT_EQ(messages.last().prompt, "Invalid Pillar Dimensions");
  EXPECT_TRUE(w->picture().Lines.empty());
  EXPECT_TRUE(w->image().isNull());
}

TEST_F(PlanWindowsTest, FixedScaleWindowLabelsAndResize) {
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  PlotSelection().PlotCaller = 4;  // another window's number: no label choice here
  {
    QPointer<frmPictureFixed> w = NewPictureVORNA();
    w->showFrom(&opener);
    Settle();
    for (QAction* item : w->settingsItems()) EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(w->picture().Lines.empty());
    w->close();
    Settle();
    EXPECT_TRUE(opener.isEnabled());
  }
  PlotSelection().PlotCaller = 3;
  PlotSelection().PlotFromInputForm = 255;
  QPointer<frmPictureFixed> w = NewPictureVORNA();
  w->showFrom(&opener);
  Settle();
  EXPECT_FALSE(opener.isEnabled());
  w->chooseLabels(2);
  EXPECT_TRUE(w->settingsItems()[2]->isChecked());
  EXPECT_FALSE(w->settingsItems()[0]->isChecked());
  w->resize(w->width() + 60, w->height());
  Settle();
  EXPECT_EQ(PlotSelection().PlotType, 3);
  const auto texts = w->picture().Texts;
  auto has = [&](const std::string& s) {
    return std::any_of(texts.begin(), texts.end(), [&](const PlanText& t) { return t.Text == s; });
  };
  EXPECT_EQ(w->picture().Caption,
            "TESK: Pillar Load Bearing Capacity (tons).  Entries shown from left to right.");
  EXPECT_TRUE(has(Format(Models().shared.PillarCapacity(1), "#0")));
  // Outer height 510 twips (34 px) more than the width, the larger side winning.
  EXPECT_EQ(w->frameGeometry().height(), w->frameGeometry().width() + 34);

  w->showMaximized();
  Settle();
  EXPECT_FALSE(w->isMaximized());
  const int screenHeight = w->screen()->availableGeometry().height();
  EXPECT_NEAR(w->frameGeometry().height(), 0.9 * screenHeight, 1.5);
  EXPECT_EQ(w->frameGeometry().height(), w->frameGeometry().width() + 34);

  QApplication::clipboard()->clear();
  w->copyPlan();
  EXPECT_EQ(QApplication::clipboard()->image().size(), w->image().size());

  test::TempDir dir;
  const QString pdf = QString::fromStdString((dir.path() / "plan.pdf").string());
  InstallQtPrinting(pdf);
  w->printPlan();
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  if (!test::PictureFolder().isEmpty())
    QFile::copy(pdf, test::PictureFolder() + "/frmPictureVORNA-printed.pdf");
  EXPECT_TRUE(messages.boxes().empty());
}

// Esc as the user types it (to the open menu, else to the focused widget, shortcuts first).
void PressEscape() {
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
  Settle();
}

// Esc closes "View Plots" at once, and still after a menu of its bar was opened and closed: Esc
// first closes the menu, then leaves the menu bar, then closes the window; also where the menu
// bar kept the focus (a window first activated through its menu bar).
TEST_F(PlanWindowsTest, EscClosesTheFixedScaleWindowAlsoAfterItsMenus) {
  ASSERT_TRUE(test::OpenAndRun("longwall_three_stages.tkr"));
  PlotSelection().PlotCaller = 4;
  struct Case {
    const char* menu;
    bool barKeepsFocus;
  };
  for (const Case& c :
       {Case{"", false}, Case{"mnuFile", false}, Case{"mnuSettings", false}, Case{"", true}}) {
    SCOPED_TRACE(std::string(c.menu) + (c.barKeepsFocus ? " bar focused" : ""));
    QPointer<frmPictureFixed> w = NewPictureFENU();
    w->showFrom(&opener);
    w->activateWindow();
    Settle();
    if (*c.menu) {
      w->menuBar()->setActiveAction(w->findChild<QMenu*>(c.menu)->menuAction());
      Settle();
      ASSERT_NE(QApplication::activePopupWidget(), nullptr);
      PressEscape();
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
      PressEscape();
      ASSERT_FALSE(w.isNull());
    }
    if (c.barKeepsFocus) w->menuBar()->setFocus();
    PressEscape();
    EXPECT_TRUE(w.isNull()) << "still open";
    EXPECT_TRUE(opener.isEnabled());
  }
}

TEST_F(PlanWindowsTest, ZoomableWindowZoomsAndLetters) {
  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  PlotSelection().ActiveInputForm = "frmVORNA";
  PlotSelection().PlotCaller = 1;
  QPointer<frmPicture> w = new frmPicture;
  w->showFrom(&opener);
  Settle();
  EXPECT_EQ(w->windowTitle(), "View Plan");
  for (QAction* item : w->settingsItems()) EXPECT_FALSE(item->isEnabled());
  // The whole plan, centred, widened alike both ways only as far as its texts need.
  const PlanView whole = w->view();
  const PlanView plan = WholePlanView(w->picture().TotalWidth, w->picture().TotalHeight);
  EXPECT_NEAR(whole.Left + whole.Width / 2, plan.Width / 2, 1e-2);
  EXPECT_NEAR(whole.Top + whole.Height / 2, plan.Top / 2, 1e-2);
  EXPECT_NEAR(whole.Width / plan.Width, whole.Height / plan.Height, 1e-4);
  EXPECT_GE(whole.Width, plan.Width);
  EXPECT_EQ(w->zoomOutAction()->text(), "Zoom Out (Ctlr - O)");
  EXPECT_EQ(w->zoomOutAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));

  w->zoomInAction()->trigger();
  EXPECT_NEAR(w->view().Width, whole.Width / 1.5f, 1e-2);
  w->zoomOutAction()->trigger();
  EXPECT_NEAR(w->view().Left, whole.Left, 1e-2);
  EXPECT_NEAR(w->view().Width, whole.Width, 1e-2);
  // From the keyboard: Ctrl+O, which the caption names, zooms out as Ctrl+N does; Ctrl+I zooms in.
  QApplication::setActiveWindow(w);
  Settle();
  const struct {
    Qt::Key key;
    float factor;
  } keys[] = {{Qt::Key_O, 1.5f}, {Qt::Key_I, 1 / 1.5f}, {Qt::Key_N, 1.5f}, {Qt::Key_I, 1 / 1.5f}};
  for (const auto& k : keys) {
    const float before = w->view().Width;
    QTest::keyClick(w.data(), k.key, Qt::ControlModifier);
    EXPECT_NEAR(w->view().Width, before * k.factor, 1e-3 * before) << k.key;
  }
  EXPECT_NEAR(w->view().Width, whole.Width, 1e-2);

  // A box dragged from lower right to upper left over the canvas.
  QWidget* canvas = reinterpret_cast<QWidget*>(w->canvas());
  const QPointF from(300, 250), to(100, 50);
  const QPointF a = w->planPointAt(from), b = w->planPointAt(to);
  auto send = [&](QEvent::Type type, QPointF pos) {
    QMouseEvent e(type, pos, canvas->mapToGlobal(pos), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(canvas, &e);
  };
  send(QEvent::MouseButtonPress, from);
  send(QEvent::MouseMove, to);
  send(QEvent::MouseButtonRelease, to);
  EXPECT_NEAR(w->view().Left, b.x(), 1e-2);
  EXPECT_NEAR(w->view().Top, b.y(), 1e-2);
  EXPECT_NEAR(w->view().Width, std::max(a.x() - b.x(), b.y() - a.y()), 1e-2);
  EXPECT_EQ(w->view().Height, -w->view().Width);
  const PlanView zoomed = w->view();
  send(QEvent::MouseButtonPress, from);
  send(QEvent::MouseButtonRelease, from);  // a click without a drag
  EXPECT_EQ(w->view(), zoomed);

  // The whole plan again, fitted to the canvas as it is now.
  w->zoomAllAction()->trigger();
  EXPECT_NEAR(w->view().Left + w->view().Width / 2, plan.Width / 2, 1e-2);
  EXPECT_NEAR(w->view().Width, whole.Width, 0.01 * whole.Width);

  for (int k = 0; k < 10; ++k) w->IncreaseFontSize();
  EXPECT_EQ(w->fontPointSize(), 12);
  for (int k = 0; k < 20; ++k) w->DecreaseFontSize();
  EXPECT_EQ(w->fontPointSize(), 1);

  w->close();
  Settle();
  EXPECT_TRUE(opener.isEnabled());
}

// The drawing "View Plan" shows, measured: pixels a plan unit across and up the window, from the
// lines its view puts on a device of the drawing's size, each of which the drawing shows.
struct DrawnScale {
  double across = 0, up = 0;
};

DrawnScale MeasureDrawing(const frmPicture& w) {
  const QImage& image = w.image();
  const QSize drawn = image.deviceIndependentSize().toSize();
  EXPECT_EQ(drawn, w.canvas()->size()) << "drawn for another canvas";
  test::PaintRecorder device(drawn);
  QPainter painter(&device);
  PaintPlan(painter, w.picture(), w.view(), w.fontPointSize(),
            QRectF(QPointF(0, 0), QSizeF(drawn)));
  painter.end();
  const std::vector<PlanLine>& plan = w.picture().Lines;
  EXPECT_EQ(device.lines().size(), plan.size());
  std::vector<double> across, up;
  const double ratio = image.devicePixelRatio();
  for (size_t k = 0; k < plan.size() && k < device.lines().size(); ++k) {
    const QLineF& d = device.lines()[k];
    const PlanLine& l = plan[k];
    if (std::fabs(l.X2 - l.X1) > 5) across.push_back((d.x2() - d.x1()) / (l.X2 - l.X1));
    if (std::fabs(l.Y2 - l.Y1) > 5) up.push_back(-(d.y2() - d.y1()) / (l.Y2 - l.Y1));
    const QPointF mid = d.center() * ratio;
    if (QRectF(image.rect()).contains(mid)) {
      EXPECT_TRUE(Dark(image, mid)) << "line " << k << " not in the window's image";
    }
  }
  EXPECT_FALSE(across.empty());
  EXPECT_FALSE(up.empty());
  const auto [a0, a1] = std::minmax_element(across.begin(), across.end());
  const auto [u0, u1] = std::minmax_element(up.begin(), up.end());
  // Lines land on whole pixels: a pixel over a short line.
  EXPECT_NEAR(*a0, *a1, 0.01 * *a1);
  EXPECT_NEAR(*u0, *u1, 0.01 * *u1);
  return {(*a0 + *a1) / 2, (*u0 + *u1) / 2};
}

// "View Plan" of the Retreat example: one scale both ways, drawn for the canvas the window has;
// Zoom In then Zoom Out, and Zoom All, give back the opening picture; a resize draws again.
TEST_F(PlanWindowsTest, ViewPlanDrawsAtOneScaleForItsCanvas) {
  ASSERT_TRUE(test::OpenProjectFile(ExampleFile("2/Retreat-Two-Side-Gobs.tes")));
  ASSERT_TRUE(test::RunSingleSeam(test::CopyRunRecords(), true));
  PlotSelection().ActiveInputForm = "frmVORNA";
  PlotSelection().PlotCaller = 1;
  QPointer<frmPicture> w = new frmPicture;
  w->showFrom(&opener);
  Settle();
  const DrawnScale opening = MeasureDrawing(*w);
  EXPECT_NEAR(opening.up, opening.across, 1e-3 * opening.across)
      << "px a ft across " << opening.across << ", up " << opening.up;
  const QImage first = w->image();

  w->zoomInAction()->trigger();
  const DrawnScale zoomed = MeasureDrawing(*w);
  EXPECT_NEAR(zoomed.across, 1.5 * opening.across, 1e-3 * opening.across);
  w->zoomOutAction()->trigger();
  EXPECT_TRUE(w->image() == first) << "Zoom In then Zoom Out is not the opening picture";
  w->zoomAllAction()->trigger();
  EXPECT_TRUE(w->image() == first) << "Zoom All is not the opening picture";

  const QSize size = w->size();
  w->resize(size.width() + 150, size.height() + 150);
  Settle();
  const DrawnScale grown = MeasureDrawing(*w);
  EXPECT_NEAR(grown.up, grown.across, 1e-3 * grown.across);
  EXPECT_GT(grown.across, opening.across * 1.2);
  // Zoomed in, the window back at its size, zoomed out: the opening picture.
  w->ZoomIn();
  w->resize(size);
  Settle();
  MeasureDrawing(*w);
  w->ZoomOut();
  EXPECT_TRUE(w->image() == first) << "the whole plan is not fitted to the canvas again";
  w->close();
  Settle();
}

// What a plan window's painting draws of its texts at its view, recorded on a device of its
// canvas's size: each line of text whole, in canvas pixels, also where the window cuts it off.
struct ShownTexts {
  QRectF canvas, plan;
  std::vector<test::DrawnText> caption;  // the caption's lines
  std::vector<test::DrawnText> texts;    // the plan's texts
  std::vector<std::string> leftOut;
  int labelsLeftOut = 0;  // pillar labels among them
};

QString WithoutBlanks(QString text) { return text.remove(QRegularExpression("\\s")); }

ShownTexts TextsShown(const PlanWindow& w) {
  const QImage& image = w.image();
  ShownTexts s;
  s.canvas = QRectF(QPointF(0, 0), image.deviceIndependentSize());
  s.plan = LayoutPlan(w.picture(), w.fontPointSize(), s.canvas, &image).Plan;
  test::PaintRecorder device(s.canvas.size().toSize());
  QPainter painter(&device);
  PaintPlan(painter, w.picture(), w.view(), w.fontPointSize(), s.canvas);
  painter.end();
  const std::vector<test::DrawnText>& drawn = device.texts();
  // The caption comes first, a line at a time, broken at blanks or inside a word.
  const QString caption = WithoutBlanks(QString::fromStdString(w.picture().Caption));
  QString read;
  size_t k = 0;
  while (k < drawn.size() && read.size() < caption.size() &&
         caption.startsWith(read + WithoutBlanks(drawn[k].text))) {
    read += WithoutBlanks(drawn[k].text);
    s.caption.push_back(drawn[k++]);
  }
  EXPECT_EQ(read.toStdString(), caption.toStdString()) << "the caption is not drawn whole";
  // Then the plan's texts in the picture's order, those left out at this view skipped.
  for (const PlanText& t : w.picture().Texts) {
    if (k < drawn.size() && drawn[k].text.toStdString() == t.Text) {
      s.texts.push_back(drawn[k++]);
      continue;
    }
    s.leftOut.push_back(t.Text);
    s.labelsLeftOut += t.DimensionLine < 0;
  }
  EXPECT_EQ(k, drawn.size()) << "texts drawn that the picture does not hold";
  return s;
}

std::string Where(const test::DrawnText& t) {
  std::ostringstream out;
  out << '"' << t.text.toStdString() << "\" at " << t.box.left() << ", " << t.box.top() << " to "
      << t.box.right() << ", " << t.box.bottom();
  return out.str();
}

// No text drawn over another, the caption whole in the window above the plan.
void ExpectReadable(const ShownTexts& s) {
  EXPECT_FALSE(s.caption.empty());
  for (const test::DrawnText& line : s.caption) {
    EXPECT_TRUE(s.canvas.contains(line.box)) << "caption line " << Where(line);
    EXPECT_LE(line.box.bottom(), s.plan.top()) << "caption line " << Where(line);
  }
  for (size_t i = 0; i < s.texts.size(); ++i)
    for (size_t k = i + 1; k < s.texts.size(); ++k)
      EXPECT_FALSE(s.texts[i].box.intersects(s.texts[k].box))
          << Where(s.texts[i]) << " over " << Where(s.texts[k]);
}

// Every text drawn lies whole in the plan's part of the window (a whole-plan view).
void ExpectAllInView(const ShownTexts& s) {
  for (const test::DrawnText& t : s.texts) EXPECT_TRUE(s.plan.contains(t.box)) << Where(t);
}

// Every text of a whole-plan view lies whole inside the plan's part of the window, also the
// crosscut-spacing numbers stacked at the left edge of a wide development plan, in both plan
// windows; the caption is whole above it, at every font size of "View Plan".
TEST_F(PlanWindowsTest, WholePlanViewsShowEveryTextWhole) {
  struct Case {
    const char* file;
    int entries;  // 0: as the file has them
  };
  for (const Case& c :
       {Case{"dev_retreat_two_gobs.tkr", 10}, Case{"longwall_three_stages.tkr", 0}}) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(test::OpenProjectFile(test::AnalysisDataFile(c.file)));
    const bool fenu = Project().TeskFormData.Method != 0;
    if (c.entries > 0) {
      Project().VornaFormData.NumberEntries = static_cast<int16_t>(c.entries);
      for (int k = 1; k < c.entries; ++k) Project().VornaFormData.EntryCenters(k) = 80;
    }
    ASSERT_TRUE(test::RunSingleSeam(test::CopyRunRecords(), true));
    PlotSelection().ActiveInputForm = fenu ? "frmFENU" : "frmVORNA";
    PlotSelection().PlotCaller = fenu ? 4 : 3;
    PlotSelection().PlotFromInputForm = 1;
    auto* zoomable = new frmPicture;
    for (PlanWindow* w : {static_cast<PlanWindow*>(zoomable),
                          static_cast<PlanWindow*>(fenu ? NewPictureFENU() : NewPictureVORNA())}) {
      SCOPED_TRACE(w->objectName().toStdString());
      w->showFrom(&opener);
      Settle();
      ASSERT_FALSE(w->picture().Texts.empty());
      for (int font = 0; font < (w == zoomable ? 5 : 1); ++font) {
        if (font > 0) {
          zoomable->IncreaseFontSize();
          zoomable->ZoomAll();
        }
        SCOPED_TRACE(w->fontPointSize());
        const ShownTexts s = TextsShown(*w);
        ExpectReadable(s);
        ExpectAllInView(s);
      }
      w->close();
      Settle();
    }
  }
}

// The crowded plans of the examples: "View Plots" of the well-pad pillars at its opening size
// with each label choice, and "View Plan" of the five-stage gate at every zoom step from well out
// to well in: no text over another, the caption whole in the window. What is left out for want of
// room comes back zoomed in.
TEST_F(PlanWindowsTest, CrowdedPlansDrawNoTextOverAnother) {
  QPointer<frmPictureFixed> fixed = OpenPadPillarsPlots();
  ASSERT_FALSE(fixed.isNull());
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    fixed->chooseLabels(k);
    const ShownTexts s = TextsShown(*fixed);
    ExpectReadable(s);
    ExpectAllInView(s);
    // Every row's label is shown: labels go first, on up past one in their way.
    EXPECT_EQ(s.labelsLeftOut, 0);
  }
  fixed->close();
  Settle();

  QPointer<frmPicture> w = OpenGateViewPlan();
  ASSERT_FALSE(w.isNull());
  const ShownTexts whole = TextsShown(*w);
  EXPECT_FALSE(whole.leftOut.empty()) << "the whole plan is not crowded";
  ExpectAllInView(whole);
  for (int k = 0; k < 3; ++k) w->ZoomOut();
  for (int step = -3; step <= 6; ++step) {
    SCOPED_TRACE(step);
    const ShownTexts s = TextsShown(*w);
    ExpectReadable(s);
    if (step == 6) {
      EXPECT_TRUE(s.leftOut.empty()) << s.leftOut.size() << " left out";
    }
    w->ZoomIn();
  }
  w->close();
  Settle();
}

// Pictures of the plan windows, for a look.
TESK_SNAPSHOTS(PlanWindowsTest) {
  const QString dir = test::PictureFolder();
  frmPictureFixed* pad = OpenPadPillarsPlots();
  ASSERT_NE(pad, nullptr);
  pad->grab().save(dir + "/frmPictureVORNA-Pad-Pillars.png");
  pad->close();
  Settle();
  frmPicture* gate = OpenGateViewPlan();
  ASSERT_NE(gate, nullptr);
  gate->grab().save(dir + "/frmPicture-Gate-Five-Stages-whole.png");
  for (int k = 1; k <= 3; ++k) {
    gate->ZoomIn();
    gate->grab().save(dir + QString("/frmPicture-Gate-Five-Stages-in%1.png").arg(k));
  }
  gate->ZoomAll();
  for (int k = 1; k <= 2; ++k) {
    gate->ZoomOut();
    gate->grab().save(dir + QString("/frmPicture-Gate-Five-Stages-out%1.png").arg(k));
  }
  gate->close();
  Settle();

  ASSERT_TRUE(test::OpenAndRun("dev_retreat_two_gobs.tkr"));
  PlotSelection().ActiveInputForm = "frmVORNA";
  PlotSelection().PlotCaller = 1;
  auto* zoomable = new frmPicture;
  zoomable->showFrom(&opener);
  Settle();
  zoomable->grab().save(dir + "/frmPicture-whole.png");
  zoomable->ZoomIn();
  zoomable->ZoomIn();
  zoomable->grab().save(dir + "/frmPicture-zoomed.png");
  zoomable->close();
  Settle();

  PlotSelection().PlotCaller = 3;
  PlotSelection().PlotFromInputForm = 255;
  auto* fixed = NewPictureVORNA();
  fixed->showFrom(&opener);
  Settle();
  const char* names[] = {"dimensions", "strength", "capacity"};
  for (int k = 0; k < 3; ++k) {
    fixed->chooseLabels(k);
    fixed->grab().save(dir + QString("/frmPictureVORNA-%1.png").arg(names[k]));
  }
  fixed->close();
  Settle();

  ASSERT_TRUE(test::OpenAndRun("longwall_three_stages.tkr"));
  PlotSelection().PlotCaller = 4;
  PlotSelection().PlotFromInputForm = 1;
  auto* fenu = NewPictureFENU();
  fenu->showFrom(&opener);
  Settle();
  fenu->grab().save(dir + "/frmPictureFENU.png");
}

}  // namespace
}  // namespace tesk
