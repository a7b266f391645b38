/*
 * Lets the user edit the program options on four tabs and stores them when OK is accepted. The
 * constructor only builds and connects the controls, so Form_Load() has to be called afterwards to
 * fill them from the shared settings. Small handlers keep dependent controls in step, both while
 * loading and on later clicks. OK validates the parametric range and sets a flag; done(), which
 * also ends Cancel and the close box, reads it to decide whether to copy the controls back and
 * save the section. Commands owned by other modules are reached through one shared table of
 * functions.
 */
#include "tools/ui/frmTESKOpts.h"

#include "forms/CMRREstState.h"
#include "forms/ui/frmCMRREst.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/ui/AppDialogs.h"
#include "services/ui/WindowServices.h"
#include "tools/OptionsChecks.h"
#include "tools/ui/SettingsControls.h"

namespace tesk {
namespace {

using K = ControlKind;

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string text(const QLineEdit* box) { return box->text().toStdString(); }

// Zero-based page of SSTab1 that holds the range boxes, the same 2 as in their frame's "SSTab1/2".
// It must follow if the tabs are reordered.
constexpr int kTabOutputOptions = 2;

// The captions of SSTab1 are separated by bars, and a container such as "SSTab1/1" means the page
// with that zero-based index. The controls that are never shown are still created, because the
// constructor and CopyIn() look some of them up by name. Check7 is indented below Check5 because
// it depends on it.
std::vector<ControlSpec> MakeLayout() {
  // Table order is the creation order, and so the Tab order within each tab.
  std::vector<ControlSpec> t = {
      {"SSTab1", K::Tabs,
       "Edit / Print Options|View / Plot Options|Output Options|Multiple Seam Options", "", 120,
       120, 9855, 5160},
      // Tab 0.
      {"Frame3", K::Frame, "Edit menu options", "SSTab1/0", 240, 480, 5520, 1095},
      {"Check1", K::CheckBox, "Load the input form on file open / file new", "Frame3", 120, 300,
       5280, 285},
      {"chkInputCancel", K::CheckBox, "Issue warning when discarding changes in input form(s) ",
       "Frame3", 120, 660, 5280, 285},
      {"Frame4", K::Frame, "Print options", "SSTab1/0", 240, 1680, 5520, 1095},
      {"Check3", K::CheckBox, "Print module version information", "Frame4", 120, 300, 5280, 285},
      {"Check8", K::CheckBox, "Print plot reminders in output", "Frame4", 120, 660, 5280, 285},
      {"Frame18", K::Frame, "File association", "SSTab1/0", 240, 2880, 5520, 1215},
      {"cmdFileAssoc", K::Button, "Create File Association", "Frame18", 120, 300, 4215, 375},
      {"cmdFileAssocCurUser", K::Button, "Create File Association - Current User", "Frame18", 120,
       720, 4215, 375},
      {"Frame10", K::Frame, "Default project type", "SSTab1/0", 5880, 480, 3735, 1095},
      {"optMining_0", K::Option, "Development /  Room-and-Pillar", "Frame10", 120, 300, 3495, 285},
      {"optMining_1", K::Option, "Longwall Tailgate", "Frame10", 120, 660, 3495, 285},
      {"Frame15", K::Frame, "Default project options", "SSTab1/0", 5880, 1680, 3735, 1095},
      {"chkPillarRec", K::CheckBox, "Retreat Mining", "Frame15", 120, 300, 3495, 285},
      {"chkMultiple", K::CheckBox, "Multiple Seam", "Frame15", 120, 660, 3495, 285},
      {"Frame20", K::Frame, "Default CMRR", "SSTab1/0", 5880, 2880, 3735, 1215},
      {"cmdCMRR1", K::Button, "CMRR Estimator", "Frame20", 120, 300, 1815, 375},
      {"txtCMRR", K::TextBox, "", "Frame20", 2760, 345, 735, 285, 5},
      {"Label16", K::Label, "CMRR", "Frame20", 0, 0, 0, 285, 0, 0, "txtCMRR"},
      // Tab 1.
      {"Frame8", K::Frame, "View options", "SSTab1/1", 240, 480, 5520, 735},
      {"Check2", K::CheckBox, "View project file in child window", "Frame8", 120, 300, 5280, 285},
      {"Frame5", K::Frame, "Plot options", "SSTab1/1", 240, 1320, 5520, 2055},
      {"Check4", K::CheckBox, "Plot entry spacing dimensions", "Frame5", 120, 300, 5280, 285},
      {"Check5", K::CheckBox, "Plot crosscut spacing dimensions", "Frame5", 120, 660, 5280, 285},
      {"Check7", K::CheckBox, "Dimension crosscut spacing ONCE", "Frame5", 480, 1020, 4920, 285},
      {"Check6", K::CheckBox, "Dimension barriers and gobs", "Frame5", 120, 1380, 5280, 285},
      {"chkBeltEntry", K::CheckBox, "Longwall: Plot belt entry as entry #1", "Frame5", 120, 1740,
       5280, 285},
      {"Frame17", K::Frame, "View options", "SSTab1/1", 240, 3480, 5520, 735},
      {"Check9", K::CheckBox, "Plot Gob Length equal to max pillar row length", "Frame17", 120, 300,
       5280, 285},
      {"Frame7", K::Frame, "Plot gob width options", "SSTab1/1", 5880, 480, 3735, 1095},
      {"Option3_0", K::Option, "Plot gob width to scale", "Frame7", 120, 300, 3495, 285},
      {"Option3_1", K::Option, "Plot gob width schematically", "Frame7", 120, 660, 3495, 285},
      // The batch tools' controls: never shown.
      {"cmdImportProcCSV", K::Button, "Import and Process CSV file", "SSTab1/1", 6000, 1800, 3255,
       375},
      {"cmdImport", K::Button, "Import Excel Row (not Visible)", "SSTab1/1", 6000, 2280, 3255, 375},
      {"Text3", K::TextBox, "Row", "SSTab1/1", 6840, 2760, 855, 285, 5},
      {"Label3", K::Label, "Row:", "SSTab1/1", 0, 0, 0, 285, 0, 0, "Text3"},
      {"Label4", K::Label, "", "SSTab1/1", 6000, 3180, 3255, 285},
      // Tab 2.
      {"Frame1", K::Frame, "Output units (pressure/strength)", "SSTab1/2", 240, 480, 4575, 1095},
      {"Option1_0", K::Option, "psi", "Frame1", 120, 300, 4335, 285},
      {"Option1_1", K::Option, "psf", "Frame1", 120, 660, 4335, 285},
      {"Frame2", K::Frame, "Output units (load, load gradient)", "SSTab1/2", 240, 1680, 4575, 1095},
      {"Option2_0", K::Option, "lbs,  lbs/ft", "Frame2", 120, 300, 4335, 285},
      {"Option2_1", K::Option, "tons, tons/ft", "Frame2", 120, 660, 4335, 285},
      {"Frame12", K::Frame, "Graph export options", "SSTab1/2", 240, 2880, 4575, 735},
      {"chkOffice", K::CheckBox, "Do not ask if MS-Office is installed", "Frame12", 120, 300, 4335,
       285},
      {"Frame6", K::Frame, "Range of parametric analysis", "SSTab1/2", 5040, 480, 4575, 1095},
      {"Text1", K::TextBox, "", "Frame6", 2880, 300, 1095, 285, 10},
      {"Label1", K::Label, "Minimum value (%)", "Frame6", 0, 0, 0, 285, 0, 0, "Text1"},
      {"Text2", K::TextBox, "", "Frame6", 2880, 660, 1095, 285, 10},
      {"Label2", K::Label, "Maximum value (%)", "Frame6", 0, 0, 0, 285, 0, 0, "Text2"},
      {"Frame9", K::Frame, "Rounding of TESK SF", "SSTab1/2", 5040, 1680, 4575, 1455},
      {"Option4_0", K::Option, "Round to two decimals", "Frame9", 120, 300, 4335, 285},
      {"Option4_1", K::Option, "Truncate to two decimals", "Frame9", 120, 660, 4335, 285},
      {"Option4_2", K::Option, "Do not round", "Frame9", 120, 1020, 4335, 285},
      // Tab 3.
      {"Frame14", K::Frame, "Ruv2D cell size", "SSTab1/3", 240, 480, 2760, 1095},
      {"txtCellSizeEng", K::TextBox, "", "Frame14", 1800, 300, 780, 285},
      {"Label5", K::Label, "English Units (ft)", "Frame14", 0, 0, 0, 285, 0, 0, "txtCellSizeEng"},
      {"txtCellSizeMet", K::TextBox, "", "Frame14", 1800, 660, 780, 285},
      {"Label6", K::Label, "Metric Units (m)", "Frame14", 0, 0, 0, 285, 0, 0, "txtCellSizeMet"},
      {"Frame13", K::Frame, "Output options", "SSTab1/3", 3120, 480, 6495, 1095},
      {"chkRuv2DProgress", K::CheckBox,
       "Enable viewing of Ruv2D progress information (parameter forms)", "Frame13", 120, 300, 6255,
       285},
      {"chkRuv2DOut", K::CheckBox, "Enable viewing of Ruv2D output file(s)", "Frame13", 120, 660,
       6255, 285},
      {"Frame11", K::Frame, "Temporary file location", "SSTab1/3", 240, 1680, 9375, 1455},
      {"optTmpDir_0", K::Option, "Application directory (may not be allowed)", "Frame11", 120, 300,
       9135, 255},
      {"optTmpDir_1", K::Option, "User temporary directory (hidden) [default]", "Frame11", 120, 570,
       9135, 255},
      {"optTmpDir_2", K::Option, "Root directory (may not be allowed)", "Frame11", 120, 840, 9135,
       255},
      {"optTmpDir_3", K::Option, "MyHalvard temporary directory (not hidden)", "Frame11", 120, 1110,
       9135, 255},
      {"Frame16", K::Frame, "Single seam stress plot options", "SSTab1/3", 240, 3240, 9375, 855},
      {"optPlotSSstress_0", K::Option,
       "Plot average single seam stress per pillar (Longwall Gate / Room-and-Pillar)", "Frame16",
       120, 300, 9135, 255},
      {"optPlotSSstress_1", K::Option,
       "Plot average single seam stress per pillar including stress shedding (Ruv2D) ", "Frame16",
       120, 570, 9135, 255},
      {"Frame21", K::Frame, "Output Options NOT VISIBLE", "SSTab1/3", 240, 4200, 9375, 855},
      {"Check11", K::CheckBox, "Enable viewing of Ruv2D progress information (parameter forms)",
       "Frame21", 120, 240, 4575, 255},
      {"chkRuv2DProgOutput", K::CheckBox,
       "Enable viewing of Ruv2D progress information (output menu)", "Frame21", 4680, 240, 4575,
       255},
      {"Check10", K::CheckBox, "Enable viewing of RUV2D output file(s)", "Frame21", 120, 540, 4575,
       255},
      // Below the tab control.
      {"Command3", K::Button, "&Help", "", 5640, 5400, 1215, 375},
      {"Command1", K::Button, "&Cancel", "", 6960, 5400, 1215, 375},
      {"Command2", K::Button, "&OK", "", 8280, 5400, 1215, 375},
  };
  return t;
}

// The check boxes and the settings they carry.
constexpr SettingsBinding kChecks[] = {
    {"Check1", &Settings::ShowInputScreenOnLoad},
    {"chkInputCancel", &Settings::IssueWarningCancel},
    {"Check3", &Settings::PrintModuleHeader},
    {"Check8", &Settings::PrintPlotReminder},
    {"chkPillarRec", &Settings::ProjectPillarRec},
    {"chkMultiple", &Settings::ProjectMultiSeam},
    {"Check2", &Settings::ViewChildWindow},
    {"Check4", &Settings::PlotEntryDims},
    {"Check5", &Settings::PlotXcutDims},
    {"Check7", &Settings::PlotSingleXcutDims},
    {"Check6", &Settings::PlotGobDims},
    {"chkBeltEntry", &Settings::PlotBeltLWEntryOne},
    {"Check9", &Settings::PlotGobLengthShort},
    {"chkOffice", &Settings::AskOfficeInstall},
    {"chkRuv2DProgress", &Settings::Ruv2DViewProgress},
    {"chkRuv2DOut", &Settings::Ruv2DViewOutput},
};
// The option groups and theirs.
constexpr SettingsBinding kGroups[] = {
    {"optMining", &Settings::ProjectMining},      {"Option3", &Settings::PlotGobExtLoose},
    {"Option1", &Settings::OutputStrUnits},       {"Option2", &Settings::OutputStrGradUnits},
    {"Option4", &Settings::RoundTESKSF},          {"optTmpDir", &Settings::iOptDir},
    {"optPlotSSstress", &Settings::PlotSSstress},
};

}  // namespace

// The one table that other modules fill and the dialog reads. As a local static it is created on
// the first call, so a module can set its commands during start-up whatever the order in which
// other statics are initialised.
OptionsCommands& OptionsDialogCommands() {
  static OptionsCommands commands;
  return commands;
}

const std::vector<ControlSpec>& frmTESKOpts::Layout() {
  static const std::vector<ControlSpec> layout = MakeLayout();
  return layout;
}

// Leaves the controls without their stored values; the caller runs Form_Load() before showing the
// dialog. The dialogs object is held by reference and must outlive this one.
frmTESKOpts::frmTESKOpts(AppDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName("frmTESKOpts");
  setWindowTitle("Options");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  form_ = BuildForm(this, Layout());

  form_.widget("SSTab1")->setAccessibleName("Option pages");
  // The user cannot type a rating. The box is filled from the settings and changed afterwards only
  // by the estimator, yet CopyOut() reads it like the others.
  form_.box("txtCMRR")->setEnabled(false);
  // Closes the longwall choice to the user only. Code can still check a disabled option, so the
  // handlers below keep covering index 1.
  form_.group("optMining")[1]->setEnabled(false);
  // Disabling a frame disables everything in it. The values inside are still loaded by CopyIn()
  // and written back by CopyOut().
  for (const char* frame : {"Frame9", "Frame14", "Frame13", "Frame11", "Frame16"})
    form_.widget(frame)->setEnabled(false);
  // A control hidden explicitly stays hidden when its page is shown, and hiding Frame21 takes its
  // three check boxes with it.
  for (const char* hidden :
       {"cmdImportProcCSV", "cmdImport", "Text3", "Label3", "Label4", "Frame21"})
    form_.widget(hidden)->setVisible(false);
  form_.box("Text3")->setToolTip("Enter 999 for all, or number of excel row");
  form_.widget("Label4")->setAccessibleName("Progress");

  // The association commands belong to another module: usable once it has set them.
  const OptionsCommands& commands = OptionsDialogCommands();
  // Tested once, here: a command set after the dialog was constructed leaves its button disabled.
  form_.widget("cmdFileAssoc")->setEnabled(bool(commands.FileAssoc));
  form_.widget("cmdFileAssocCurUser")->setEnabled(bool(commands.FileAssocCurUser));
  auto onClick = [this](const char* button, std::function<void()> handler) {
    connect(form_.get<QPushButton>(button), &QPushButton::clicked, this, std::move(handler));
  };
  // The member pointer is resolved at the click, not now, so the button runs whatever the table
  // holds at that moment.
  onClick("cmdFileAssoc", [this] { runCommand(&OptionsCommands::FileAssoc); });
  onClick("cmdFileAssocCurUser", [this] { runCommand(&OptionsCommands::FileAssocCurUser); });
  onClick("cmdImportProcCSV", [this] { cmdImportProcCSV_Click(); });
  onClick("cmdImport", [this] { cmdImport_Click(); });
  auto* ok = form_.get<QPushButton>("Command2");
  ok->setDefault(true);
  // Keeps Enter on OK when one of these has the focus; as auto-default buttons they would be
  // pressed instead.
  for (const char* name :
       {"Command1", "Command3", "cmdCMRR1", "cmdFileAssoc", "cmdFileAssocCurUser"})
    form_.get<QPushButton>(name)->setAutoDefault(false);
  onClick("Command2", [this] { Command2_Click(); });
  onClick("Command1", [this] { Command1_Click(); });
  onClick("Command3", [] { ShowHelpHint(); });
  onClick("cmdCMRR1", [this] { cmdCMRR1_Click(); });
  // toggled also reports changes made by code, so Check7 follows Check5 while the options are
  // loaded as well as on a click.
  connect(form_.check("Check5"), &QCheckBox::toggled, this, [this] { Check5_Click(); });
  OnOptionClick(form_.group("optMining"), [this](int index) { optMining_Click(index); });
  for (const char* name : {"Text1", "Text2", "Text3"}) SelectAllTextOnFocus(form_.box(name));

  SetClientSizeTwips(this, 10200, 6315);
  setFixedSize(size());
}

// Call once after construction and before showing the dialog. Clearing modified_ here means that
// only a later accepted OK leads to a save.
void frmTESKOpts::Form_Load() {
  SetMessageTitles(7);
  AddHistory("Editing TESK Options");
  modified_ = false;
  CopyIn();
  // Needs the option buttons as CopyIn() has left them, since the caption depends on which project
  // type is checked.
  SetMultiSeamCaption();
  form_.tabs("SSTab1")->setCurrentIndex(0);
  CenterForm(this);
}

// The counterpart of CopyOut(): both use the same two tables, and each number box handled singly
// here, apart from Text3, has its matching read there. A new option needs both sides.
void frmTESKOpts::CopyIn() {
  const Settings& s = settings();
  // Must come before the groups. The project-type rule unticks chkPillarRec for a longwall
  // project, so a stored type of 1 with retreat mining set ends with the box unticked and
  // disabled. In the other order the stored tick would be put back.
  ShowChecks(form_, kChecks);
  ShowGroups(form_, kGroups);  // the project-type rule runs on its click
  // Run directly because toggled is not emitted when Check5 already has its stored state; with an
  // unticked Check5, Check7 would otherwise stay enabled.
  Check5_Click();
  form_.box("Text1")->setText(q(DecimalPointText(s.PlotRangeMin)));
  form_.box("Text2")->setText(q(DecimalPointText(s.PlotRangeMax)));
  form_.box("txtCMRR")->setText(q(DecimalPointText(s.DefaultCMRR)));
  form_.box("txtCellSizeEng")->setText(QString::number(s.CellSizeEnglish));
  form_.box("txtCellSizeMet")->setText(q(DecimalPointText(s.CellSizeMetric)));
  form_.box("Text3")->setText("0");
}

// Called only from done() after an accepted OK, by which time the two range boxes have been
// validated. The controls are read whether or not they are enabled.
void frmTESKOpts::CopyOut() {
  Settings& s = settings();
  StoreChecks(form_, kChecks);
  StoreGroups(form_, kGroups);
  s.PlotRangeMin = ReadSingleText(text(form_.box("Text1")));
  s.PlotRangeMax = ReadSingleText(text(form_.box("Text2")));
  s.CellSizeEnglish = ReadWholeText(text(form_.box("txtCellSizeEng")));
  s.DefaultCMRR = ReadWholeText(text(form_.box("txtCMRR")));
  s.CellSizeMetric = ReadSingleText(text(form_.box("txtCellSizeMet")));
}

// Changes only whether Check7 can be used. Its tick survives, so switching Check5 off and on again
// brings back the earlier choice.
void frmTESKOpts::Check5_Click() {
  form_.check("Check7")->setEnabled(form_.check("Check5")->isChecked());
}

// Retreat mining is open to project type 0 alone. Choosing another type clears the tick before
// disabling the box, so no hidden choice is stored with it; going back to type 0 enables the box
// but does not restore the tick.
void frmTESKOpts::optMining_Click(int index) {
  QCheckBox* retreat = form_.check("chkPillarRec");
  if (index != 0) retreat->setChecked(false);
  retreat->setEnabled(index == 0);
  form_.check("chkMultiple")->setEnabled(true);
  SetMultiSeamCaption();
}

// Asks the button itself instead of taking an index, so Form_Load() can use it as well as the
// click handler.
void frmTESKOpts::SetMultiSeamCaption() {
  const bool longwall = form_.group("optMining")[1]->isChecked();
  form_.check("chkMultiple")->setText(longwall ? "Multiple Seam (Development)" : "Multiple Seam");
}

// Works in two stages: the boxes are first checked as typed text, and only then are the two values
// judged together as a range. Returns true only if both pass.
bool frmTESKOpts::ValidateOptions() {
  QLineEdit* minimum = form_.box("Text1");
  if (!CheckTypedBoxes({minimum, form_.box("Text2")})) return false;
  // The qualifier is needed because this method has the same name as the free function and would
  // hide it.
  const OptionsRefusal refused = ::tesk::ValidateOptions(text(minimum), text(form_.box("Text2")));
  if (refused == OptionsRefusal::None) return true;
  // The page is brought forward before the focus is set, since the user may have pressed OK from
  // another tab and would not see the refused box. A refusal other than Maximum sends the focus to
  // the minimum.
  form_.tabs("SSTab1")->setCurrentIndex(kTabOutputOptions);
  (refused == OptionsRefusal::Maximum ? form_.box("Text2") : minimum)->setFocus();
  return false;
}

void frmTESKOpts::Command2_Click() {
  if (!ValidateOptions()) return;
  // Set before accept(), because accept() calls done() directly and done() decides by this flag
  // whether to store anything.
  modified_ = true;
  accept();
}

void frmTESKOpts::Command1_Click() { reject(); }

// Exchanges data with the estimator through the shared CMRREst() state: region, rock type and
// current rating go in, and the same state is read when the modal form closes. With 45 in the box,
// CMRREstInput starts as 45; a result of 52 then replaces the 45.
void frmTESKOpts::cmdCMRR1_Click() {
  CMRREstState& est = CMRREst();
  est.CMRREstRegion = settings().DefaultCMRRRegion;
  est.CMRREstRockType = settings().DefaultCMRROption;
  // Clears any result of an earlier run, so that zero after the call can only mean that this run
  // delivered none.
  est.CMRREstValue = 0;
  // The rating this dialog shows is the estimator's manual value.
  est.CMRREstInput = ReadWholeText(text(form_.box("txtCMRR")));
  frmCMRREst estimator(this);
  dialogs_.execModal(estimator);
  // Without a result, neither the box nor the stored region and rock type change.
  if (est.CMRREstValue == 0) return;
  form_.box("txtCMRR")->setText(q(DecimalPointText(est.CMRREstValue)));
  // Region and rock type enter the shared settings at once, while the rating waits in its box
  // until CopyOut() stores it.
  settings().DefaultCMRRRegion = est.CMRREstRegion;
  settings().DefaultCMRROption = est.CMRREstRockType;
}

// Takes a pointer to one member of the command table, so that all four buttons share the same
// lookup and test. The dialog is passed on as the owner of any window the command opens.
void frmTESKOpts::runCommand(std::function<void(QWidget*)> OptionsCommands::*command) {
  const auto& run = OptionsDialogCommands().*command;
  // An empty std::function throws when called. The test matters for the import commands, whose
  // handlers are public and whose buttons are hidden, not disabled.
  if (run) run(this);
}

void frmTESKOpts::cmdImportProcCSV_Click() { runCommand(&OptionsCommands::BatchProcessCSV); }

void frmTESKOpts::cmdImport_Click() { runCommand(&OptionsCommands::ImportCasesWorkbook); }

// As the dialog is shown modeless, no caller waits for a result, and storing has to happen here.
// unloaded_ limits that work to the first call and is never reset, so a further editing session
// needs a new dialog object.
void frmTESKOpts::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    if (modified_) {
      // Copied before saving, because the save takes its values from the shared settings and would
      // otherwise write the old ones.
      CopyOut();
      SaveDefaultSettings(TeskOptionsSection);
      AddHistory("Options Modified");
    } else {
      AddHistory("Options Not Modified");
    }
  }
  // The close box ends here too, as Cancel; a dialog shown with WA_DeleteOnClose is deleted.
  QDialog::done(result);
}

}  // namespace tesk
