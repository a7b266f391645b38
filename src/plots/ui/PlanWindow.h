#pragma once
// What the plan windows share: a white canvas holding the drawing made by the last view command
// (kept when the window is covered), the File and Edit menus, Copy and Print, the
// 510-twip rule on the outer size, and the hand-back to the window that opened it.
#include "plots/PlanDrawing.h"
#include "plots/PlanView.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

class QAction;
class QMenu;

namespace tesk {

class PlanCanvas;

class PlanWindow : public QMainWindow {
  Q_OBJECT
 public:
  ~PlanWindow() override;

  // Opens the window modeless with `opener` disabled behind it; closing gives the opener back
  // the enabled state it had and the focus. The window deletes itself when closed.
  void showFrom(QWidget* opener);

  const PlanPicture& picture() const { return picture_; }
  const PlanView& view() const { return view_; }
  double fontPointSize() const { return fontSize_; }
  // The drawing as shown (the canvas's persistent buffer).
  const QImage& image() const { return buffer_; }
  PlanCanvas* canvas() const { return canvas_; }
  // The part of the canvas the view maps onto (below the caption), in canvas pixels.
  QRectF planArea() const;

  // File > Print, Edit > Copy.
  void printPlan();
  void copyPlan();

  // The three label choices (Settings menu), enabled only for the window's own caller.
  std::array<QAction*, 3> settingsItems() const { return settings_; }

 protected:
  PlanWindow(PlanAnalysis analysis, PlanWindowKind kind, QWidget* parent = nullptr);

  // Prepares the plan of the analysis and draws its display list; false after "Invalid Pillar
  // Dimensions" or a run-time error (reported). Never called from a paint event.
  bool preparePicture();
  // Paints the display list into a cleared buffer at the current view.
  void render();
  void setView(const PlanView& view) { view_ = view; }
  // The view of the whole plan with room for every text at the canvas's size and font.
  void fitWholePlan();
  void setFontPointSize(double size) { fontSize_ = size; }

  QMenu* editMenu() const { return editMenu_; }
  QMenu* addSettingsMenu();
  // Settings item k chosen (PlotType k + 1).
  virtual void settingsChosen(int k);
  void checkSettingsItem(int k);

  // Outer sizes in twips; `apply` resizes the window so its outer size becomes `size`.
  FormSize outerSize() const;
  void applyOuterSize(const FormSize& size);
  // A maximised window becomes a normal one, 0.9 screen heights tall, centred.
  void restoreFromMaximised();

  virtual void sizeRule() = 0;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // The canvas changed its size.
  virtual void canvasResized() {}
  // Mouse on the canvas, in canvas pixels (the zoomable window uses them).
  virtual void canvasPressed(QPointF) {}
  virtual void canvasMoved(QPointF) {}
  virtual void canvasReleased(QPointF) {}
  friend class PlanCanvas;

 private:
  PlanAnalysis analysis_;
  PlanWindowKind kind_;
  PlanPicture picture_;
  PlanView view_;
  double fontSize_ = 8;
  QImage buffer_;
  PlanCanvas* canvas_ = nullptr;
  QMenu* editMenu_ = nullptr;
  std::array<QAction*, 3> settings_{};
  bool sizing_ = false;

  // The buffer at the canvas's size and device-pixel ratio; returns its logical rectangle.
  QRectF sizeBuffer();
};

// The canvas: shows the buffer and, while the user drags, the green zoom box.
class PlanCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PlanCanvas(PlanWindow* window);
  void setZoomBox(std::optional<QRectF> box);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PlanWindow* window_;
  std::optional<QRectF> box_;
};

}  // namespace tesk
