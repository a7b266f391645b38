/*
 * Draws the chart once into an off-screen image and shows that image in a window of fixed size.
 * Construction runs in one pass: menus, surface, development drawing, retreat bar if the data has
 * one, and last the window size. Copy, Save and Print each start from a grab of the central
 * widget, so they deliver what the window shows without calculating the chart again. Save and
 * Print do their fallible work inside runProtected and return whether it succeeded.
 */
#include "multiseam/ui/frmPlotCrit.h"

#include "multiseam/CritChart.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>

#include "services/AppError.h"
#include "services/AtomicFile.h"
#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/ui/DevicePixels.h"
#include "services/ui/QtPrinting.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {
// Integer division at 15 twips to the pixel drops the remainder: px(120) is 8, and px(3085 - 405)
// is 178, not 178.67.
constexpr int px(int twips) { return twips / 15; }
// Window sizes of the chart, in twips, before the frame is taken off.
constexpr int kDesignWidth = 9885;
constexpr int kHeightDevelop = 3085;
constexpr int kHeightRetreat = 5085;
}  // namespace

CritChartSurface::CritChartSurface(QWidget* parent)
    : QWidget(parent),
      picture_(DeviceImage({kCritSurfaceWidth, kCritSurfaceHeight}, devicePixelRatioF())) {
  setObjectName("picMain");
  setAccessibleName("Plot of Critical Interburden");
  setFixedSize(kCritSurfaceWidth, kCritSurfaceHeight);
  // White from the start, so a repaint before the first drawing has a defined picture to show.
  picture_.fill(Qt::white);
}

void CritChartSurface::Paint_Develop(const CritChartData& data) {
  picture_.fill(Qt::white);
  QPainter p(&picture_);
  // The copy with HasRetreat cleared keeps the retreat part out of this pass; Paint_Retreat adds
  // it afterwards.
  CritChartData developOnly = data;
  developOnly.HasRetreat = false;
  PaintCritChart(p, developOnly);
  update();
}

// Draws over the existing picture without clearing it, so it has to follow Paint_Develop, whose
// white fill would wipe the bar.
void CritChartSurface::Paint_Retreat(const CritChartData& data) {
  QPainter p(&picture_);
  PaintCritBar(p, data, kCritRetreatTop, true);
  update();
}

void CritChartSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPointF(0, 0), picture_);
}

frmPlotCrit::frmPlotCrit(QWidget* parent) : frmPlotCrit(CritChartFromRun(), parent) {}

frmPlotCrit::frmPlotCrit(const CritChartData& data, QWidget* parent) : QMainWindow(parent) {
  build(data);
}

void frmPlotCrit::build(const CritChartData& data) {
  setObjectName("frmPlotCrit");
  setWindowTitle("Plot of Critical Interburden");
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Closing deletes the window, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);

  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName("mnuOptions");
  mnuSave = options->addAction("&Save", QKeySequence(Qt::CTRL | Qt::Key_S), this,
                               [this] { mnuSave_Click(); });
  options->addSeparator();
  mnuPrint = options->addAction("&Print", QKeySequence(Qt::CTRL | Qt::Key_P), this,
                                [this] { mnuPrint_Click(); });
  options->addSeparator();
  mnuClose = options->addAction("&Close", this, &QWidget::close);
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("mnuEdit");
  mnuCopy = edit->addAction("&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), this,
                            [this] { mnuCopy_Click(); });
  mnuSave->setObjectName("mnuSave");
  mnuPrint->setObjectName("mnuPrint");
  mnuClose->setObjectName("mnuClose");
  mnuCopy->setObjectName("mnuCopy");
  CloseOnEscape(this);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setAutoFillBackground(true);
  picMain = new CritChartSurface(client);
  picMain->move(px(120), px(120));
  setCentralWidget(client);

  picMain->Paint_Develop(data);
  if (data.HasRetreat) picMain->Paint_Retreat(data);
  // The retreat bar lies below the short window's edge; without retreat results it is empty.
  const int height = data.HasRetreat ? kHeightRetreat : kHeightDevelop;
  // With retreat results the window is (9885 - 90) / 15 = 653 by (5085 - 405) / 15 = 312 pixels;
  // without them the height is 178.
  setFixedSize(px(kDesignWidth - 90), px(height - 405));
}

QImage frmPlotCrit::ClientImage() { return centralWidget()->grab().toImage(); }

// The file name is appended directly, so UserDataPath has to end with a separator.
QString frmPlotCrit::PlotBitmapFile() const {
  return QString::fromStdString(Folders().UserDataPath) + "plot.bmp";
}

void frmPlotCrit::mnuCopy_Click() { QGuiApplication::clipboard()->setImage(ClientImage()); }

bool frmPlotCrit::mnuSave_Click() {
  const QImage image = ClientImage();
  // The clipboard is set before the file is written, so it holds the picture even when saving
  // fails.
  QGuiApplication::clipboard()->setImage(image);
  const QString path = PlotBitmapFile();
  const bool saved = static_cast<bool>(runProtected([&] {
    // The BMP is encoded in memory first: an encoding failure raises error 482 before the file is
    // touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) throw AppError(482, StandardErrorText(482));
    WriteFileAtomic(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
  }));
  if (saved) ShowMessage("File saved to " + QuotedName(path.toStdString()));
  return saved;
}

bool frmPlotCrit::mnuPrint_Click() {
  const QImage image = ClientImage();
  return static_cast<bool>(runProtected([&] {
    std::unique_ptr<QtPrintTarget> job = StartQtPrintJob();
    QPainter& p = job->painter();
    // The picture at its size on the screen, from the page's upper-left corner.
    const double scale = job->printer().resolution() / 96.0;
    p.save();
    // The factor turns 96 dpi screen pixels into printer dots: at 600 dpi it is 6.25, so a picture
    // 653 pixels wide takes about 4081 dots, or 6.8 inches.
    p.scale(scale, scale);
    p.drawImage(0, 0, image);
    p.restore();
    // Inside the protected block, so an error while finishing the job also makes the result false;
    // an earlier error skips this call.
    job->finish();
  }));
}

// The returned pointer is valid only until the chart is closed or its parent is destroyed,
// whichever comes first.
frmPlotCrit* ShowCritChart(QWidget* resultsWindow) {
  auto* chart = new frmPlotCrit(resultsWindow);
  chart->setWindowFlag(Qt::Window);
  chart->show();
  return chart;
}

}  // namespace tesk
