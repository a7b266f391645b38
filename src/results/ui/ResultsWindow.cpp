#include "results/ui/ResultsWindow.h"

#include "plots/PlotSelection.h"
#include "plots/ui/frmPictureFixed.h"
#include "project/ProjectState.h"
#include "results/ResultsLayout.h"
#include "services/AppError.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/PrintDialogs.h"
#include "services/ReportPrinter.h"
#include "services/Settings.h"
#include "services/ui/QtPrinting.h"
#include "services/ui/ScreenFit.h"
#include "services/ui/WindowServices.h"
#include "services/ui/WindowStacking.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>

#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace tesk {

namespace {

constexpr int kTwips = 15;  // twips per pixel

// Where the twins part.
struct TwinTable {
  const char* objectName;
  const char* caption;
  int16_t plotCaller;
  uint8_t plotFromInputForm;
  int heightTwips;  // outer height
  int boxHeight;    // report box
  int bottomRow;    // top of the lower button row and of OK
  int helpTop;
  const char* okName;
};

const TwinTable& Twin(ResultsTwin t) {
  static const TwinTable vorna{
      "frmResTxtPltVORNA", "Calculation Results", 3, 255, 6555, 5895, 6120, 5520, "cmdOK"};
  static const TwinTable fenu{
      "frmResTxtPltFENU", "Calculate stability factors", 4, 1, 6510, 5775, 6000, 5400, "Command1"};
  return t == ResultsTwin::Fenu ? fenu : vorna;
}

QRect Twips(int left, int top, int width, int height) {
  auto px = [](int t) { return static_cast<int>(std::lround(t / double(kTwips))); };
  return QRect(px(left), px(top), px(width), px(height));
}

QString LfText(const std::string& page) {
  QString s = QString::fromStdString(page);
  s.replace("\r\n", "\n");
  return s;
}

// The report writers keep their lines within these columns: running text wraps at 60 or 70, and
// the longest fixed lines (a capacity with its number and unit, a warning's first line) end before
// column 77.
constexpr int kReportColumns = 80;

// The report's widest possible line in the box's font.
qreal ColumnsWidth(const QPlainTextEdit* box) {
  return QFontMetricsF(box->font()).horizontalAdvance(QString(kReportColumns, QLatin1Char('0')));
}

// The widest line of the pages 0..last in the box's font.
qreal WidestPageLine(const QPlainTextEdit* box) {
  const QFontMetricsF fm(box->font());
  qreal widest = 0;
  for (int page = 0; page <= Project().OutBufLastPage; ++page)
    for (const QString& line : LfText(Project().OutBuf(page)).split('\n'))
      widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// The box width that shows a line `textWidth` wide whole, beside the vertical scroll bar.
int ReportBoxWidth(const QPlainTextEdit* box, qreal textWidth) {
  return static_cast<int>(std::ceil(textWidth + 2 * box->document()->documentMargin())) +
         box->cursorWidth() + 2 * box->frameWidth() + box->verticalScrollBar()->sizeHint().width() +
         1;
}

std::array<QPointer<frmResTxtPlt>, 2>& LiveWindows() {
  static std::array<QPointer<frmResTxtPlt>, 2> live;
  return live;
}

QWidget* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmMain") return w;
  return nullptr;
}

GraphListFlags FlagsOf(ResultsTwin twin) {
  const ProjectState& p = Project();
  GraphListFlags f;
  f.Development = twin == ResultsTwin::Vorna;
  if (f.Development) {
    f.AdvancedGeometry = p.VornaInput.AdvancedGeometry;
    f.MultipleSeam = p.VornaInput.MultipleSeam;
    f.LoadingCondition = p.VornaInput.LoadingCondition;
    f.PrevMining = p.YorbInput.PrevMining;
  } else {
    f.AdvancedGeometry = p.FenuInput.AdvancedGeometry;
    f.MultipleSeam = p.FenuInput.MultipleSeam;
    f.PrevMining = p.FenuYorbInput.PrevMining;
  }
  return f;
}

// Runs `choose` on Enter or Return pressed in the watched list and consumes the key.
class EnterChoosesEntry : public QObject {
 public:
  EnterChoosesEntry(QObject* parent, std::function<void()> choose)
      : QObject(parent), choose_(std::move(choose)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    choose_();
    return true;
  }

 private:
  std::function<void()> choose_;
};

std::string JoinPages(int first, int last) {
  std::string text;
  for (int page = first; page <= last; ++page) text += Project().OutBuf(page);
  return text;
}

}  // namespace

ResultsOpeners& ResultsWindowOpeners() {
  static ResultsOpeners openers;
  return openers;
}

QPointer<QWidget>& ResultsCaller() {
  static QPointer<QWidget> caller;
  return caller;
}

QPointer<frmResTxtPlt>& ResultsForm() {
  static QPointer<frmResTxtPlt> form;
  return form;
}

frmResTxtPlt::frmResTxtPlt(ResultsTwin twin) : QDialog(nullptr), twin_(twin) {
  const TwinTable& t = Twin(twin);
  setObjectName(t.objectName);
  setWindowTitle(t.caption);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);

  RichTextBox1_ = new QPlainTextEdit(this);
  RichTextBox1_->setObjectName("RichTextBox1");
  RichTextBox1_->setAccessibleName("Report");
  RichTextBox1_->setGeometry(Twips(120, 120, 8295, t.boxHeight));
  SetUpReportBox(RichTextBox1_);

  struct Button {
    const char* name;
    const char* caption;
    int left, top, width, height;
    void (frmResTxtPlt::*command)();
    QPushButton** keep;
  };
  QPushButton* ok = nullptr;
  QPushButton* viewPlots = nullptr;
  const Button buttons[] = {
      {"Command5", "P&revious Page", 8520, 240, 1452, 372, &frmResTxtPlt::PreviousPage, &Command5_},
      {"Command4", "&Next Page", 8520, 720, 1452, 372, &frmResTxtPlt::NextPage, &Command4_},
      {"cmdPrintPage", "&Print Page", 8520, 1560, 1455, 372, &frmResTxtPlt::PrintPage, nullptr},
      {"cmdPrintAll", "Print &All", 8520, 2040, 1455, 372, &frmResTxtPlt::PrintAll, nullptr},
      {"Command2", "&Copy Page", 8520, 2880, 1455, 372, &frmResTxtPlt::CopyPage, nullptr},
      {"Command7", "Cop&y All", 8520, 3360, 1455, 372, &frmResTxtPlt::CopyAll, nullptr},
      {"Command8", "Help", 8520, t.helpTop, 1455, 372, nullptr, nullptr},
      {t.okName, "OK", 8520, t.bottomRow, 1455, 372, &frmResTxtPlt::cmdOK_Click, &ok},
      {"cmdRuv2DRes", "Ruv2D Output", 120, t.bottomRow, 1455, 375, &frmResTxtPlt::Ruv2DOutput,
       &cmdRuv2DRes_},
      {"cmdViewGrid", "View Grid", 1680, t.bottomRow, 1335, 375, &frmResTxtPlt::ViewGrid,
       &cmdViewGrid_},
      {"cmdViewRes", "View Critical Interburden", 3120, t.bottomRow, 2055, 375,
       &frmResTxtPlt::ViewCriticalInterburden, &cmdViewRes_},
      {"Command9", "&View Plots", 5280, t.bottomRow, 1452, 372, &frmResTxtPlt::ViewPlots,
       &viewPlots},
      {"cmdGraph", "Generate Graphs", 6840, t.bottomRow, 1575, 375, &frmResTxtPlt::ToggleGraphList,
       &cmdGraph_},
  };
  std::vector<QPushButton*> bottomRow;
  std::vector<QPushButton*> rightColumn;
  for (const Button& b : buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    button->setAccessibleName(QString(b.caption).remove('&'));
    button->setGeometry(Twips(b.left, b.top, b.width, b.height));
    button->setAutoDefault(false);
    if (b.command)
      connect(button, &QPushButton::clicked, this, b.command);
    else
      connect(button, &QPushButton::clicked, this, [] { ShowHelpHint(); });
    if (b.keep) *b.keep = button;
    (b.left == 8520 ? rightColumn : bottomRow).push_back(button);
  }
  // A button grows where this platform's font would cut its caption off; the lower row then
  // moves on to the right, and the right-hand column with it when the row reaches it.
  constexpr int gap =
      7;  // the 105 twips between the buttons, and between the report and the column
  int x = bottomRow.front()->x();
  for (QPushButton* b : bottomRow) {
    const int left = std::max(b->x(), x);
    b->setGeometry(left, b->y(), std::max(b->width(), b->sizeHint().width()), b->height());
    x = b->geometry().right() + 1 + gap;
  }
  int columnWidth = 0;
  for (QPushButton* b : rightColumn)
    columnWidth = std::max({columnWidth, b->width(), b->sizeHint().width()});
  // The report box widens until every line of the report shows whole in its font (a value cut at
  // its edge would be misread); a longer line of the user's own, the project title, only as far
  // as the screen allows.
  const QRect box = RichTextBox1_->geometry();
  const int roomBeside = box.left() + gap + columnWidth + box.left();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal columns = ColumnsWidth(RichTextBox1_);
  const int columnsWidth = ReportBoxWidth(RichTextBox1_, columns);
  int boxWidth = ReportBoxWidth(RichTextBox1_, std::max(columns, WidestPageLine(RichTextBox1_)));
  if (screen)
    boxWidth = std::min(boxWidth,
                        std::max(columnsWidth, screen->availableGeometry().width() - roomBeside));
  RichTextBox1_->resize(std::max(box.width(), boxWidth), box.height());
  const int column =
      std::max({Twips(8520, 0, 0, 0).x(), x, RichTextBox1_->geometry().right() + 1 + gap});
  for (QPushButton* b : rightColumn) b->setGeometry(column, b->y(), columnWidth, b->height());
  viewPlots->setDefault(true);

  lstGraphs_ = new QListWidget(this);
  lstGraphs_->setObjectName("lstGraphs");
  lstGraphs_->setAccessibleName("Graphs");
  QPalette pal = lstGraphs_->palette();
  pal.setColor(QPalette::Base, QColor(255, 255, 192));
  lstGraphs_->setPalette(pal);
  lstGraphs_->hide();
  connect(lstGraphs_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseGraph(lstGraphs_->row(item)); });
  // Enter chooses the current entry as a click does, and goes no further: the list passes it on
  // to the window otherwise, where View Plots, the default button, would take it too.
  lstGraphs_->installEventFilter(new EnterChoosesEntry(lstGraphs_, [this] {
    if (QListWidgetItem* item = lstGraphs_->currentItem(); item && item->isSelected())
      ChooseGraph(lstGraphs_->row(item));
  }));

  // The page number sits beside the paging buttons, where neither the report nor a button covers
  // it.
  Label1_ = new QLabel(this);
  Label1_->setObjectName("Label1");
  Label1_->setGeometry(Twips(8520, 1140, 255, 375));
  Label1_->move(column, Label1_->y());
  Label1_->setAccessibleName("Page");

  // Client = outer size less the frame (90 x 405 twips), grown so the lower button row shows.
  const int clientHeight = std::max(t.heightTwips - 405, t.bottomRow + 375 + 60);
  const int clientWidth = std::max(Twips(0, 0, 10095 - 90, 0).width(), column + columnWidth + 8);
  setFixedSize(clientWidth, Twips(0, 0, 0, clientHeight).height());

  setTabOrder(Command5_, Command4_);
  Form_Load();
}

frmResTxtPlt::~frmResTxtPlt() = default;

void frmResTxtPlt::Form_Load() {
  const TwinTable& t = Twin(twin_);
  QWidget* beneath = twin_ == ResultsTwin::Vorna ? MainWindow() : ResultsCaller().data();
  if (beneath) beneath->setEnabled(false);
  PlotSelection().PlotCaller = t.plotCaller;
  ResultsForm() = this;
  currentPage_ = 0;
  NextPage();

  const GraphListFlags flags = FlagsOf(twin_);
  cmdRuv2DRes_->setVisible(flags.MultipleSeam == 1 && settings().Ruv2DViewOutput == 1);
  const std::vector<GraphListEntry> entries = GraphListEntries(flags);
  for (const GraphListEntry& e : entries) {
    auto* item = new QListWidgetItem(QString::fromStdString(e.Text), lstGraphs_);
    item->setData(Qt::UserRole, e.Kind);
  }
  const GraphListPlace place = GraphListPlaceFor(static_cast<int>(entries.size()));
  QRect list = Twips(3840, place.Top, 4575, place.Height);
  // The list stands at the report's lower right corner. Rows and names of this platform's font
  // may need more than the twips give: the list grows upwards (its lower edge staying at 6000
  // twips) and to the left, so that every entry shows whole, without scroll bars.
  const QRect box = RichTextBox1_->geometry();
  list.moveRight(box.right());
  if (!entries.empty()) {
    const int frame = 2 * lstGraphs_->frameWidth();
    const int height = lstGraphs_->sizeHintForRow(0) * static_cast<int>(entries.size()) + frame;
    const int width = lstGraphs_->sizeHintForColumn(0) + frame + 4;
    list.setTop(std::max(box.top(), std::min(list.top(), list.bottom() + 1 - height)));
    list.setLeft(std::max(box.left(), std::min(list.left(), list.right() + 1 - width)));
  }
  lstGraphs_->setGeometry(list);
  if (flags.MultipleSeam == 0) {
    cmdViewGrid_->hide();
    cmdViewRes_->hide();
  }
  UpdateOpenerButtons();
  AddHistory("Results displayed");
  CenterForm(this);
}

void frmResTxtPlt::UpdateOpenerButtons() {
  const ResultsOpeners& o = ResultsWindowOpeners();
  cmdGraph_->setEnabled(static_cast<bool>(o.GraphCalc));
  cmdViewGrid_->setEnabled(static_cast<bool>(o.ViewGrid));
  cmdViewRes_->setEnabled(static_cast<bool>(o.CriticalChart));
  cmdRuv2DRes_->setEnabled(static_cast<bool>(o.Ruv2DOutput));
}

void frmResTxtPlt::Loadbuffer() {
  RichTextBox1_->setPlainText(LfText(Project().OutBuf(currentPage_)));
  RichTextBox1_->setEnabled(true);
  RichTextBox1_->setReadOnly(true);
}

void frmResTxtPlt::ShowPageNumber() { Label1_->setText(QString::number(currentPage_)); }

void frmResTxtPlt::NextPage() {
  const int last = Project().OutBufLastPage;
  if (currentPage_ < last) {
    ++currentPage_;
    Loadbuffer();
  }
  ShowPageNumber();
  Command5_->setEnabled(true);
  Command4_->setEnabled(currentPage_ < last);
}

void frmResTxtPlt::PreviousPage() {
  if (currentPage_ > 0) {
    --currentPage_;
    Loadbuffer();
  }
  ShowPageNumber();
  Command4_->setEnabled(true);
  Command5_->setEnabled(currentPage_ != 0);
}

void frmResTxtPlt::CopyPage() {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(Project().OutBuf(currentPage_)));
  AddHistory("Output page #" + std::string(" ") + std::to_string(currentPage_) +
             "copied to clipboard");
}

void frmResTxtPlt::CopyAll() {
  const std::string text = JoinPages(0, Project().OutBufLastPage);
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(text));
  AddHistory("Output copied to clipboard");
}

void frmResTxtPlt::PrintPage() { PrintCommand(false); }
void frmResTxtPlt::PrintAll() { PrintCommand(true); }

void frmResTxtPlt::PrintCommand(bool all) {
  printAborted_ = false;
  if (!ShowPrinterSetupDialog()) {
    SetWaitCursor(false);
    ReportCancelledDialog();
    printAborted_ = true;
  }
  if (printAborted_) {
    AddHistory("Printing aborted");
    return;
  }
  const bool printed =
      all ? PrintPages(0, Project().OutBufLastPage) : PrintPages(currentPage_, currentPage_);
  if (printed) AddHistory(all ? "All pages printed" : "Current page printed");
  Loadbuffer();
}

bool frmResTxtPlt::PrintPages(int first, int last) {
  printAborted_ = false;
  if (!ShowPrintDialog()) {
    SetWaitCursor(false);
    ReportCancelledDialog();
    printAborted_ = true;
  }
  if (printAborted_) {
    AddHistory("Printing aborted");
    return false;
  }
  // The pages run on without breaks of their own; Print All has no length limit.
  const std::string text = JoinPages(first, last);
  return static_cast<bool>(runProtected([&] {
    PrintReport(PrintStart);
    PrintReport(PrintBlock, text);
    PrintReport(PrintEnd);
  }));
}

void frmResTxtPlt::ToggleGraphList() {
  lstGraphs_->setVisible(!lstGraphs_->isVisible());
  if (lstGraphs_->isVisible()) {
    lstGraphs_->raise();
    lstGraphs_->setFocus();
  }
}

void frmResTxtPlt::ChooseGraph(int row) {
  QListWidgetItem* item = lstGraphs_->item(row);
  const ResultsOpeners& o = ResultsWindowOpeners();
  if (!item || !o.GraphCalc) return;
  const int kind = item->data(Qt::UserRole).toInt();
  o.GraphCalc(twin_, kind, this);
  lstGraphs_->hide();
}

void frmResTxtPlt::ViewPlots() {
  PlotSelectionState& s = PlotSelection();
  if (twin_ == ResultsTwin::Fenu) s.PlotType = 1;
  s.PlotFromInputForm = Twin(twin_).plotFromInputForm;
  frmPictureFixed* window = twin_ == ResultsTwin::Vorna ? NewPictureVORNA() : NewPictureFENU();
  plan_ = window;
  window->showBeside(this);
}

void frmResTxtPlt::ViewCriticalInterburden() {
  if (!ResultsWindowOpeners().CriticalChart) return;
  QWidget* chart = ResultsWindowOpeners().CriticalChart(this);
  if (!chart) return;
  chart_ = chart;
  QPointer<frmResTxtPlt> results = ResultsForm() ? ResultsForm().data() : this;
  // Placed by the frames, once more when the window manager has given the chart its own.
  PlaceOnceFramed(chart, [results, chart] {
    if (!results || !chart->isVisible()) return;
    const QRect area = AvailableArea(results);
    const QRect r = results->frameGeometry();
    const ChartPlacement place =
        PlaceCriticalChart(area.height() * kTwips, r.left() * kTwips, r.height() * kTwips,
                           chart->frameGeometry().height() * kTwips);
    if (place.ResultsTop) results->move(r.left(), area.top() + *place.ResultsTop / kTwips);
    const int chartTop =
        place.ChartTop ? area.top() + *place.ChartTop / kTwips : chart->frameGeometry().top();
    chart->move(place.ChartLeft / kTwips, chartTop);
    // Where the pair does not fit one above the other, the chart goes where the report's buttons
    // and the results window's other windows stay free.
    KeepClearOfButtons(results, chart);
  });
}

void frmResTxtPlt::ViewGrid() {
  if (ResultsWindowOpeners().ViewGrid) ResultsWindowOpeners().ViewGrid(this);
}

void frmResTxtPlt::Ruv2DOutput() {
  if (ResultsWindowOpeners().Ruv2DOutput) ResultsWindowOpeners().Ruv2DOutput(this);
}

void frmResTxtPlt::cmdOK_Click() { close(); }

void frmResTxtPlt::reject() { close(); }

void frmResTxtPlt::keyPressEvent(QKeyEvent* event) {
  // OK is the cancel button: Esc closes the window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cmdOK_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmResTxtPlt::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && Command4_->isEnabled())
    Command4_->setFocus();
}

void frmResTxtPlt::closeEvent(QCloseEvent* event) {
  // A disabled window (its plan window or a graph sweep is on) does not close.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  if (QWidget* caller = ResultsCaller()) {
    caller->unsetCursor();
    HandBackTo(caller, true);
  }
  if (chart_) chart_->close();
  if (ResultsWindowOpeners().CloseGraphWindow) ResultsWindowOpeners().CloseGraphWindow(twin_);
  // A run after this one makes a fresh window, even before this one is deleted.
  QPointer<frmResTxtPlt>& live = LiveWindows()[twin_ == ResultsTwin::Fenu ? 1 : 0];
  if (live == this) live = nullptr;
  // Not QDialog's close handling: it would run reject(), which closes again.
  event->accept();
}

frmResTxtPlt* ShowResultsWindow(ResultsTwin twin, QWidget* caller) {
  ResultsCaller() = caller;
  QPointer<frmResTxtPlt>& live = LiveWindows()[twin == ResultsTwin::Fenu ? 1 : 0];
  if (!live) live = new frmResTxtPlt(twin);
  live->show();
  live->raise();
  live->activateWindow();
  return live;
}

}  // namespace tesk
