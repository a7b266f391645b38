/*
 * Lets the user walk drives and folders, narrow the file names by wildcard and read a file as
 * plain text, either in the dialog or as a copy in an external viewer. folder_, file_ and pattern_
 * hold the state, and the lists and path labels are filled from them. A change of folder goes
 * through setFolder, which moves the drive list and refills both lists; a change of pattern
 * refills the file list alone. The constructor restores the settings before it connects any
 * signal, so its own changes to the controls run no handlers. done writes the choices back when
 * the dialog closes.
 */
#include "app/ui/frmTextBrow.h"

#include "services/AppError.h"
#include "services/DataFolders.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/SequentialFile.h"
#include "services/Settings.h"
#include "services/ui/AppDialogs.h"
#include "services/ui/ControlFit.h"
#include "services/ui/QtDesktopPort.h"
#include "services/ui/WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tesk {

QString frmTextBrow::BrowseLastFolder;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Shows the path, whole as the label's tool tip; once laid out, a path too long for the label keeps
// its end, where the folder's or file's own name is.
void ShowPathEnd(QLabel* label, const QString& path) {
  label->setToolTip(path);
  // The margin counts on both sides and 4 pixels more stay free: contents 300 wide with no margin
  // leave 296 for the text.
  const int room = label->contentsRect().width() - 2 * label->margin() - 4;
  // Before the window is visible the label has no settled width to cut to, so the whole path goes
  // in; showEvent calls again once it has one.
  label->setText(label->window()->isVisible()
                     ? label->fontMetrics().elidedText(path, Qt::ElideLeft, room)
                     : path);
}

// Empty parts drop out, so "*.txt;;*.dat" gives two parts and ";" gives none. A part made of
// blanks survives the split and is refused by ValidPattern.
QStringList patternParts(const QString& pattern) { return pattern.split(';', Qt::SkipEmptyParts); }

QRegularExpression patternExpression(const QString& part) {
  const QString trimmed = part.trimmed();
  // "*.*" is every file, with or without an extension.
  const QString wildcard = trimmed == "*.*" ? QString("*") : trimmed;
  // The converted wildcard is anchored at both ends, so "*.txt" takes "a.TXT" but not "a.txt.bak".
  return QRegularExpression(QRegularExpression::wildcardToRegularExpression(wildcard),
                            QRegularExpression::CaseInsensitiveOption);
}

// The start of a file, at most `limit` bytes, cut back to a whole line when it was cut.
std::string readHead(const QString& path, qint64 limit) {
  const std::string file = path.toStdString();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ErrorFromErrno(errno, file);
  // One byte more than the limit is asked for, to tell a file that just fits from a longer one.
  // With a limit of 10, a 10-byte file reads 10 and stays whole; a longer one reads 11 and is cut.
  std::string bytes(static_cast<size_t>(limit) + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer ends the read with the eof and fail flags set, which is normal
  // here; only bad() means a real read error.
  if (in.bad()) throw AppError(57, StandardErrorText(57) + ": " + file);
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (static_cast<qint64>(bytes.size()) > limit) {
    bytes.resize(static_cast<size_t>(limit));
    const size_t lineEnd = bytes.find_last_of('\n');
    // With no line end in the part kept, there is no whole line to cut back to and all `limit`
    // bytes stay.
    if (lineEnd != std::string::npos) bytes.resize(lineEnd + 1);
  }
  return bytes;
}

}  // namespace

frmTextBrow::frmTextBrow(AppDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName("frmTextBrow");
  setWindowTitle("View Source Files");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  Drive1 = new QComboBox(this);
  Drive1->setObjectName("Drive1");
  Dir1 = new QListWidget(this);
  Dir1->setObjectName("Dir1");
  File1 = new QListWidget(this);
  File1->setObjectName("File1");
  Text2 = new QLineEdit(this);
  Text2->setObjectName("Text2");
  lblFolder = new QLabel(this);
  lblFolder->setObjectName("lblFolder");
  lblFolder->setFrameShape(QFrame::Box);
  lblFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblFolder->setAccessibleName("Current folder");
  lblFolder->setMinimumWidth(1);  // a long path must not widen the lists
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setFrameShape(QFrame::Box);
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label1->setAccessibleName("Current file:");
  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichTextBox1->setAccessibleName("View of Selected File");
  Check1 = new QCheckBox("Use external viewer", this);
  Check1->setObjectName("Check1");
  cmdSetFont = new QPushButton("Set &Font", this);
  cmdSetFont->setObjectName("cmdSetFont");
  Command1 = new QPushButton("OK", this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);

  // The buddy makes the caption's "&" letter move the focus to the control. The same text without
  // the "&" becomes the control's accessible name, "Select F&older:" giving "Select Folder:".
  auto label = [this](const char* text, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    l->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove('&'));
    return l;
  };
  auto* left = new QVBoxLayout;
  left->addWidget(label("Select &Drive:", Drive1));
  left->addWidget(Drive1);
  left->addWidget(label("Select F&older:", Dir1));
  left->addWidget(lblFolder);
  left->addWidget(Dir1, 1);
  left->addWidget(label("Select F&ile:", File1));
  left->addWidget(File1, 1);
  left->addWidget(label("P&attern:", Text2));
  left->addWidget(Text2);
  auto* right = new QVBoxLayout;
  auto* current = new QHBoxLayout;
  current->addWidget(new QLabel("Current file:", this));
  current->addWidget(Label1, 1);
  right->addLayout(current);
  right->addWidget(label("&View of Selected File", RichTextBox1));
  right->addWidget(RichTextBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Check1);
  buttons->addStretch();
  buttons->addWidget(cmdSetFont);
  buttons->addWidget(Command1);
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 2);
  layout->addLayout(right, 5);
  // The lists, the file's view and the captions under it keep their room at a larger font.
  setFixedSize(ScaledToText(this, {820, 520}));

  // Drives: the mounted roots, "/" first.
  QStringList roots{"/"};
  // "/" is in the list already, so the contains() test keeps it from appearing twice.
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (v.isValid() && v.isReady() && !roots.contains(v.rootPath())) roots << v.rootPath();
  }
  Drive1->addItems(roots);

  Settings& s = settings();
  // A blank filter is replaced in the settings themselves, so the lines below and later readers
  // see the same default.
  if (QString::fromStdString(s.BrowseDefaultFilter).trimmed().isEmpty())
    s.BrowseDefaultFilter = "*." + s.FileExtension;
  QString start = BrowseLastFolder.isEmpty() ? q(s.DataPath) : BrowseLastFolder;
  // pattern_ must be settled before the first setFolder, which fills the file list through it.
  pattern_ = q(s.BrowseDefaultFilter);
  if (!ValidPattern(pattern_)) pattern_ = "*.*";
  // A start folder that has gone away gives the home folder, else the root.
  if (!runProtected([&] { setFolder(start); }))
    setFolder(QDir(QDir::homePath()).exists() ? QDir::homePath() : QDir::rootPath());
  Text2->setText(pattern_);
  applyBrowseFont();
  Check1->setChecked(s.BrowseUseNotepad == 1);
  // The toggled handler is not connected yet, so the button's first state is set by hand.
  cmdSetFont->setEnabled(!Check1->isChecked());
  CenterForm(this);

  // activated comes only from the user's choice, so the setCurrentIndex in setFolder does not lead
  // back here.
  connect(Drive1, &QComboBox::activated, this, [this](int i) {
    runProtected([&] { setFolder(Drive1->itemText(i)); }, OnResume::Continue);
  });
  connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // The name is copied out first: setFolder clears Dir1, which deletes the item.
    const QString name = item->data(Qt::UserRole).toString();
    // For "[..]" the stored name is "..", so "/data/a" becomes "/data/a/.." and cleanPath in
    // setFolder turns that into "/data".
    runProtected([&] { setFolder(QDir(folder_).absoluteFilePath(name)); }, OnResume::Continue);
  });
  connect(File1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowFile(item->text()); });
  // Activation adds the Enter key to the mouse click above.
  connect(File1, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ShowFile(item->text()); });
  connect(Text2, &QLineEdit::textChanged, this, [this] { patternChanged(); });
  connect(Text2, &QLineEdit::editingFinished, this, [this] { settlePattern(); });
  connect(Check1, &QCheckBox::toggled, this, [this](bool on) { cmdSetFont->setEnabled(!on); });
  connect(cmdSetFont, &QPushButton::clicked, this, [this] { setFont(); });
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

// One bad part refuses the whole pattern. "*.txt;" passes, as its empty end is dropped, but
// "*.txt; " fails on the blank part.
bool frmTextBrow::ValidPattern(const QString& pattern) {
  const QStringList parts = patternParts(pattern);
  if (parts.isEmpty()) return false;
  for (const QString& part : parts) {
    // The parts are matched against bare file names, so one with a "/" could never match.
    if (part.trimmed().isEmpty() || part.contains('/') || !patternExpression(part).isValid())
      return false;
  }
  return true;
}

// One matching part is enough: "A.TXT" fails "*.dat" but passes "*.txt" in "*.dat;*.txt". A
// pattern without parts matches nothing.
bool frmTextBrow::MatchesPattern(const QString& fileName, const QString& pattern) {
  for (const QString& part : patternParts(pattern)) {
    if (patternExpression(part).match(fileName).hasMatch()) return true;
  }
  return false;
}

QString frmTextBrow::JoinPath(const QString& folder, const QString& fileName) {
  return folder.endsWith('/') ? folder + fileName : folder + '/' + fileName;
}

void frmTextBrow::setFolder(const QString& folder) {
  const QDir dir(folder);
  // Thrown before anything changes, so a missing folder leaves folder_ and both lists as they
  // were.
  if (!dir.exists()) throw AppError(76, StandardErrorText(76) + ": " + folder.toStdString());
  folder_ = QDir::cleanPath(dir.absolutePath());
  ShowPathEnd(lblFolder, folder_);
  // The drive list follows the folder.
  for (int i = Drive1->count() - 1; i >= 0; --i) {
    const QString root = Drive1->itemText(i);
    // The search runs from the end because "/", the first entry, matches every folder and would
    // hide the other roots. The added "/" keeps "/mnt/a" from claiming "/mnt/ab".
    if (folder_ == root || folder_.startsWith(root.endsWith('/') ? root : root + '/')) {
      Drive1->setCurrentIndex(i);
      break;
    }
  }
  fillFolders();
  fillFiles();
}

void frmTextBrow::fillFolders() {
  Dir1->clear();
  QDir dir(folder_);
  if (!dir.isRoot()) {
    auto* up = new QListWidgetItem("[..]", Dir1);
    up->setData(Qt::UserRole, "..");
  }
  // Hidden folders are left out, since entryList gives them only when QDir::Hidden is asked for;
  // the same holds for files in fillFiles.
  for (const QString& name :
       dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    // The brackets are for show only; the bare name travels in the item's data, where the
    // activation handler reads it.
    auto* item = new QListWidgetItem("[" + name + "]", Dir1);
    item->setData(Qt::UserRole, name);
  }
}

void frmTextBrow::fillFiles() {
  File1->clear();
  for (const QString& name : QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    // An item's text is the bare file name, which ShowFile joins to folder_ again.
    if (MatchesPattern(name, pattern_)) File1->addItem(name);
  }
}

void frmTextBrow::patternChanged() {
  // A pattern being typed is often not one yet (an empty box, an open "["): the list shows every
  // file meanwhile, and the box is left alone until the typing ends.
  const QString text = Text2->text();
  pattern_ = ValidPattern(text) ? text : QString("*.*");
  fillFiles();
}

void frmTextBrow::settlePattern() {
  // setText raises textChanged, so patternChanged brings pattern_ and the file list into line with
  // the box.
  if (!ValidPattern(Text2->text())) Text2->setText("*.*");
}

void frmTextBrow::ShowFile(const QString& fileName) {
  const QString path = JoinPath(folder_, fileName);
  // Kept whole, because the label may hold a shortened text and showEvent needs the full path to
  // fit it again.
  file_ = path;
  ShowPathEnd(Label1, path);
  if (Check1->isChecked()) {
    openInViewer(path);
    return;
  }
  // readHead stops at 4 * 1024 * 1024 = 4194304 bytes, so a longer file shows its whole lines up
  // to there.
  runProtected([&] {
    // Rich text is shown as its plain text.
    const std::string text = DecodeFileText(readHead(path, MaxShownBytes));
    RichTextBox1->setPlainText(q(text));
  });
}

void frmTextBrow::openInViewer(const QString& path) {
  std::string copy;
  // Asking for the folder can fail; `copy` is then still empty, and the test of `folder` below
  // returns before CopyTextFile could use it.
  const ProtectedResult folder = runProtected([&] { copy = PrivateTempFolder() + "~tmpbr.tmp"; });
  // The viewer opens only a copy that was written.
  if (!folder || !CopyTextFile(path.toStdString(), copy)) return;
  // The copy is a work file: a user who must open the file by hand wants the one picked.
  StartExternalViewer(copy, MbOk, Titles().ErrorTitle, path.toStdString());
}

// Puts the font held in the settings on the view. Both the constructor and setFont come through
// here, so the box shows what the settings say.
bool frmTextBrow::applyBrowseFont() {
  const Settings& s = settings();
  const QString family = q(s.BrowseFontName);
  // Qt would quietly substitute another family for an unknown one. Returning here leaves the box's
  // font alone and lets setFont report it.
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return false;
  QFont font(family);
  // A size of 0 or less counts as not set and leaves QFont's default size.
  if (s.BrowseFontSize > 0) font.setPointSizeF(s.BrowseFontSize);
  font.setBold(s.BrowseFontBold != 0);
  font.setItalic(s.BrowseFontItalic != 0);
  RichTextBox1->setFont(font);
  return true;
}

void frmTextBrow::setFont() {
  const QFont current = RichTextBox1->font();
  // A cancelled dialog gives back the font it started with.
  const QFont chosen = dialogs_.fontDialog(this, current).value_or(current);
  Settings& s = settings();
  // The size below is rounded, then clamped: 11.6 is stored as 12 and 30 as 24. A font sized in
  // pixels reports -1 points and leaves the stored size unchanged.
  s.BrowseFontName = chosen.family().toStdString();
  // The setting holds whole points from 7 to 24.
  if (chosen.pointSizeF() > 0)
    s.BrowseFontSize = static_cast<float>(std::clamp(std::round(chosen.pointSizeF()), 7.0, 24.0));
  // Set is written as -1; applyBrowseFont takes any value but 0 as set.
  s.BrowseFontBold = chosen.bold() ? -1 : 0;
  s.BrowseFontItalic = chosen.italic() ? -1 : 0;
  if (!applyBrowseFont()) ShowMessage("Invalid font selection", MbOk, Titles().ErrorTitle);
}

void frmTextBrow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The labels have their real width now, so the paths given to them before the dialog was shown
  // can be cut to fit.
  ShowPathEnd(lblFolder, folder_);
  ShowPathEnd(Label1, file_);
  // The focus moves once control is back in the event loop, after the showing is done. Command1 as
  // context drops the call if the button is gone by then.
  QTimer::singleShot(0, Command1, [this] { Command1->setFocus(); });
}

// OK, Escape and the close button all end here, and `result` is not looked at, so the choices are
// remembered however the dialog closes.
void frmTextBrow::done(int result) {
  settlePattern();  // a pattern the list refused is never remembered
  Settings& s = settings();
  // Read after settlePattern, which may just have put "*.*" in the box.
  s.BrowseDefaultFilter = Text2->text().toStdString();
  BrowseLastFolder = folder_;
  s.BrowseUseNotepad = Check1->isChecked() ? 1 : 0;
  SaveDefaultSettings(TextBrowseSection);
  QDialog::done(result);
}

}  // namespace tesk
