/*
 * Shows the general settings in a fixed-size dialog and stores them once they are confirmed. The
 * constructor builds the controls from a table, connects them and ends by loading the current
 * values, with a flag raised so that filling the boxes brings up no messages. OK checks the typed
 * text and marks the dialog modified only when nothing is refused. OK, Cancel and the close box
 * all end in done(), where that mark decides whether the controls are copied to the shared
 * settings, applied and saved. The history font skips this path and enters the settings as soon as
 * it is chosen.
 */
#include "tools/ui/frmSet.h"

#include "services/DataFolders.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/AppDialogs.h"
#include "services/ui/WindowServices.h"
#include "tools/OptionsChecks.h"
#include "tools/ui/SettingsControls.h"
#include "tools/ui/frmPath.h"

#include <QFileInfo>
#include <QValidator>

namespace tesk {
namespace {

using K = ControlKind;

QString q(const std::string& s) { return QString::fromStdString(s); }

// The extension box: typed text in capitals, at most three characters.
class ExtensionValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // The text is rewritten in place, so the box shows capitals while the user types. Invalid makes
  // the line edit refuse the change: "dat" becomes "DAT", and a fourth letter does not go in.
  // Empty text is Acceptable here and is left to the check on OK.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return input.size() <= 3 ? Acceptable : Invalid;
  }
};

// The check boxes and the settings they carry.
constexpr SettingsBinding kUnits[] = {{"optUnits", &Settings::DefaultUnits}};
// Form_Load shows and CopyOut stores through this same table, so a new check box needs a row here
// as well as one in Layout().
constexpr SettingsBinding kChecks[] = {
    {"chkDispHist", &Settings::DisplayHistoryWin},
    {"chkKeepRecentFL", &Settings::KeepFileNames},
    {"chkShowDiscl", &Settings::ShowDisclaim},
    {"chkMaxMenu", &Settings::MaxMainMenu},
    {"chkEnableTB", &Settings::EnableMainMenuToolbar},
    {"chkShortNames", &Settings::ShortRecentFiles},
    {"chkLoadLastInputFile", &Settings::LoadLastInputFile},
    {"chkUpdate", &Settings::RemindAnnualUpdates},
    {"chkCopyExamples", &Settings::CopyExampleFiles},
};

}  // namespace

// The table is built on the first call and shared afterwards. A container's row stands before the
// rows placed in it, and a box before the label that names it in its last field. Options ending in
// _0 and _1 are reached as one group, so optUnits_1 is group("optUnits")[1].
const std::vector<ControlSpec>& frmSet::Layout() {
  static const std::vector<ControlSpec> layout = {
      {"Frame1", K::Frame, "Default units", "", 120, 120, 7455, 735},
      {"optUnits_0", K::Option, "ft, in, lbs, psi, pcf", "Frame1", 240, 300, 3375, 285},
      {"optUnits_1", K::Option, "m, cm, kN, MPa, kN/m3", "Frame1", 3840, 300, 3375, 285},
      {"Frame2", K::Frame, "Data file options", "", 120, 960, 7455, 1575},
      {"Text1", K::TextBox, "", "Frame2", 3360, 300, 615, 285},
      {"Label1", K::Label, "Default extension for data files:", "Frame2", 0, 0, 0, 285, 0, 0,
       "Text1"},
      {"Label2", K::Label, "Path:", "Frame2", 240, 720, 1215, 285},
      {"Text2", K::TextBox, "Path", "Frame2", 240, 1080, 5175, 285},
      {"cmdSetPath", K::Button, "Set / Change Path", "Frame2", 5520, 1035, 1815, 375},
      {"Frame3", K::Frame, "Miscellaneous options", "", 120, 2640, 7455, 2535},
      {"chkDispHist", K::CheckBox, "Display command history window", "Frame3", 240, 300, 3495, 285},
      {"chkKeepRecentFL", K::CheckBox, "Keep recent filelist", "Frame3", 240, 600, 3495, 285},
      {"chkShortNames", K::CheckBox, "Short names in  file list", "Frame3", 240, 900, 3495, 285},
      {"chkLoadLastInputFile", K::CheckBox, "Load last input file", "Frame3", 240, 1200, 3495, 285},
      {"chkCopyExamples", K::CheckBox, "Copy example files", "Frame3", 240, 1500, 3495, 285},
      {"chkShowDiscl", K::CheckBox, "Show disclaimer at start-up", "Frame3", 3840, 300, 3495, 285},
      {"chkMaxMenu", K::CheckBox, "Maximize main menu at start-up", "Frame3", 3840, 600, 3495, 285},
      {"chkEnableTB", K::CheckBox, "Enable toolbar", "Frame3", 3840, 900, 3495, 285},
      {"chkUpdate", K::CheckBox, "Check for updates", "Frame3", 3840, 1200, 3495, 285},
      {"Text3", K::TextBox, "", "Frame3", 3960, 1920, 1095, 285},
      {"Label3", K::Label, "Size of command history window (chars)", "Frame3", 0, 0, 0, 285, 0, 0,
       "Text3"},
      {"Command5", K::Button, "&History Font", "Frame3", 5400, 1875, 1815, 375},
      {"Frame4", K::Frame, "External text (ASCII) viewer", "", 120, 5280, 7455, 1095},
      {"Text4", K::TextBox, "", "Frame4", 1440, 300, 5775, 285},
      {"Label4", K::Label, "Viewer spec:", "Frame4", 0, 0, 0, 285, 0, 0, "Text4"},
      {"cmdSetDefault", K::Button, "Reset Default", "Frame4", 1440, 660, 1695, 375},
      {"cmdSelect", K::Button, "&Select", "Frame4", 3240, 660, 1215, 375},
      {"cmdHelp", K::Button, "Help", "", 3360, 6540, 1335, 375},
      {"cmdCancel", K::Button, "Cancel", "", 4800, 6540, 1335, 375},
      {"cmdOK", K::Button, "OK", "", 6240, 6540, 1335, 375},
  };
  return layout;
}

frmSet::frmSet(AppDialogs& dialogs, SettingsHost host, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), host_(std::move(host)) {
  setObjectName("frmSet");
  setWindowTitle("Settings");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  form_ = BuildForm(this, Layout());
  // setValidator() does not take ownership; making the box the parent is what deletes the
  // validator along with it.
  form_.box("Text1")->setValidator(new ExtensionValidator(form_.box("Text1")));
  form_.label("Label2")->setBuddy(form_.box("Text2"));

  auto onClick = [this](const char* button, std::function<void()> handler) {
    connect(form_.get<QPushButton>(button), &QPushButton::clicked, this, std::move(handler));
  };
  auto* ok = form_.get<QPushButton>("cmdOK");
  ok->setDefault(true);
  // Qt makes a dialog's push buttons auto-default, so Enter would press whichever of these has the
  // focus. With that off, Enter stays with OK.
  for (const char* name :
       {"cmdCancel", "cmdHelp", "cmdSetPath", "Command5", "cmdSetDefault", "cmdSelect"})
    form_.get<QPushButton>(name)->setAutoDefault(false);
  onClick("cmdOK", [this] { cmdOK_Click(); });
  onClick("cmdCancel", [this] { reject(); });
  onClick("cmdHelp", [] { ShowHelpHint(); });
  onClick("cmdSetPath", [this] { cmdSetPath_Click(); });
  onClick("Command5", [this] { Command5_Click(); });
  onClick("cmdSetDefault",
          [this] { form_.box("Text4")->setText(q(std::string(DefaultExternalEditor))); });
  onClick("cmdSelect", [this] { cmdSelect_Click(); });
  // toggled, unlike clicked, also fires when code changes a box, so these handlers run during
  // Form_Load too; the two that show messages test loading_ for that reason.
  connect(form_.check("chkDispHist"), &QCheckBox::toggled, this, [this] { chkDispHist_Click(); });
  connect(form_.check("chkKeepRecentFL"), &QCheckBox::toggled, this,
          [this] { EnableShortNames(); });
  connect(form_.check("chkShortNames"), &QCheckBox::toggled, this, [this] {
    if (!loading_)
      ShowMessage("Option will take effect upon restarting this program", MbOk,
                  Titles().DefaultMsgTitle);
  });
  connect(form_.check("chkCopyExamples"), &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_ && on)
      ShowMessage(
          "When this option is enabled, every time the program runs, it will try to copy the "
          "example "
          "files from the install directory to the " +
              Folders().RootDataPath +
              " directory. The modified files will not be overridden, but missing files will be "
              "replaced. ",
          MbOk, "");
  });
  for (const char* name : {"Text1", "Text2", "Text3", "Text4"})
    SelectAllTextOnFocus(form_.box(name));

  SetClientSizeTwips(this, 7785, 7440);
  // Freezes the size set on the line before, so the two calls must keep this order.
  setFixedSize(size());
  Form_Load();
}

void frmSet::Form_Load() {
  SetMessageTitles(10);
  AddHistory("Editing Settings");
  form_.group("optUnits")[0]->setText(q(UnitSystemText(0)));
  form_.group("optUnits")[1]->setText(q(UnitSystemText(1)));
  // Must be raised before any box is filled: a stored tick on chkShortNames would otherwise show
  // the restart message each time the dialog opens.
  loading_ = true;
  modified_ = false;
  const Settings& s = settings();
  ShowGroups(form_, kUnits);
  form_.check("chkDispHist")->setChecked(s.DisplayHistoryWin == 1);
  form_.box("Text3")->setText(QString::number(s.MaxDisplaySize));
  ShowChecks(form_, kChecks);
  // Called directly because toggled stays silent when a stored value equals the box's initial
  // state. With the history window off, Text3 and the font button would otherwise stay enabled.
  chkDispHist_Click();
  EnableShortNames();
  form_.box("Text2")->setText(q(s.DataPath));
  form_.box("Text1")->setText(q(s.FileExtension).toUpper());
  form_.box("Text4")->setText(q(s.ExternalEditor));
  loading_ = false;
  CenterForm(this);
}

void frmSet::chkDispHist_Click() {
  const bool on = form_.check("chkDispHist")->isChecked();
  form_.box("Text3")->setEnabled(on);
  form_.widget("Command5")->setEnabled(on);
}

// Only availability changes; the tick on chkShortNames is kept while the box is disabled.
void frmSet::EnableShortNames() {
  form_.check("chkShortNames")->setEnabled(form_.check("chkKeepRecentFL")->isChecked());
}

// The typed path is handed over in the shared CurrentPath and read back from there, so a cancelled
// picker returns the same text to the box. The DataPath setting itself waits for CopyOut().
void frmSet::cmdSetPath_Click() {
  Folders().CurrentPath = form_.box("Text2")->text().toStdString();
  frmPath picker(this);
  dialogs_.execModal(picker);
  // The picker changes the folder only on its OK.
  form_.box("Text2")->setText(q(Folders().CurrentPath));
}

// Writes straight to the shared settings, but this method does not save them; the section is
// written by done() after an OK.
void frmSet::Command5_Click() {
  Settings& s = settings();
  QFont preset(q(s.DisplayFontName));
  preset.setPointSizeF(s.DisplayFontSize);
  preset.setBold(s.DisplayFontBold != 0);
  preset.setItalic(s.DisplayFontItalic != 0);
  if (const std::optional<QFont> chosen = dialogs_.fontDialog(this, preset)) {
    s.DisplayFontName = chosen->family().toStdString();
    s.DisplayFontSize = ClampFontSize(chosen->pointSizeF());
    // Bold and italic are stored as -1 or 0, while the preset above accepts any nonzero value as
    // set.
    s.DisplayFontBold = chosen->bold() ? -1 : 0;
    s.DisplayFontItalic = chosen->italic() ? -1 : 0;
  }
  if (host_.applyDisplayFont) host_.applyDisplayFont();
}

void frmSet::cmdSelect_Click() {
  FileDialogRequest request;
  request.title = "Select External Editor";
  request.filter = "All Files (*)";
  // Opens the file dialog where the current viewer lies: "C:/Tools/edit.exe" gives "C:/Tools",
  // while a bare file name gives the working directory.
  request.directory = QFileInfo(form_.box("Text4")->text()).absolutePath();
  if (const std::optional<QString> chosen = dialogs_.fileDialog(this, request))
    form_.box("Text4")->setText(*chosen);
}

// A refused entry leaves the dialog open with modified_ still false, so the user can correct it or
// cancel.
void frmSet::cmdOK_Click() {
  if (!CheckTypedBox(form_.box("Text3"), "Size of Command History Window")) return;
  const SettingsCheck check = ValidateSettings(form_.box("Text2")->text().toStdString(),
                                               form_.box("Text3")->text().toStdString(),
                                               form_.box("Text1")->text().toStdString());
  // The path goes back into the box even when something is refused, because CopyOut() later reads
  // the box and must store the path that was checked.
  form_.box("Text2")->setText(q(check.path));
  switch (check.refused) {
    case SettingsRefusal::None:
      // Has to precede accept(), which runs done() before it returns, and done() reads this flag.
      modified_ = true;
      accept();
      break;
    case SettingsRefusal::Path:
      form_.box("Text2")->setFocus();
      break;
    case SettingsRefusal::Extension:
      form_.box("Text1")->setFocus();
      break;
    case SettingsRefusal::Size:
      break;
  }
}

// Runs only from done() after a successful OK, so the texts it reads have passed the checks there.
void frmSet::CopyOut() {
  Settings& s = settings();
  StoreGroups(form_, kUnits);
  StoreChecks(form_, kChecks);
  s.MaxDisplaySize = ReadWholeText(form_.box("Text3")->text().toStdString());
  s.FileExtension = form_.box("Text1")->text().toStdString();
  s.DataPath = form_.box("Text2")->text().toStdString();
  s.ExternalEditor = form_.box("Text4")->text().toStdString();
}

// unloaded_ lets the closing work run once, even if done() is called again. It is never reset, so
// one dialog object serves one editing session.
void frmSet::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    if (modified_) {
      // The copy comes first because the steps after it work from the shared settings, not from
      // the controls.
      CopyOut();
      ApplyHistorySettings();
      if (host_.applyMainSettings) host_.applyMainSettings();
      AddHistory("Settings Modified");
      SaveDefaultSettings(SettingsSectionNo);
    } else {
      AddHistory("Settings Not Modified");
    }
  }
  // Kept last: the base call hides the dialog and emits its finished signals, and receivers should
  // find the new settings in place.
  QDialog::done(result);
}

}  // namespace tesk
