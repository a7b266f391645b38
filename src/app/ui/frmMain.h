#pragma once
#include <QMainWindow>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace tesk {

class AppDialogs;
struct UpdateHost;

// The program's one top-level window: File, Input, Utilities and Help menus, five toolbar
// buttons, the logo, the version label and the history pane. Every user command starts here.
class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(AppDialogs& dialogs, QWidget* parent = nullptr);
  ~frmMain() override;

  // Load step: recent-file menu, settings, disclaimer, centring, update check. Unless Loaded,
  // the program must end without showing the window.
  enum class LoadResult { Loaded, DisclaimerRefused };
  LoadResult Form_Load();
  // The start-up update check. When the user takes a newer version, its dialog runs on beside
  // the shown window and ends the program once the setup program has started.
  void CheckForUpdates();
  // Acts on the pending "Next Form" / "Prev Form" requests.
  void Form_Activate();

  // Public operations used by other windows.
  void FileNew(bool resetName, bool resetUnits);
  void SetEditOptions();
  void SetEditOptionsProject();
  bool FileMenuSave(bool forceDialog);
  void LoadProjFile();
  void SetCaption();  // tag, file name, "*" while modified
  void ApplyMainSettings();
  void ApplyDisplayFont();

  // Menu and toolbar commands by the index of their item.
  void mnuFileItem_Click(int index);
  void mnuFileArray_Click(int index);
  void mnuEditItem_Click(int index);
  void mnuUtilItem_Click(int index);
  void mnuHelpItem_Click(int index);
  // Runs a Help command with the example hand-over around it: cleared before, and the example
  // the command handed over (if any) opened after it.
  void RunHelpCommand(const std::function<void()>& command);
  void Toolbar1_ButtonClick(int button);

  // The save question of every command that replaces or ends the project. Enter answers Yes,
  // or No with `noByDefault` (opening or importing over a project only looked at must not
  // write over its file).
  enum class SaveAnswer { NotModified, Saved, Discarded, Cancelled };
  SaveAnswer AskSaveChanges(const std::string& fileName, bool noByDefault = false);

  // Windows that later parts of the program provide: Input items 1 (development) and 2
  // (longwall). The opener creates the parameter form (its load step fills the controls) and
  // returns it unshown; the main window stays disabled while it is open. Without an opener
  // the item stays disabled.
  using FormOpener = std::function<QWidget*(frmMain&)>;
  void setInputFormOpener(int index, FormOpener opener);

  bool unloaded() const { return unloaded_; }

 signals:
  // The program must end now whatever other windows are open (the disclaimer was refused).
  void programEnded();

 public:
  // Controls, named as the program shows them; index = the menu item's index.
  QPlainTextEdit* txtMain = nullptr;
  QToolBar* Toolbar1 = nullptr;
  QLabel* Picture1 = nullptr;
  QLabel* lblVer = nullptr;
  QMenu* mnuFile = nullptr;
  QMenu* mnuEdit = nullptr;
  QMenu* mnuUtil = nullptr;
  QMenu* mnuHelp = nullptr;
  std::array<QAction*, 16> mnuFileItem{};
  std::array<QAction*, 5> mnuFileArray{};
  std::array<QAction*, 3> mnuEditItem{};
  std::array<QAction*, 9> mnuUtilItem{};
  std::array<QAction*, 13> mnuHelpItem{};
  std::array<QAction*, 6> ToolbarButton{};  // 1..5

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  UpdateHost updateHost();
  void endForUpdate();  // a setup program started: leave in order
  void buildMenus();
  void addItems(QMenu* menu, const char* name, const char* const* captions, QAction** items,
                int count, void (frmMain::*handler)(int));
  void buildToolbar();
  void buildCentre();
  void BuildRecentMenu();
  void RefreshRecentMenu();
  void AddRecentFile();
  void RefreshCommandStates();
  void ShowDescriptionDialog();
  // File items 10 and 11: the empty-project question, then report page 0 is written.
  bool PrepareInputReport();
  void PrintInputReport();
  void PreviewInputReport();
  void ToggleHistoryPane();
  void FileConversion();
  void HelpMenu(int item);
  void OpenHelpDocument(const std::string& fileName, bool reportStartFailure);
  bool ShowProjFileDialog(int mode, std::string& initialPath);
  bool ShowImportFileDialog(int format);
  // The dialog's own filter lists the files of each extension, in capitals and small letters.
  bool ShowFileDialog(bool save, std::string& initialPath,
                      const std::vector<std::string>& extensions, const std::string& title);
  bool AskSaveBeforeReplacing();  // the save question before CurrentFileName replaces the project
  // The import of CurrentFileName, which the caller has set: 0 development, 1 longwall, 2 multiple
  // seam.
  void LoadImportFile(int format);
  void Form_Unload();
  void OpenProgramUpdates();
  // Help > Disclaimer refused: the save question (Yes / No only), then the program ends.
  void EndAfterRefusal();
  void CenterLogo();
  void queueActivate();

  AppDialogs& dialogs_;
  QWidget* logoArea_ = nullptr;
  std::array<FormOpener, 3> inputFormOpeners_{};
  std::string LastOpenPath;
  std::string LastSavePath;
  bool DialogCancelFlag = false;
  bool RecentMenuShown = false;
  bool unloaded_ = false;
};

}  // namespace tesk
