// The main window's controls: menus, toolbar, logo, version label and history pane, and
// their layout. The commands behind them are in frmMain.cpp.
#include "app/ui/frmMain.h"

#include "app/ui/AppGlue.h"
#include "app/ui/ToolbarIcons.h"
#include "services/AppError.h"
#include "services/Desktop.h"
#include "services/Settings.h"
#include "services/ui/WindowServices.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace tesk {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// At 96 dpi a pixel is 15 twips, so 1200 / 15 makes the pane 80 pixels high.
constexpr int kHistoryPaneHeight = 1200 / 15;  // 1200 twips

// A command handler's last resort: an error that escaped its own handling goes to the error
// classifier (its message ends the command), never out of the event loop.
void runCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    // The command may have thrown while it still had the wait cursor up, so that is cleared before
    // the error is reported.
    SetWaitCursor(false);
    HandleError(ToAppError(e), true);
  }
}

}  // namespace

// Menu items by index; a caption "-" is a separator.
void frmMain::addItems(QMenu* menu, const char* name, const char* const* captions, QAction** items,
                       int count, void (frmMain::*handler)(int)) {
  // Separators use up an index like any other entry, so a caption's place in the list is the
  // number its handler receives. In the Utilities list the "-" is number 5 and Clear History
  // Window is therefore 6. The caller's count must not exceed the length of either array.
  for (int i = 0; i < count; ++i) {
    QAction* a = QString(captions[i]) == "-" ? menu->addSeparator() : menu->addAction(captions[i]);
    a->setObjectName(QString("%1_%2").arg(name).arg(i));
    if (!a->isSeparator())
      connect(a, &QAction::triggered, this,
              [this, i, handler] { runCommand([&] { (this->*handler)(i); }); });
    items[i] = a;
  }
}

void frmMain::buildMenus() {
  mnuFile = menuBar()->addMenu("&File");
  mnuFile->setObjectName("mnuFile");
  const struct {
    int index;
    const char* caption;
    QKeySequence key;
  } fileItems[] = {
      {0, "&New", QKeySequence("Ctrl+N")},
      {1, "&Open...", QKeySequence("Ctrl+O")},
      {2, "&Save ", QKeySequence("Ctrl+S")},
      {3, "Save &As...", {}},
      {5, "&Import VORNA Project...", {}},
      {6, "&Import FENU Project...", {}},
      {7, "&Import YORB Project...", {}},
      {9, "Printer Set&up...", {}},
      {10, "&Print", QKeySequence("Ctrl+P")},
      {11, "Print Pre&view...", {}},
      {13, "&View Source Files...", QKeySequence("Ctrl+W")},
      {15, "E&xit", {}},
  };
  int next = 0;
  // The table must stay in ascending index order: each index it skips is filled with a separator.
  // After Save As (3) next is 4, so reaching the entry with index 5 first puts a separator in slot
  // 4; the same happens at 8, 12 and 14, which leaves no null entry in the array.
  for (const auto& f : fileItems) {
    for (; next < f.index; ++next) {
      mnuFileItem[next] = mnuFile->addSeparator();
      mnuFileItem[next]->setObjectName(QString("mnuFileItem_%1").arg(next));
    }
    QAction* a = mnuFile->addAction(f.caption);
    a->setObjectName(QString("mnuFileItem_%1").arg(f.index));
    a->setShortcut(f.key);
    // f refers to the local table, which is gone once buildMenus returns, so the slot captures a
    // copy of the index.
    const int index = f.index;
    connect(a, &QAction::triggered, this,
            [this, index] { runCommand([&] { mnuFileItem_Click(index); }); });
    mnuFileItem[index] = a;
    next = index + 1;
  }
  // The recent files close the File menu: a hidden separator, then up to four entries.
  mnuFileArray[0] = mnuFile->addSeparator();
  mnuFileArray[0]->setObjectName("mnuFileArray_0");
  mnuFileArray[0]->setVisible(false);
  // The four entries are made once, blank and hidden, with their handlers already bound to 1 to 4;
  // showing a recent file then needs only a text and setVisible.
  for (int i = 1; i <= 4; ++i) {
    QAction* a = mnuFile->addAction(QString());
    a->setObjectName(QString("mnuFileArray_%1").arg(i));
    a->setVisible(false);
    connect(a, &QAction::triggered, this,
            [this, i] { runCommand([&] { mnuFileArray_Click(i); }); });
    mnuFileArray[i] = a;
  }

  mnuEdit = menuBar()->addMenu("&Input");
  mnuEdit->setObjectName("mnuEdit");
  const char* editCaptions[] = {"Project &Description...", "Room and Pillar &Parameters...",
                                "Longwall Gate..."};
  addItems(mnuEdit, "mnuEditItem", editCaptions, mnuEditItem.data(), 3,
           &frmMain::mnuEditItem_Click);

  mnuUtil = menuBar()->addMenu("&Utilities");
  mnuUtil->setObjectName("mnuUtil");
  // ApplyMainSettings and ToggleHistoryPane address the history commands by number within 6 to 8,
  // so a caption inserted before them means changing those numbers too.
  const char* utilCaptions[] = {
      "&Settings...",          "&Options...",           "Grid Colors...",
      "&Unit Conversions...",  "&File Conversion...",   "-",
      "&Clear History Window", "Close History &Window", "Co&py History &Window"};
  addItems(mnuUtil, "mnuUtilItem", utilCaptions, mnuUtilItem.data(), 9,
           &frmMain::mnuUtilItem_Click);

  mnuHelp = menuBar()->addMenu("&Help");
  mnuHelp->setObjectName("mnuHelp");
  const char* helpCaptions[] = {"Help &Contents...",      "Help &Index...",
                                "Help in &PDF format...", "-",
                                "E&xamples...",           "-",
                                "&Resource Files...",     "-",
                                "&Disclaimer...",         "-",
                                "Program Updates...",     "-",
                                "&About the Program..."};
  addItems(mnuHelp, "mnuHelpItem", helpCaptions, mnuHelpItem.data(), 13,
           &frmMain::mnuHelpItem_Click);
  mnuHelpItem[0]->setShortcut(QKeySequence(Qt::Key_F1));
}

void frmMain::buildToolbar() {
  Toolbar1 = addToolBar("Toolbar1");
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setMovable(false);
  Toolbar1->setIconSize(QSize(24, 24));
  // The empty first entry lets button numbers 1 to 5 index the list directly; ToolbarButton[0]
  // stays null for the same reason.
  const char* tips[] = {"",
                        "Open Data File",
                        "Save Data File",
                        "Print Data File",
                        "Edit Description",
                        "Edit Project Data"};
  for (int b = 1; b <= 5; ++b) {
    QAction* a = Toolbar1->addAction(ToolbarIcon(b), tips[b]);
    a->setObjectName(QString("Toolbar1_%1").arg(b));
    a->setToolTip(tips[b]);
    connect(a, &QAction::triggered, this,
            [this, b] { runCommand([&] { Toolbar1_ButtonClick(b); }); });
    ToolbarButton[b] = a;
    if (b == 3) Toolbar1->addSeparator();
  }
}

void frmMain::buildCentre() {
  auto* central = new QWidget(this);
  central->setObjectName("centralWidget");
  logoArea_ = new QWidget(central);
  logoArea_->setObjectName("logoArea");
  // Showing or hiding the history pane changes the height of the logo area while the window keeps
  // its size. resizeEvent does not run then, so the filter recentres the logo.
  logoArea_->installEventFilter(this);
  Picture1 = new QLabel(logoArea_);
  Picture1->setObjectName("Picture1");
  Picture1->setPixmap(ProgramLogo(300, 160, Picture1->devicePixelRatioF()));
  Picture1->setFixedSize(300, 160);
  lblVer = new QLabel(logoArea_);
  lblVer->setObjectName("lblVer");
  lblVer->setText(q(glue::ProgramVersion()) + " ");
  lblVer->adjustSize();

  txtMain = new QPlainTextEdit(central);
  txtMain->setObjectName("txtMain");
  txtMain->setReadOnly(true);
  txtMain->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtMain->setFixedHeight(kHistoryPaneHeight);
  QPalette pal = txtMain->palette();
  pal.setColor(QPalette::Base, QColor(192, 192, 192));
  pal.setColor(QPalette::Text, Qt::black);
  txtMain->setPalette(pal);

  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(logoArea_, 1);
  layout->addWidget(txtMain);
  setCentralWidget(central);
}

bool frmMain::eventFilter(QObject* watched, QEvent* e) {
  if (watched == logoArea_ && e->type() == QEvent::Resize) CenterLogo();
  return QMainWindow::eventFilter(watched, e);
}

void frmMain::CenterLogo() {
  const QSize area = logoArea_->size();
  // In an area of 800 by 400 the 300 by 160 logo goes to (250, 120). In one only 200 wide the
  // offset would be -50; max turns it into 0, so the left edge stays in view and the right is cut.
  Picture1->move(std::max(0, (area.width() - Picture1->width()) / 2),
                 std::max(0, (area.height() - Picture1->height()) / 2));
  // The label is measured again first, because its right-aligned position depends on the width of
  // its current text and font.
  lblVer->adjustSize();
  lblVer->move(std::max(0, area.width() - lblVer->width() - 4), 2);
}

// CenterLogo uses logoArea_ unchecked, so buildCentre must have run before the window receives a
// resize event.
void frmMain::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  CenterLogo();
}

void frmMain::ApplyMainSettings() {
  const Settings& st = settings();
  const bool history = st.DisplayHistoryWin == 1;
  txtMain->setVisible(history);
  for (int i = 6; i <= 8; ++i) mnuUtilItem[i]->setEnabled(history);
  mnuUtilItem[7]->setText(history ? "Close History &Window" : "Restore History &Window");
  // Just the maximized bit is switched, so other state such as minimized or full screen is kept.
  if (st.MaxMainMenu == 1)
    setWindowState(windowState() | Qt::WindowMaximized);
  else
    setWindowState(windowState() & ~Qt::WindowMaximized);
  Toolbar1->setVisible(st.EnableMainMenuToolbar == 1);
}

void frmMain::ApplyDisplayFont() {
  const Settings& st = settings();
  // The tesk:: is needed: inside the class the bare name finds this member function, which hides
  // the free one.
  tesk::ApplyDisplayFont(txtMain, st.DisplayFontName, st.DisplayFontSize, st.DisplayFontBold != 0,
                         st.DisplayFontItalic != 0);
}

void frmMain::ToggleHistoryPane() {
  // isHidden tells whether the pane itself was hidden; isVisible would also be false while the
  // main window is not shown. The choice is not written to the settings, so the next
  // ApplyMainSettings puts the pane back to DisplayHistoryWin.
  const bool show = txtMain->isHidden();
  txtMain->setVisible(show);
  mnuUtilItem[7]->setText(show ? "Close History &Window" : "Restore History &Window");
  mnuUtilItem[8]->setEnabled(show);
}

}  // namespace tesk
