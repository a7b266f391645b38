#pragma once
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tesk {

class AppDialogs;

// "View Source Files": pick a drive, a folder and a file matching a pattern; the file is shown
// read-only, or a copy of it opens in the external viewer. Pattern, folder and viewer choice are
// remembered.
class frmTextBrow : public QDialog {
  Q_OBJECT
 public:
  // `dialogs` runs the font dialog of "Set Font".
  explicit frmTextBrow(AppDialogs& dialogs, QWidget* parent = nullptr);

  // The folder of the last browse in this run ("" at start-up; not saved).
  static QString BrowseLastFolder;
  // Most bytes of a file the box shows.
  static constexpr qint64 MaxShownBytes = 4 * 1024 * 1024;

  // The file list's pattern: "*.*" matches every file; several patterns may be separated by
  // ";"; letter case is ignored. False for a pattern the list cannot use: the list then uses
  // "*.*" at once, and the box too once the typing ends (Enter, leaving the box, closing).
  static bool ValidPattern(const QString& pattern);
  static bool MatchesPattern(const QString& fileName, const QString& pattern);
  // Folder and file name joined with one "/" (a root folder gets none added).
  static QString JoinPath(const QString& folder, const QString& fileName);

  QString folder() const { return folder_; }
  void setFolder(const QString& folder);
  // The file clicked or entered in the file list.
  void ShowFile(const QString& fileName);

  QComboBox* Drive1 = nullptr;
  QListWidget* Dir1 = nullptr;
  QListWidget* File1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLabel* lblFolder = nullptr;  // the path of the folder listed
  QLabel* Label1 = nullptr;
  QPlainTextEdit* RichTextBox1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* cmdSetFont = nullptr;
  QPushButton* Command1 = nullptr;

 protected:
  void done(int result) override;
  void showEvent(QShowEvent* e) override;

 private:
  void fillFolders();
  void fillFiles();
  void patternChanged();
  void settlePattern();
  void setFont();
  bool applyBrowseFont();  // false when the system has no such font
  void openInViewer(const QString& path);

  AppDialogs& dialogs_;
  QString folder_;
  QString file_;  // the path of the file shown
  QString pattern_;
};

}  // namespace tesk
