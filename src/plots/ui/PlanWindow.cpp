/*
 * Keeps a plan's display list, its view and a painted image of it, so that a paint event copies
 * the image and prepares nothing. A derived window calls preparePicture, picks a view through
 * fitWholePlan or setView, then calls render, which paints the image and asks the canvas to
 * repaint. Print paints the display list afresh at the printer's resolution, while Copy hands over
 * the image. The canvas passes its resizes and mouse events to the window's virtual handlers.
 */
#include "plots/ui/PlanWindow.h"

#include "plots/PlanSteps.h"
#include "plots/PlotSelection.h"
#include "plots/ui/PaintPlan.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/ui/DevicePixels.h"
#include "services/ui/QtPrinting.h"
#include "services/ui/WindowServices.h"
#include "services/ui/WindowStacking.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace tesk {

namespace {
// A twip is 1/1440 inch, so 15 a pixel means 1440 / 15 = 96 pixels an inch.
constexpr int kTwipsPerPixel = 15;
}  // namespace

PlanWindow::PlanWindow(PlanAnalysis analysis, PlanWindowKind kind, QWidget* parent)
    : QMainWindow(parent), analysis_(analysis), kind_(kind) {
  // The window must therefore be created with new, and a plain pointer to it dangles after
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  canvas_ = new PlanCanvas(this);
  setCentralWidget(canvas_);
  // The canvas holds the keyboard focus, so the menu bar hands it back when the user leaves
  // its menus and Esc reaches the window again.
  canvas_->setFocusPolicy(Qt::StrongFocus);
  canvas_->setFocus();

  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  QAction* print = file->addAction("&Print", this, &PlanWindow::printPlan);
  print->setObjectName("mnuPrint");
  file->addSeparator();
  QAction* exit = file->addAction("E&xit", this, &QWidget::close);
  exit->setObjectName("mnuExit");
  editMenu_ = menuBar()->addMenu("&Edit");
  editMenu_->setObjectName("mnuEdit");
  QAction* copy = editMenu_->addAction("&Copy", this, &PlanWindow::copyPlan);
  copy->setObjectName("mnuCopy");
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  CloseOnEscape(this);
}

PlanWindow::~PlanWindow() = default;

void PlanWindow::showFrom(QWidget* opener) { ShowStackedChild(opener, this); }

QMenu* PlanWindow::addSettingsMenu() {
  QMenu* menu = menuBar()->addMenu("&Settings");
  menu->setObjectName("mnuSettings");
  const char* captions[] = {"&Pillar Dimensions", "Unit Pillar Strength",
                            "Pillar Load Bearing Capacity"};
  const char* names[] = {"mnuPillarDims", "mnuPillarStrength", "mnuPillarCapacity"};
  for (int k = 0; k < 3; ++k) {
    // The call is virtual, so a derived window's override runs with the item's index.
    settings_[k] = menu->addAction(captions[k], this, [this, k] { settingsChosen(k); });
    settings_[k]->setObjectName(names[k]);
    settings_[k]->setCheckable(true);
  }
  return menu;
}

// Keeps the ticks exclusive by hand. setChecked does not emit triggered, so settingsChosen is not
// run again; the items are null in a window that never called addSettingsMenu.
void PlanWindow::checkSettingsItem(int k) {
  for (int i = 0; i < 3; ++i)
    if (settings_[i]) settings_[i]->setChecked(i == k);
}

void PlanWindow::settingsChosen(int k) {
  PlotSelection().PlotType = static_cast<int16_t>(k + 1);
  // The click has already toggled the item, so choosing the ticked one again would clear its tick;
  // this sets it back.
  checkSettingsItem(k);
}

bool PlanWindow::preparePicture() {
  bool prepared = false;
  const ProtectedResult done = runProtected([&] {
    prepared = PreparePlanOf(analysis_, kind_ != PlanWindowKind::Preview);
    // Assigned only after a successful preparation, so a failure leaves the previous picture in
    // place.
    if (prepared) picture_ = DrawPreparedPlan(analysis_, kind_);
  });
  if (!done) return false;
  if (!prepared) {
    ShowMessage("Invalid Pillar Dimensions", MbOk, "");
    return false;
  }
  return true;
}

QRectF PlanWindow::sizeBuffer() {
  // Drawn at the screen's device-pixel ratio: at a scale of 2 the plan is as sharp as the screen.
  const QSize size = canvas_->size().expandedTo(QSize(1, 1));
  const qreal ratio = canvas_->devicePixelRatioF();
  // A replaced buffer has lost its drawing, so render has to follow; an unchanged size and ratio
  // keep both.
  if (buffer_.deviceIndependentSize().toSize() != size || buffer_.devicePixelRatio() != ratio)
    buffer_ = DeviceImage(size, ratio);
  return QRectF(QPointF(0, 0), QSizeF(size));
}

// Lays the caption out by the same LayoutPlan call as PaintPlan, so mouse points are converted
// against the rectangle the plan was painted in.
QRectF PlanWindow::planArea() const {
  const QRectF canvas(QPointF(0, 0), QSizeF(canvas_->size()));
  return LayoutPlan(picture_, fontSize_, canvas, buffer_.isNull() ? nullptr : &buffer_).Plan;
}

void PlanWindow::fitWholePlan() {
  // Measured on the buffer the plan is painted into, so in the fonts it is painted with.
  const QRectF target = sizeBuffer();
  // Sets the view without painting; the caller still has to render.
  view_ = FittedWholePlanView(picture_, fontSize_, target, &buffer_);
}

void PlanWindow::render() {
  const QRectF target = sizeBuffer();
  buffer_.fill(Qt::white);
  QPainter painter(&buffer_);
  PaintPlan(painter, picture_, view_, fontSize_, target);
  painter.end();
  canvas_->update();
}

void PlanWindow::copyPlan() {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  // The buffer never contains the zoom box, which paintEvent draws on the widget. Before the first
  // render there is no buffer, and the canvas itself is grabbed.
  clipboard->setImage(buffer_.isNull() ? canvas_->grab().toImage() : buffer_);
}

void PlanWindow::printPlan() {
  runProtected([&] {
    std::unique_ptr<QtPrintTarget> job = StartQtPrintJob();
    // The client area at its screen size (15 twips a pixel), from the page's upper left.
    const double devicePerPixel = kTwipsPerPixel * job->printer().resolution() / 1440.0;
    // At 600 dots an inch the factor is 15 * 600 / 1440 = 6.25, so a canvas 442 pixels wide prints
    // 2762.5 dots wide, about 4.6 inches.
    const QSizeF size(canvas_->width() * devicePerPixel, canvas_->height() * devicePerPixel);
    PaintPlan(job->painter(), picture_, view_, fontSize_, QRectF(QPointF(0, 0), size));
    // Reached only when nothing above has thrown.
    job->finish();
  });
}

FormSize PlanWindow::outerSize() const {
  const QRect frame = frameGeometry();
  return {frame.height() * kTwipsPerPixel, frame.width() * kTwipsPerPixel};
}

// resize takes the client size, so the frame is subtracted first: 6720 twips are 448 pixels, and
// with 6 pixels of frame the client becomes 442 wide.
void PlanWindow::applyOuterSize(const FormSize& size) {
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  const int extraW = frame.width() - inner.width();
  const int extraH = frame.height() - inner.height();
  const int w = static_cast<int>(std::lround(double(size.Width) / kTwipsPerPixel)) - extraW;
  const int h = static_cast<int>(std::lround(double(size.Height) / kTwipsPerPixel)) - extraH;
  // A size that leaves no client area is ignored, and an unchanged one causes no further resize
  // event.
  if (w > 0 && h > 0 && QSize(w, h) != inner.size()) resize(w, h);
}

void PlanWindow::restoreFromMaximised() {
  showNormal();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int screenHeight = screen ? screen->availableGeometry().height() * kTwipsPerPixel : 0;
  if (screenHeight > 0) applyOuterSize(MaximisedPlanSize(screenHeight));
  // Comes last because the centred position depends on the final size.
  CenterForm(this);
}

void PlanWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // sizeRule may resize the window and so re-enter this handler; sizing_ stops the recursion. A
  // maximised window is left to changeEvent.
  if (sizing_ || isMaximized()) return;
  sizing_ = true;
  sizeRule();
  sizing_ = false;
}

void PlanWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Deferred until the event loop runs again, so the state change is finished before it is undone.
  // With this as context the call is dropped if the window is deleted first. showNormal raises
  // another state change, but the window is then no longer maximised, so nothing loops.
  if (event->type() == QEvent::WindowStateChange && isMaximized())
    QTimer::singleShot(0, this, [this] { restoreFromMaximised(); });
}

void PlanWindow::closeEvent(QCloseEvent* event) {
  // A window is disabled while a plan window it opened stands in front; closing it then would also
  // delete it.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

PlanCanvas::PlanCanvas(PlanWindow* window) : QWidget(window), window_(window) {
  setObjectName("picPlan");
  setAccessibleName("Plan");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setCursor(Qt::CrossCursor);
  // Without tracking, move events arrive only while a mouse button is held.
  setMouseTracking(false);
}

// Repaints the canvas over the unchanged buffer, so dragging a box never redraws the plan; nullopt
// removes the box.
void PlanCanvas::setZoomBox(std::optional<QRectF> box) {
  box_ = box;
  update();
}

void PlanCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Remains visible where the image does not reach, or everywhere while there is none.
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(QPointF(0, 0), window_->image());
  if (box_) {
    painter.setPen(QPen(QColor(0, 255, 0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*box_);
  }
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  window_->canvasResized();
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) { window_->canvasPressed(event->position()); }
void PlanCanvas::mouseMoveEvent(QMouseEvent* event) { window_->canvasMoved(event->position()); }
void PlanCanvas::mouseReleaseEvent(QMouseEvent* event) {
  window_->canvasReleased(event->position());
}

}  // namespace tesk
