#pragma once
// "Plot of Critical Interburden": the chart of the last multiple-seam run, drawn once when the
// window opens. It copies its picture, saves it as "plot.bmp" in the data folder and prints it.
#include <QImage>
#include <QMainWindow>

#include "multiseam/ui/CritChartPainter.h"

class QAction;

namespace tesk {

// The chart's drawing surface: keeps the picture drawn at load and shows it.
class CritChartSurface : public QWidget {
  Q_OBJECT
 public:
  explicit CritChartSurface(QWidget* parent = nullptr);
  void Paint_Develop(const CritChartData& data);
  void Paint_Retreat(const CritChartData& data);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage picture_;
};

class frmPlotCrit : public QMainWindow {
  Q_OBJECT
 public:
  // Draws the chart of `data` (by default the last run's) and sizes the window: 3085 twips tall
  // without retreat results, 5085 with them.
  explicit frmPlotCrit(QWidget* parent = nullptr);
  frmPlotCrit(const CritChartData& data, QWidget* parent);

  // The window's picture below its menu bar, as Copy, Save and Print take it.
  QImage ClientImage();
  // Options > Save: the picture to the clipboard and to "plot.bmp" (replaced whole), then
  // "File saved to " and the path. A failure is reported instead; false then.
  bool mnuSave_Click();
  bool mnuPrint_Click();
  void mnuCopy_Click();

  QString PlotBitmapFile() const;

  CritChartSurface* picMain = nullptr;
  QAction* mnuSave = nullptr;
  QAction* mnuPrint = nullptr;
  QAction* mnuClose = nullptr;
  QAction* mnuCopy = nullptr;

 private:
  void build(const CritChartData& data);
};

// Opens the chart modeless beside the results window `resultsWindow` (which owns it and closes
// it with itself) and returns it; the caller places it.
frmPlotCrit* ShowCritChart(QWidget* resultsWindow);

}  // namespace tesk
