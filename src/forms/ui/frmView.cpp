/*
 * Shows one of eight stacked pictures in a modal window and prints the window's client area on a
 * single landscape page. ShowLargeView takes the picture index from the forms' shared state and
 * waits in a local event loop; every accepted close passes through closeEvent, whose closed signal
 * ends that loop. Printing asks for the printer first, then grabs the client widget as an image
 * and scales it to the page.
 */
#include "forms/ui/frmView.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

#include <algorithm>

#include "forms/FormsState.h"
#include "forms/ui/FormPictures.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/PrintDialogs.h"
#include "services/ui/QtPrinting.h"
#include "services/ui/WindowServices.h"

namespace tesk {

ConfigurationPictureBox::ConfigurationPictureBox(int index, ConfigurationPainter painter,
                                                 QWidget* parent)
    : QWidget(parent), index_(index), painter_(std::move(painter)) {
  setObjectName(QString("Picture1_%1").arg(index));
  setAccessibleName("Multiple-seam configuration");
  setFixedSize(frmView::kPictureWidth, frmView::kPictureHeight);
}

void ConfigurationPictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // An empty painter leaves the box plain white; calling an empty std::function would throw.
  if (painter_) painter_(p, QRectF(rect()), index_);
}

frmView::frmView(int index, ConfigurationPainter painter, QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmView");
  setWindowTitle("Large View");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // ShowLargeView keeps the window on the stack, so Qt must not delete it when it closes.
  setAttribute(Qt::WA_DeleteOnClose, false);

  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  mnuPrinterSetup = file->addAction("Printer &Setup...", this, [this] { mnuPrinterSetup_Click(); });
  mnuPrint = file->addAction("&Print", this, [this] { mnuPrint_Click(); });
  file->addSeparator();
  mnuExit = file->addAction("E&xit", this, &QWidget::close);
  mnuPrinterSetup->setObjectName("mnuPrinterSetup");
  mnuPrint->setObjectName("mnuPrint");
  mnuExit->setObjectName("mnuExit");

  // The pictures lie at the client's top left corner; only the chosen one shows. Resizing the
  // window crops or pads it, never scales or moves it.
  auto* client = new QWidget(this);
  client->setObjectName("client");
  for (int i = 0; i < 8; ++i) {
    auto* box = new ConfigurationPictureBox(i, painter, client);
    box->move(0, 0);
    box->hide();
    Picture1.append(box);
  }
  // An index outside 0..7 leaves every box hidden, and the window opens blank at the same size.
  if (index >= 0 && index < Picture1.size()) Picture1[index]->show();
  setCentralWidget(client);
  // Picture width + 255 twips and height + 840 twips outside, less the frame (90 x 405 twips):
  // 11 pixels beside and 29 below the picture, the menu bar included.
  const int below = std::max(29, menuBar()->sizeHint().height());
  // Gives 971 x 557 pixels while the menu bar needs 29 or less; a taller menu bar adds to the
  // height instead of covering the picture.
  resize(kPictureWidth + 11, kPictureHeight + below);
  CloseOnEscape(this);
}

void frmView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void frmView::closeEvent(QCloseEvent* e) {
  QMainWindow::closeEvent(e);
  // A refused close must not emit, or the loop in ShowLargeView would end with the window still
  // open.
  if (e->isAccepted()) emit closed();
}

QImage frmView::ClientImage() { return centralWidget()->grab().toImage(); }

void frmView::mnuPrinterSetup_Click() {
  PrintAborted_ = false;
  if (!ShowPrinterSetupDialog()) {
    ReportCancelledDialog();
    PrintAborted_ = true;
  }
}

void frmView::mnuPrint_Click() {
  // Cleared on each attempt, so an earlier cancel does not stop this print.
  PrintAborted_ = false;
  if (!ShowPrinterSetupDialog()) {
    ReportCancelledDialog();
    PrintAborted_ = true;
  }
  if (PrintAborted_) {
    AddHistory("Printing aborted");
    return;
  }
  const QImage image = ClientImage();
  runProtected([&] {
    // One landscape page whatever the set-up chose; the picture at its screen size, made
    // smaller only where the page is narrower.
    std::unique_ptr<QtPrintTarget> job = StartQtPrintJob(QPageLayout::Landscape);
    QPainter& p = job->painter();
    const QRect page = job->printer().pageLayout().paintRectPixels(job->printer().resolution());
    const double screen = job->printer().resolution() / 96.0;
    // At 300 dpi the screen factor is 3.125, which makes the 960-pixel picture 3000 dots wide; a
    // page only 2400 dots wide lowers the scale to 2.5. The page height limits it in the same way.
    const double scale = std::min(
        {screen, page.width() / double(image.width()), page.height() / double(image.height())});
    p.save();
    p.scale(scale, scale);
    p.drawImage(0, 0, image);
    p.restore();
    job->finish();
  });
}

void ShowLargeView(QWidget* owner) {
  frmView view(Forms().YorbPictureIndex, PaintConfigurationPicture);
  view.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // Connected before the window is shown, so that no close can come before the loop has its way
  // out.
  QObject::connect(&view, &frmView::closed, &loop, &QEventLoop::quit);
  CenterOnOwner(&view, owner);
  view.show();
  loop.exec();
}

}  // namespace tesk
