/*
 * Turns menu, toolbar and window events into project commands and keeps caption, menus and buttons
 * in step with the open project. The project is process-wide state: a command that opens another
 * file first puts the open project's name in PrevFileName and the wanted one in CurrentFileName,
 * then calls a load step that asks about unsaved changes and restores the old name if the file is
 * refused. Dialogs run through the shared dialog service, while input forms open as stacked
 * windows. Shutting down goes through Form_Unload, whose flag makes later events and commands
 * harmless to a window that is ending.
 */
#include "app/ui/frmMain.h"

#include "app/AppTexts.h"
#include "services/ui/AppDialogs.h"
#include "app/ui/AppGlue.h"
#include "app/ui/ToolbarIcons.h"
#include "services/ui/WindowStacking.h"
#include "app/ui/frmConvert.h"
#include "app/ui/frmDisclaimer.h"
#include "app/ui/frmPreview.h"
#include "app/ui/frmTextBrow.h"
#include "app/ui/frmTESKDesc.h"
#include "laminated/ui/frmGridColors.h"
#include "project/InputReport.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/PrintDialogs.h"
#include "services/ProgramInfo.h"
#include "services/ReportPrinter.h"
#include "services/Settings.h"
#include "services/ui/HelpKey.h"
#include "services/ui/WindowServices.h"
#include "tools/ui/UpdateCheck.h"
#include "tools/DocTables.h"
#include "tools/ui/frmResource.h"
#include "tools/ui/frmSet.h"
#include "tools/ui/frmTESKOpts.h"
#include "tools/ui/frmUnits.h"
#include "tools/ui/frmUpdate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>

namespace tesk {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kQuitTitle = "TESK - RUV";
constexpr const char* kWindowTag = "TESK";

// Blank names count as untitled, and case does not matter: "Untitled" matches, "untitled.tes" does
// not.
bool isUntitled(const std::string& name) {
  return QString::fromStdString(name).trimmed().isEmpty() ||
         QString::fromStdString(name).toUpper() == "UNTITLED";
}

}  // namespace

frmMain::frmMain(AppDialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs) {
  setObjectName("frmMain");
  setWindowTitle(q(std::string(ProgramShortName)));
  setWindowIcon(ProgramIcon());
  buildMenus();
  buildToolbar();
  buildCentre();
  resize(900, 640);

  // Needs the text pane, so it follows the build steps above.
  BindHistoryPane(txtMain);
  InstallHelpKey(*this, [this] {
    if (!unloaded_) mnuHelpItem_Click(0);
  });
}

// The history is reached through a global accessor and can outlive this window; without this, a
// later history line could call back into a destroyed pane.
frmMain::~frmMain() { History().onChanged = nullptr; }

// Changes the current folder first, so relative paths resolve against the program folder from here
// on. A refused disclaimer returns before centring and the update check, and the caller then drops
// the window unshown.
frmMain::LoadResult frmMain::Form_Load() {
  QDir::setCurrent(q(glue::AppPath()));
  BuildRecentMenu();
  ApplyMainSettings();
  CenterLogo();
  if (settings().ShowDisclaim == 1 && !ShowDisclaimer(dialogs_, this))
    return LoadResult::DisclaimerRefused;
  CenterForm(this);
  CheckForUpdates();
  SetEditOptions();
  return LoadResult::Loaded;
}

// The member has the same name as the free function, hence the full qualification. The callback
// ends the program through endForUpdate.
void frmMain::CheckForUpdates() {
  ::tesk::CheckForUpdates(this, updateHost(), [this] { endForUpdate(); });
}

UpdateHost frmMain::updateHost() {
  UpdateHost host;
  // Installing leaves through the normal close path: the save question first.
  host.askSaveBeforeInstall = [this] {
    // Saved, discarded and unmodified projects let the installation go on; only a cancelled
    // question stops it.
    return AskSaveChanges(Project().CurrentFileName) != SaveAnswer::Cancelled;
  };
  return host;
}

// Unloading first sets the flag that makes closeEvent accept at once, so the save question already
// put by the update host is not asked a second time.
void frmMain::endForUpdate() {
  Form_Unload();
  close();
}

// A zero timer lets the current event finish before any form opens. With this window as its
// context, the call is dropped if the window is destroyed first.
void frmMain::queueActivate() {
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

bool frmMain::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) queueActivate();
  return QMainWindow::event(e);
}

// Opens the form that a closing dialog has asked for through the pending flags. It does nothing
// while the window is unloaded, disabled or behind a modal dialog; the flags then stay set for the
// next activation.
void frmMain::Form_Activate() {
  if (unloaded_ || !isEnabled() || QApplication::activeModalWidget()) return;
  if (RecentMenuShown) mnuFileArray[0]->setVisible(true);
  ProjectState& p = Project();
  if (p.PendingParmForm) {
    // Cleared before the form opens, because opening and closing it activates this window again
    // and would otherwise open the form once more.
    p.PendingParmForm = false;
    mnuEditItem_Click(p.TeskFormData.Method != 0 ? 2 : 1);
  }
  if (p.PendingDescForm) {
    p.PendingDescForm = false;
    mnuEditItem_Click(0);
  }
}

void frmMain::SetCaption() {
  const ProjectState& p = Project();
  setWindowTitle(q(FormCaption(kWindowTag, p.CurrentFileName, !p.ProjectSaved)));
}

// ---- project commands -------------------------------------------------------------------

void frmMain::FileNew(bool resetName, bool resetUnits) {
  glue::ProjectFileNew(resetName, resetUnits);
  SetEditOptions();
}

// Picks the input form item by the mining type in the settings, where SetEditOptionsProject goes
// by the open project. An item is enabled only when its opener has been registered, so the two
// items are never enabled together.
void frmMain::SetEditOptions() {
  const bool longwall = settings().ProjectMining != 0;
  mnuEditItem[1]->setEnabled(!longwall && inputFormOpeners_[1] != nullptr);
  mnuEditItem[2]->setEnabled(longwall && inputFormOpeners_[2] != nullptr);
  RefreshCommandStates();
}

// To be called whenever the open project may have changed its type. Method 0 enables item 1, other
// values enable item 2.
void frmMain::SetEditOptionsProject() {
  const bool longwall = Project().TeskFormData.Method != 0;
  mnuEditItem[1]->setEnabled(!longwall && inputFormOpeners_[1] != nullptr);
  mnuEditItem[2]->setEnabled(longwall && inputFormOpeners_[2] != nullptr);
  RefreshCommandStates();
}

void frmMain::setInputFormOpener(int index, FormOpener opener) {
  // Other indexes are ignored. The states are refreshed below because a menu item stays disabled
  // as long as its opener is missing.
  if (index == 1 || index == 2) inputFormOpeners_[index] = std::move(opener);
  SetEditOptionsProject();
}

// The print button copies the state of the File menu's print item. The form button follows the
// project's own type, even when the menu items were just set from the settings.
void frmMain::RefreshCommandStates() {
  ToolbarButton[3]->setEnabled(mnuFileItem[10]->isEnabled());
  const bool longwall = Project().TeskFormData.Method != 0;
  ToolbarButton[5]->setEnabled(inputFormOpeners_[longwall ? 2 : 1] != nullptr);
}

// Only Cancelled tells the caller to stop. Closing the box counts as Cancelled, and so does a Yes
// whose save fails or is called off, so that a caller never drops work the user wanted to keep.
// With noByDefault, Enter answers No.
frmMain::SaveAnswer frmMain::AskSaveChanges(const std::string& fileName, bool noByDefault) {
  if (Project().ProjectSaved) return SaveAnswer::NotModified;
  const int answer = glue::AskDirect(
      "Save changes to: " + QuotedName(fileName) + "?",
      MbYesNoCancel + MbIconQuestion + (noByDefault ? MbDefaultButton2 : 0), kQuitTitle);
  if (answer == IdNo) return SaveAnswer::Discarded;
  if (answer != IdYes) return SaveAnswer::Cancelled;
  if (!FileMenuSave(false)) return SaveAnswer::Cancelled;
  AddRecentFile();
  return SaveAnswer::Saved;
}

// Mode 1 opens, 2 saves and 3 picks a project to import. The chosen path lands in CurrentFileName
// and in initialPath, which is the folder memory of the caller.
bool frmMain::ShowProjFileDialog(int mode, std::string& initialPath) {
  // The example projects and the projects the batch run writes end in ".tes": the open dialog
  // lists them beside the files of the chosen extension.
  const std::string tes = "TES";
  std::vector<std::string> extensions{mode == 3 ? tes : settings().FileExtension};
  if (mode == 1) extensions.push_back(tes);
  return ShowFileDialog(mode == 2, initialPath, extensions,
                        mode == 3 ? "Import TESK Project Files" : "");
}

// Shares its folder memory with the open dialog, so both start where the last file was picked.
bool frmMain::ShowImportFileDialog(int format) {
  return ShowFileDialog(false, LastOpenPath, {glue::ImportExtension(format)},
                        glue::ImportDialogTitle(format));
}

// Asks for one file. On success CurrentFileName and initialPath both hold the full path; on cancel
// they keep their values, DialogCancelFlag is set and the result is false. Callers that need the
// old project name must therefore save it before the call.
bool frmMain::ShowFileDialog(bool save, std::string& initialPath,
                             const std::vector<std::string>& extensions, const std::string& title) {
  DialogCancelFlag = false;
  ProjectState& p = Project();
  FileDialogRequest request;
  request.mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
  if (!QString::fromStdString(p.CurrentFileName).trimmed().isEmpty())
    request.fileName = QFileInfo(q(p.CurrentFileName)).fileName();
  if (initialPath.empty()) {
    QString dataPath = q(settings().DataPath);
    // "/data/" becomes "/data", but a lone "/" is kept because it is the root folder.
    if (dataPath.endsWith('/') && dataPath.size() > 1) dataPath.chop(1);
    request.directory = dataPath;
  } else {
    // The remembered path may be a folder or a file; for a file, its folder is used.
    const QFileInfo info(q(initialPath));
    request.directory = info.isDir() ? info.filePath() : info.path();
  }
  QStringList patterns;
  for (const std::string& extension : extensions) {
    const QString ext = q(extension);
    // An empty extension means no restriction, so it replaces the patterns collected so far and
    // ends the search.
    if (ext.isEmpty()) {
      patterns = QStringList{"*"};
      break;
    }
    // Both spellings are listed for file systems that tell case apart: "TES" gives "*.TES *.tes".
    // The check keeps a repeated extension from being listed twice.
    for (const QString& pattern : {"*." + ext.toUpper(), "*." + ext.toLower()})
      if (!patterns.contains(pattern)) patterns << pattern;
  }
  const QString ownFilter =
      QString("%1 Files (%2)").arg(q(Titles().ExeNameUpper), patterns.join(' '));
  request.filter = "All Files (*)";
  request.filter += ";;" + ownFilter;
  request.selectedFilter = ownFilter;
  request.defaultSuffix = q(settings().FileExtension);
  request.title = q(title);
  const std::optional<QString> chosen = dialogs_.fileDialog(this, request);
  if (!chosen) {
    DialogCancelFlag = true;
    return false;
  }
  p.CurrentFileName = chosen->toStdString();
  initialPath = p.CurrentFileName;
  return true;
}

// Saves under the current name or asks for one first. "/work/a.tes" is written at once unless
// forceDialog is set, while "a.tes" or an untitled project brings up the dialog. The recent list
// and the caption are left to the callers.
bool frmMain::FileMenuSave(bool forceDialog) {
  ProjectState& p = Project();
  const std::string before = p.CurrentFileName;
  // A name without a folder (a converted project's) would be written into the program folder.
  if (forceDialog || isUntitled(p.CurrentFileName) || !q(p.CurrentFileName).contains('/')) {
    if (!ShowProjFileDialog(2, LastSavePath)) return false;
  }
  bool saved = false;
  // Two kinds of failure are told apart here: r is false when an error broke off the save, saved
  // is false when the save itself reported failure. Either one counts as not saved.
  const ProtectedResult r = runProtected([&] { saved = glue::ProjectFileSave(); });
  if (!r || !saved) {
    // A failed save leaves the project under the name it had.
    p.CurrentFileName = before;
    return false;
  }
  return true;
}

// Expects the open project's name in PrevFileName and the wanted file in CurrentFileName. With
// "/p/a.tes" open and "/p/b.tes" wanted, the names are a during the question and b again after Yes
// or No; after Cancel, CurrentFileName stays a. False means the caller must not load.
bool frmMain::AskSaveBeforeReplacing() {
  ProjectState& p = Project();
  if (p.ProjectSaved) return true;
  const std::string chosen = p.CurrentFileName;
  // A Yes saves under CurrentFileName, so the open project needs its own name back; otherwise it
  // would be written over the file about to be opened.
  p.CurrentFileName = p.PrevFileName;
  const SaveAnswer answer = AskSaveChanges(p.PrevFileName, true);
  if (answer == SaveAnswer::Cancelled)
    return false;  // the open project stays as it was, under its own name
  // The save may have gone through the dialog and given the project a new name; a refused load
  // must fall back to that one.
  if (answer == SaveAnswer::Saved) p.PrevFileName = p.CurrentFileName;
  p.CurrentFileName = chosen;
  return true;
}

// Opens CurrentFileName in place of the open project; callers set PrevFileName beforehand. The
// recent list, caption and menu items change only once the file has been read.
void frmMain::LoadProjFile() {
  ProjectState& p = Project();
  if (!AskSaveBeforeReplacing()) return;
  bool opened = false;
  const ProtectedResult r = runProtected([&] { opened = glue::ProjectFileOpen(); });
  if (!r || !opened) {
    // The reader keeps the previous project when a file is refused; so does its name.
    p.CurrentFileName = p.PrevFileName;
    SetEditOptionsProject();
    return;
  }
  AddRecentFile();
  SetCaption();
  SetEditOptionsProject();
  if (settings().ShowInputScreenOnLoad == 1) ShowDescriptionDialog();
}

// Follows the same name protocol as LoadProjFile: PrevFileName holds the open project,
// CurrentFileName the file to import.
void frmMain::LoadImportFile(int format) {
  ProjectState& p = Project();
  // The description is read as a marked block while an import runs; afterwards the project
  // has no file format of its own.
  struct FormatScope {
    ~FormatScope() { Project().ProjFileFormat = 0; }
  } formatScope;
  if (!AskSaveBeforeReplacing()) return;
  // Set only after the save question, so that a save made there still runs with the open project's
  // own format.
  p.ProjFileFormat = kProjFileFormatImport;
  bool imported = false;
  const ProtectedResult r = runProtected([&] {
    WaitCursor busy;
    imported = glue::ProjectImport(format);
  });
  if (!r || !imported) {
    // A refused file leaves the open project as it was, and so its name.
    p.CurrentFileName = p.PrevFileName;
    return;
  }
  // An imported project is saved under a new name, never over the file it came from.
  p.CurrentFileName = kUntitledName;
  SetCaption();
  SetEditOptionsProject();
  if (settings().ShowInputScreenOnLoad == 1) ShowDescriptionDialog();
}

void frmMain::mnuFileItem_Click(int index) {
  if (unloaded_) return;
  ProjectState& p = Project();
  switch (index) {
    case 0:  // New: asks about unsaved changes first; Enter keeps the file as it is
      if (AskSaveChanges(p.CurrentFileName, true) == SaveAnswer::Cancelled) return;
      FileNew(true, true);
      SetCaption();
      SetEditOptionsProject();
      if (settings().ShowInputScreenOnLoad == 1) ShowDescriptionDialog();
      break;
    case 1:
      // Recorded before the dialog, which overwrites CurrentFileName with the choice.
      p.PrevFileName = p.CurrentFileName;
      if (ShowProjFileDialog(1, LastOpenPath)) LoadProjFile();
      break;
    case 2:
    case 3:
      // Item 3 always asks for a name; item 2 asks only when the current one cannot be used.
      if (FileMenuSave(index == 3)) {
        AddRecentFile();
        SetCaption();
      }
      break;
    case 5:
    case 6:
    case 7:
      p.PrevFileName = p.CurrentFileName;
      if (!ShowImportFileDialog(index - 5)) {
        p.CurrentFileName = kUntitledName;
        SetCaption();
        break;
      }
      // Items 5, 6 and 7 stand for import formats 0, 1 and 2.
      LoadImportFile(index - 5);
      break;
    case 9:  // the choice stays in force for every later print job
      if (!ShowPrinterSetupDialog()) ReportCancelledDialog();
      break;
    case 10:
    case 11:
      if (PrepareInputReport()) index == 10 ? PrintInputReport() : PreviewInputReport();
      break;
    case 13: {
      frmTextBrow browser(dialogs_, this);
      dialogs_.execModal(browser);
      break;
    }
    case 15:
      close();
      // Returns instead of breaking, so the menu states are not refreshed on a window that may
      // just have been unloaded.
      return;
    default:
      break;
  }
  SetEditOptionsProject();
}

// Fills output buffer 0, which PrintInputReport then prints; so it must succeed before either
// report command runs. An empty project is reported only if the user says Yes, and Enter answers
// No.
bool frmMain::PrepareInputReport() {
  ProjectState& p = Project();
  if (p.ProjectEmpty) {
    if (ShowMessage("Current file is empty. Continue?", MbYesNo + MbIconQuestion + MbDefaultButton2,
                    "") != IdYes)
      return false;
  }
  // The report echoes the working records of the project type, so they are refreshed first.
  CopyBeforePrint(p);
  if (p.TeskFormData.Method == 0)
    VORNA_LoadOutBuf0(0);
  else
    FENU_LoadOutBuf0(0);
  return true;
}

void frmMain::PreviewInputReport() {
  frmPreview preview(this);
  dialogs_.execModal(preview);
}

void frmMain::PrintInputReport() {
  const ProjectState& p = Project();
  // Start, block and end make up one print job and must keep this order.
  runProtected([&] {
    PrintReport(PrintStart);
    PrintReport(PrintBlock, p.OutBuf(0));
    PrintReport(PrintEnd);
  });
}

void frmMain::mnuFileArray_Click(int index) {
  // Entry 0 is the separator; entries 1 to 4 are files.
  if (index < 1 || index > 4 || unloaded_) return;
  ProjectState& p = Project();
  // Must come before RecentGet, which makes the entry the current file name.
  p.PrevFileName = p.CurrentFileName;
  const std::string name = glue::RecentGet(index);
  if (name.empty()) {
    p.CurrentFileName = p.PrevFileName;
    return;
  }
  LoadProjFile();
  SetEditOptionsProject();
}

void frmMain::mnuEditItem_Click(int index) {
  if (unloaded_) return;
  if (index == 0) {
    ShowDescriptionDialog();
    return;
  }
  // An index without a registered opener is ignored. The opener returns a loaded but unshown form,
  // which is then stacked on this window; the callback lets Form_Activate handle a form requested
  // meanwhile.
  if ((index == 1 || index == 2) && inputFormOpeners_[index]) {
    WaitCursor busy;
    Project().InputFormCaller = "frmMain";
    QWidget* form = inputFormOpeners_[index](*this);
    ShowStackedChild(this, form, [this] { Form_Activate(); });
  }
}

void frmMain::ShowDescriptionDialog() {
  // The first callback starts a new project with a fresh name but keeps the units; the second
  // refits the menu items to the project type.
  frmTESKDesc dialog([this] { FileNew(true, false); }, [this] { SetEditOptionsProject(); }, this);
  dialogs_.execModal(dialog);
  if (dialog.DescModified()) SetCaption();
  // "Next Form" is acted on once this window is active again.
  queueActivate();
}

void frmMain::mnuUtilItem_Click(int index) {
  switch (index) {
    case 0: {
      frmSet dialog(dialogs_, {[this] { ApplyMainSettings(); }, [this] { ApplyDisplayFont(); }},
                    this);
      dialogs_.execModal(dialog);
      break;
    }
    case 1: {
      // This window is not modal and outlives the call, so it is allocated on the heap, unlike the
      // dialogs in the other cases.
      auto* options = new frmTESKOpts(dialogs_);
      options->Form_Load();
      ShowStackedChild(this, options);
      break;
    }
    case 2: {
      frmGridColors dialog(
          [this](QWidget* parent, const QColor& c) { return dialogs_.colorDialog(parent, c); },
          this);
      dialogs_.execModal(dialog);
      break;
    }
    case 3: {
      frmUnits dialog(this);
      dialogs_.execModal(dialog);
      break;
    }
    case 4:
      FileConversion();
      break;
    case 6:
      History().clear();
      break;
    case 7:
      ToggleHistoryPane();
      break;
    case 8:
      // Copies the whole stored history, not a selection, and does nothing while the pane is
      // hidden.
      if (!txtMain->isHidden()) QGuiApplication::clipboard()->setText(q(History().Text));
      break;
    default:
      break;
  }
}

// Conversion changes the open project in place, so it is refused for an empty project and for one
// with unsaved changes.
void frmMain::FileConversion() {
  ProjectState& p = Project();
  if (p.ProjectEmpty) {
    ShowMessage("Current file is empty", MbOk + MbDefaultButton2, "");
    return;
  }
  if (!p.ProjectSaved) {
    ShowMessage("Save Current File before accessing this option", MbOk, "");
    return;
  }
  const std::string original = p.CurrentFileName;
  frmConvert dialog([this] { SetCaption(); }, this);
  dialogs_.execModal(dialog);
  // The converted project's name has no folder: its save dialog starts in the original's.
  if (p.CurrentFileName != original) LastSavePath = original;
}

void frmMain::mnuHelpItem_Click(int index) {
  RunHelpCommand([this, index] { HelpMenu(index); });
}

// A help command may leave a request to load an example project. The state is reset first, so that
// an old request is not served again; after the command, -1 marks a request, and the example is
// loaded by the same steps as a recent file, save question included.
void frmMain::RunHelpCommand(const std::function<void()>& command) {
  ExampleLoadState& example = ExampleLoad();
  example.reset();
  command();
  if (example.ExampleLoadRequested == -1 && !unloaded_) {
    ProjectState& p = Project();
    p.PrevFileName = p.CurrentFileName;
    p.CurrentFileName = example.ExampleLoadPath;
    LoadProjFile();
    SetEditOptionsProject();
  }
}

void frmMain::HelpMenu(int item) {
  const std::string shortName(ProgramShortName);
  switch (item) {
    case 0:
    case 1:  // contents and index: the help file opens whole; the viewer has no topics here
      // A viewer that fails to start is passed over in silence here, but reported for the PDF
      // below.
      OpenHelpDocument(shortName + ".CHM", false);
      break;
    case 2:
      OpenHelpDocument(shortName + ".PDF", true);
      break;
    case 4:
      ShowMessage(OptionNotActiveText, MbOk, "");
      break;
    case 6: {
      frmResource dialog(this);
      dialogs_.execModal(dialog);
      break;
    }
    case 8:
      if (!ShowDisclaimer(dialogs_, this)) EndAfterRefusal();
      break;
    case 10:
      OpenProgramUpdates();
      break;
    case 12:
      glue::AskDirect(AboutText(Titles().ExeNameUpper, glue::ProgramVersion()),
                      MbOk + MbIconInformation, AboutTitle(Titles().ExeNameUpper), glue::HelpFile(),
                      1000);
      break;
    default:
      break;
  }
}

void frmMain::EndAfterRefusal() {
  // The terms were refused, so the program ends whatever is answered; but a modified project is
  // saved or knowingly dropped first. A save that did not happen asks again.
  while (!Project().ProjectSaved &&
         glue::AskDirect("Save changes to: " + QuotedName(Project().CurrentFileName) + "?",
                         MbYesNo + MbIconQuestion, kQuitTitle) == IdYes) {
    // A failed or cancelled save leaves ProjectSaved false, so the loop asks again; answering No
    // is the other way out.
    if (FileMenuSave(false)) AddRecentFile();
  }
  // Unloading before close() makes closeEvent accept without putting the save question once more.
  Form_Unload();
  close();
  emit programEnded();  // other top-level windows must not keep the program running
}

void frmMain::OpenProgramUpdates() {
  frmUpdate dialog(updateHost(), {}, this);
  dialogs_.execModal(dialog);
  // No save question here: the update host asks it before an installation starts.
  if (dialog.SetupStarted()) endForUpdate();
}

// A missing file is always reported; reportStartFailure decides only whether a failed start of the
// viewer is.
void frmMain::OpenHelpDocument(const std::string& fileName, bool reportStartFailure) {
  const QString path = glue::FindInDataFolder(fileName);
  if (path.isEmpty()) {
    ShowMessage(HelpFileMissingText(fileName), MbOk, "");
    return;
  }
  if (!OpenDocument(path.toStdString()) && reportStartFailure)
    ShowMessage(OperationFailedText, MbOk, "");
}

// Each button runs the matching menu command, so a change made there holds for the toolbar too.
void frmMain::Toolbar1_ButtonClick(int button) {
  switch (button) {
    case 1:
      mnuFileItem_Click(1);
      break;
    case 2:
      mnuFileItem_Click(2);
      break;
    case 3:
      mnuFileItem_Click(10);
      break;  // "Print Data File" prints
    case 4:
      mnuEditItem_Click(0);
      break;
    case 5:
      mnuEditItem_Click(Project().TeskFormData.Method != 0 ? 2 : 1);
      break;
    default:
      break;
  }
}

// ---- recent files ------------------------------------------------------------------------

void frmMain::BuildRecentMenu() {
  glue::RecentBuild();
  RefreshRecentMenu();
}

// Captions count from 0 and menu entries from 1, so entry 1 shows captions[0]. Entries past the
// end of the list or with an empty caption are hidden, and RecentMenuShown tells whether at least
// one is visible.
void frmMain::RefreshRecentMenu() {
  const std::vector<std::string> captions = glue::RecentCaptions();
  RecentMenuShown = false;
  for (int i = 1; i <= 4; ++i) {
    const bool shown = i <= int(captions.size()) && !captions[i - 1].empty();
    // A single & would become a shortcut mark in the menu: "R&D.tes" is passed as "R&&D.tes" and
    // shows as written.
    mnuFileArray[i]->setText(shown ? q(captions[i - 1]).replace("&", "&&") : QString());
    mnuFileArray[i]->setVisible(shown);
    RecentMenuShown = RecentMenuShown || shown;
  }
}

// Adds the current file, so it must run after a load or save has settled CurrentFileName. The menu
// is rebuilt only when the list may have changed.
void frmMain::AddRecentFile() {
  if (!glue::RecentAdd()) return;
  RefreshRecentMenu();
  mnuFileArray[0]->setVisible(glue::RecentSeparatorVisible());
}

// ---- shut-down ---------------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent* e) {
  // Form_Unload has already run, and its callers have dealt with unsaved changes, so nothing is
  // asked again.
  if (unloaded_) {
    e->accept();
    return;
  }
  // A window that another window has disabled is not closed by the window manager.
  if (!isEnabled()) {
    e->ignore();
    return;
  }
  if (AskSaveChanges(Project().CurrentFileName) == SaveAnswer::Cancelled) {
    e->ignore();
    return;
  }
  // Reached only when the changes were saved, dropped or absent; a cancelled question has left the
  // window open above.
  Form_Unload();
  e->accept();
}

void frmMain::Form_Unload() {
  // Set first, so that activations, menu commands and the help key arriving from now on return at
  // once.
  unloaded_ = true;
  SaveDefaultSettings(FileMenuSection);
  // Undoes the separator switch made at start-up.
  glue::RestoreDecimal();
}

}  // namespace tesk
