#pragma once
// "Large View": the multiple-seam configuration picture of an input form at full size, printed
// on one landscape page.
#include <QMainWindow>

#include <functional>

class QAction;

namespace tesk {

// Paints configuration picture `index` (0..7) into `area`.
using ConfigurationPainter = std::function<void(QPainter& painter, const QRectF& area, int index)>;

// One configuration picture at its full size on the screen.
class ConfigurationPictureBox : public QWidget {
  Q_OBJECT
 public:
  ConfigurationPictureBox(int index, ConfigurationPainter painter, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int index_;
  ConfigurationPainter painter_;
};

class frmView : public QMainWindow {
  Q_OBJECT
 public:
  // About 10 by 5.5 inches on the screen.
  static constexpr int kPictureWidth = 960;
  static constexpr int kPictureHeight = 528;

  // Shows picture `index` (0..7) and sizes the window to it.
  frmView(int index, ConfigurationPainter painter, QWidget* parent = nullptr);

  void mnuPrinterSetup_Click();
  void mnuPrint_Click();

  bool PrintAborted() const { return PrintAborted_; }
  // The window's client area below the menu bar, as printing takes it.
  QImage ClientImage();

  QList<ConfigurationPictureBox*> Picture1;
  QAction* mnuPrinterSetup = nullptr;
  QAction* mnuPrint = nullptr;
  QAction* mnuExit = nullptr;

 signals:
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool PrintAborted_ = false;
};

// The large view of the configuration the input forms chose last (YorbPictureIndex), drawn by
// the forms' configuration painter; modal, centred on the input form that opens it (`owner`,
// which does not own it). Returns when it is closed.
void ShowLargeView(QWidget* owner);

}  // namespace tesk
