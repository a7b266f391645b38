/*
 * Lets the user pick a folder through a drive list, an indented folder list and four shortcuts.
 * Shortcuts, drive changes and double-clicks all end in OpenFolder, which checks the folder,
 * records it as the open one and as its drive's latest, and redraws the list. Folder strings are
 * kept with a trailing "/", which the prefix matching against drive roots relies on. The choice
 * reaches Folders() only in done(), and only after OK has set its flag.
 */
#include "tools/ui/frmPath.h"

#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/ui/WindowServices.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStorageInfo>

#include <algorithm>

namespace tesk {
namespace {

using K = ControlKind;

QString q(const std::string& s) { return QString::fromStdString(s); }

// An empty folder becomes "/", so a shortcut whose path is empty leads to the root.
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The empty string is refused explicitly because QDir takes it as the current directory.
bool Listable(const std::string& folder) {
  const QDir dir(q(folder));
  return !folder.empty() && dir.exists() && dir.isReadable();
}

// The list's item data: the folder an item opens.
constexpr int kFolderRole = Qt::UserRole;

}  // namespace

VolumeSource SystemVolumes() {
  return {
      [] {
        // "/" is put in first, and the search below keeps it from appearing again when the mounted
        // volumes include it.
        std::vector<std::string> roots = {"/"};
        for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
          const std::string root = WithSlash(v.rootPath().toStdString());
          if (v.isValid() && std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
        }
        return roots;
      },
      [](const std::string& root) { return Listable(root); },
  };
}

// One shared source for the whole program. A replacement must be in place before a frmPath is
// constructed, since the constructor reads the roots once, while readable is asked again on each
// use.
VolumeSource& PickerVolumes() {
  static VolumeSource source = SystemVolumes();
  return source;
}

const std::vector<ControlSpec>& frmPath::Layout() {
  static const std::vector<ControlSpec> layout = {
      {"Drive1", K::Combo, "Drive", "", 120, 120, 5655, 315},
      {"Dir1", K::Picture, "Folders", "", 120, 540, 5655, 3135},
      {"Option1_0", K::Option, "User home", "", 120, 3780, 2415, 285},
      {"Option1_1", K::Option, "Application ", "", 120, 4080, 2415, 285},
      {"Option1_2", K::Option, "Current", "", 120, 4380, 2415, 285},
      {"Option1_3", K::Option, "User temporary", "", 120, 4680, 2415, 285},
      {"Command3", K::Button, "&Help", "", 2040, 5100, 1155, 375},
      {"Command1", K::Button, "&Cancel", "", 3330, 5100, 1155, 375},
      {"Command2", K::Button, "&OK", "", 4620, 5100, 1155, 375},
  };
  return layout;
}

frmPath::frmPath(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPath");
  setWindowTitle("Select Path");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  form_ = BuildForm(this, Layout());
  Drive1 = form_.get<QComboBox>("Drive1");
  // The folder list takes the place the table gives it.
  QWidget* place = form_.widget("Dir1");
  Dir1 = new QListWidget(this);
  Dir1->setObjectName("Dir1");
  Dir1->setAccessibleName("Folders");
  Dir1->setGeometry(place->geometry());
  setTabOrder(Drive1, Dir1);
  delete place;
  form_.add("Dir1", Dir1);

  // The drives are added before the signal is connected: the first item added to an empty combo
  // box becomes current, which would otherwise run Drive1_Change during construction.
  for (const std::string& root : PickerVolumes().roots()) Drive1->addItem(q(root));
  connect(Drive1, &QComboBox::currentIndexChanged, this, [this] {
    if (!selecting_) Drive1_Change();
  });
  auto open = [this](QListWidgetItem* item) {
    if (item) OpenFolder(item->data(kFolderRole).toString().toStdString());
  };
  connect(Dir1, &QListWidget::itemDoubleClicked, this, open);
  connect(Dir1, &QListWidget::itemActivated, this, open);
  OnOptionClick(form_.group("Option1"), [this](int index) { Option1_Click(index); });

  auto* ok = form_.get<QPushButton>("Command2");
  ok->setDefault(true);
  for (const char* name : {"Command1", "Command3"})
    form_.get<QPushButton>(name)->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Must be set before accept(), which calls done(), where the flag decides whether the folder
    // is written back.
    okPressed_ = true;
    accept();
  });
  connect(form_.get<QPushButton>("Command1"), &QPushButton::clicked, this, &QDialog::reject);
  connect(form_.get<QPushButton>("Command3"), &QPushButton::clicked, this, [] { ShowHelpHint(); });
  SetClientSizeTwips(this, 6000, 6000);
  setFixedSize(size());

  // Opening: the caller's folder.
  SetArrayIndex(form_.group("Option1"), 2);
  CenterForm(this);
  okPressed_ = false;
}

// The longest matching root wins, because "/" is a prefix of every absolute path. With the roots
// "/" and "/media/usb/", "/media/usb/a/" belongs to "/media/usb/", while "/media/usb2/" belongs to
// "/" thanks to the closing slash. The result is empty when no root matches.
std::string frmPath::DriveOf(const std::string& folder) const {
  std::string best;
  for (int i = 0; i < Drive1->count(); ++i) {
    const std::string root = Drive1->itemText(i).toStdString();
    if (folder.rfind(root, 0) == 0 && root.size() > best.size()) best = root;
  }
  return best;
}

void frmPath::SelectDrive(const std::string& root) {
  const int index = Drive1->findText(q(root));
  if (index < 0 || index == Drive1->currentIndex()) return;
  Drive1->setCurrentIndex(index);  // runs the drive change
}

void frmPath::Option1_Click(int index) {
  const DataFolders& f = Folders();
  // In the order of the buttons Option1_0 to Option1_3, since index selects from it directly.
  const std::string folders[] = {f.UserDataPath, f.AppPath, f.CurrentPath, f.UserTempPath};
  const std::string folder = WithSlash(folders[index]);
  const std::string root = DriveOf(folder);
  if (root.empty()) return;  // no such drive: the lists stay where they are
  if (drive_.empty()) {
    // First use: the list starts on the drive without asking it to change.
    selecting_ = true;
    Drive1->setCurrentIndex(Drive1->findText(q(root)));
    selecting_ = false;
    drive_ = root;
    // Opening the root first leaves the list showing something even if the shortcut's own folder
    // cannot be opened below.
    if (PickerVolumes().readable(root)) OpenFolder(root);
  } else if (root != drive_) {
    SelectDrive(root);
  }
  OpenFolder(folder);
}

// Returns to the folder last open on the drive, or to its root if there is none or it can no
// longer be opened. When the drive is unreadable, drive_ and the folder list stay as they were.
void frmPath::Drive1_Change() {
  const std::string root = Drive1->currentText().toStdString();
  if (!PickerVolumes().readable(root)) {
    ShowMessage(
        "Windows is unable to read selected drive. Make sure the door is closed and the disk is "
        "formatted "
        "and free of errors",
        MbOk, Titles().ErrorTitle);
    return;
  }
  drive_ = root;
  const auto it = current_.find(root);
  if (!(it != current_.end() && OpenFolder(it->second))) OpenFolder(root);
}

bool frmPath::OpenFolder(const std::string& folder) {
  // Cleaning resolves ".." before the drive is looked up: "/media/usb/../x" becomes "/media/x",
  // which is not on "/media/usb/". It also drops a trailing slash, so WithSlash puts one back.
  const std::string path = WithSlash(QDir::cleanPath(q(folder)).toStdString());
  if (!Listable(path) || DriveOf(path).empty() || !PickerVolumes().readable(DriveOf(path)))
    return false;
  dirPath_ = path;
  current_[DriveOf(path)] = path;
  ShowFolder();
  return true;
}

void frmPath::ShowFolder() {
  // The open folder's chain from its drive's root, then its subfolders one level deeper.
  Dir1->clear();
  // The scan starts just past the root, so the root's own slashes add no entries. For the root
  // "/media/usb/" and the folder "/media/usb/a/b/" the chain is the root, "/media/usb/a/" and
  // "/media/usb/a/b/", indented by 0, 2 and 4 spaces, and subfolders follow at 6.
  const std::string root = DriveOf(dirPath_);
  std::vector<std::string> chain = {root};
  for (size_t pos = root.size(); pos < dirPath_.size(); ++pos)
    if (dirPath_[pos] == '/') chain.push_back(dirPath_.substr(0, pos + 1));
  int depth = 0;
  for (const std::string& folder : chain) {
    const QString name = folder == root ? q(root) : QDir(q(folder)).dirName();
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, Dir1);
    item->setData(kFolderRole, q(folder));
    ++depth;
  }
  Dir1->setCurrentRow(int(chain.size()) - 1);
  const QStringList subfolders =
      QDir(q(dirPath_)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& sub : subfolders) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + sub, Dir1);
    item->setData(kFolderRole, q(dirPath_) + sub + "/");
  }
}

// Both accept() and reject() pass through here, so Cancel and Esc close the dialog without
// touching CurrentPath. The flag is cleared so that a later showing of the same dialog starts
// without it.
void frmPath::done(int result) {
  if (okPressed_ && !dirPath_.empty()) Folders().CurrentPath = WithSlash(dirPath_);
  okPressed_ = false;
  QDialog::done(result);
}

}  // namespace tesk
