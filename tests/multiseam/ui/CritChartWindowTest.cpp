// The critical-interburden chart: what its picture shows (zones, star, labels in both unit
// systems), the window's two heights, and Save.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>

#include "multiseam/CritChart.h"
#include "multiseam/ui/CritChartPainter.h"
#include "multiseam/ui/frmPlotCrit.h"
#include "services/DataFolders.h"
#include "services/ui/QtPrinting.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

CritChartData English() {
  CritChartData d;
  d.Develop = {100, 60};
  d.Retreat = {90, 70};
  d.HasRetreat = true;
  d.Interburden = 80;
  return d;
}

QImage Render(const CritChartData& d) {
  QImage image(kCritSurfaceWidth, kCritSurfaceHeight, QImage::Format_RGB32);
  QPainter p(&image);
  PaintCritChart(p, d);
  return image;
}

// Some pixel of the area is drawn in a dark colour (lettering).
bool HasInk(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 100) return true;
  return false;
}

TEST(CritChart, PicturesZonesStarsAndLabels) {
  const QImage image = Render(English());
  struct Pixel {
    int x, y;
    QColor color;
  };
  const Pixel pixels[] = {
      {125, 60, QColor(0, 255, 0)},
      {425, 60, QColor(255, 0, 0)},
      {300, 95, QColor(255, 255, 0)},
      {50, 50, QColor(Qt::black)},
      {125, 190, QColor(0, 255, 0)},
      {600, 150, QColor(Qt::white)},
      // Stars: v = 80 sits at 225 px on both scales (100/60 and 90/70).
      {275, 75, QColor(Qt::black)},
      {275, 205, QColor(Qt::black)},
      {272, 75, QColor(Qt::black)},
      // Between two tips of the star the bar shows.
      {275, 69, QColor(255, 255, 0)},
      {268, 75, QColor(255, 255, 0)},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(QColor(image.pixel(p.x, p.y)), p.color) << p.x << "," << p.y;
  // The boundary lines run from 10 above to 10 below the bar in blue.
  bool blue = false;
  for (int y = 40; y < 50; ++y)
    for (int x = 198; x <= 202; ++x) blue = blue || QColor(image.pixel(x, y)) == QColor(0, 0, 255);
  EXPECT_TRUE(blue);
  for (const QRect& text : {QRect(30, 25, 100, 14), QRect(200, 25, 40, 14), QRect(350, 25, 40, 14),
                            QRect(510, 70, 60, 14), QRect(510, 200, 60, 14)})
    EXPECT_TRUE(HasInk(image, text)) << text.x() << "," << text.y();
}

TEST(CritChart, LabelsInTheProjectsUnit) {
  CritChartData d = English();
  EXPECT_EQ(CritBoundaryLabels(d, false), (std::array<QString, 2>{"100 (ft)", "60 (ft)"}));
  EXPECT_EQ(CritBoundaryLabels(d, true), (std::array<QString, 2>{"90 (ft)", "70 (ft)"}));
  d.Metric = true;
  d.LengthLabel = " (m)";
  EXPECT_EQ(CritBoundaryLabels(d, false), (std::array<QString, 2>{"30.5 (m)", "18.3 (m)"}));
  // The interburden stays in metres: 24.384 m is 80 ft, the same place as in the English chart.
  d.Interburden = 24.384f;
  const QImage image = Render(d);
  EXPECT_EQ(QColor(image.pixel(275, 75)), QColor(Qt::black));
}

// An interburden far below the critical ones puts the star at the bars' right end; the stage
// names stay beside it, a white gap between.
TEST(CritChart, StageNameStaysClearOfTheStarAtTheBarsEnd) {
  CritChartData d = English();
  d.Interburden = 1;
  const QImage image = Render(d);
  const int starRight = kCritBarLeft + 3 * kCritZoneWidth + kStarHalfWidth;
  for (int top : {kCritDevelopTop, kCritRetreatTop}) {
    EXPECT_TRUE(HasInk(image, QRect(starRight - 2, top + 15, 3, 21))) << top;  // the star's tips
    EXPECT_FALSE(HasInk(image, QRect(starRight + 1, top + 10, 4, 30))) << top;
    EXPECT_TRUE(HasInk(image, QRect(starRight + 5, top + 20, 80, 16))) << top;
  }
}

TEST(CritChart, WithoutRetreatOnlyTheDevelopmentBar) {
  CritChartData d = English();
  d.HasRetreat = false;
  const QImage image = Render(d);
  EXPECT_EQ(QColor(image.pixel(125, 190)), QColor(Qt::white));
  EXPECT_FALSE(HasInk(image, QRect(0, 150, kCritSurfaceWidth, 100)));
}

class CritChartWindow : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = Folders().UserDataPath;
    Folders().UserDataPath = dir.path().string() + "/";
  }
  void TearDown() override { Folders().UserDataPath = saved_; }
  test::TempDir dir;
  test::ScriptedMessagePort port;
  std::string saved_;
};

TEST_F(CritChartWindow, HeightFollowsTheRetreatResults) {
  CritChartData d = English();
  frmPlotCrit tall(d, nullptr);
  EXPECT_EQ(tall.windowTitle(), "Plot of Critical Interburden");
  EXPECT_EQ(tall.size(), QSize((9885 - 90) / 15, (5085 - 405) / 15));
  d.HasRetreat = false;
  frmPlotCrit shortWindow(d, nullptr);
  EXPECT_EQ(shortWindow.size(), QSize((9885 - 90) / 15, (3085 - 405) / 15));
  if (const QString snap = test::PictureFolder(); !snap.isEmpty()) {
    tall.grab().save(snap + "/frmPlotCrit-retreat.png");
    shortWindow.grab().save(snap + "/frmPlotCrit-develop.png");
  }
}

TEST_F(CritChartWindow, SaveWritesTheClientPictureAndReplacesTheFile) {
  frmPlotCrit w(English(), nullptr);
  const std::filesystem::path file = dir.path() / "plot.bmp";
  std::filesystem::create_directories(file.parent_path());
  { std::ofstream(file) << "old"; }
  ASSERT_TRUE(w.mnuSave_Click());
  EXPECT_EQ(port.last().prompt, "File saved to " + file.string());
  const QImage back(QString::fromStdString(file.string()), "BMP");
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), w.centralWidget()->size());
  // The chart at its place: the star of the development bar.
  EXPECT_EQ(QColor(back.pixel(w.picMain->x() + 275, w.picMain->y() + 75)), QColor(Qt::black));
}

TEST_F(CritChartWindow, FailedSaveIsToldAndNeverReportedAsSaved) {
  Folders().UserDataPath = (dir.path() / "missing" / "folder").string() + "/";
  frmPlotCrit w(English(), nullptr);
  EXPECT_FALSE(w.mnuSave_Click());
  ASSERT_FALSE(port.boxes().empty());
  for (const auto& box : port.boxes())
    EXPECT_EQ(box.prompt.find("File saved to"), std::string::npos);
}

TEST_F(CritChartWindow, PrintPutsThePictureOnAPage) {
  const std::filesystem::path pdf = dir.path() / "chart.pdf";
  InstallQtPrinting(QString::fromStdString(pdf.string()));
  frmPlotCrit w(English(), nullptr);
  EXPECT_TRUE(w.mnuPrint_Click());
  InstallQtPrinting();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  EXPECT_TRUE(port.boxes().empty());
}

}  // namespace
}  // namespace tesk
