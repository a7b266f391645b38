// The options dialog offscreen: its control table, the values it shows, the checks of OK with
// their tabs and focus, what OK and Cancel leave in the settings and the file, its two rules and
// the roof-rating estimator.
#include "tools/ui/frmTESKOpts.h"

#include "forms/CMRREstState.h"
#include "forms/CMRRTable.h"
#include "forms/ui/frmCMRREst.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "services/ui/WindowServices.h"
#include "support/qt/ScriptedDialogs.h"
#include "support/qt/TabOrder.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Returns the raw "key=value" lines of one section in file order, so a test can check the order of
// the keys as well as their values. A file that cannot be opened gives an empty list, because the
// first getline fails.
std::vector<std::string> SectionKeys(const fs::path& ini, const std::string& section) {
  std::ifstream in(ini);
  std::vector<std::string> keys;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // A file with CRLF line ends leaves '\r' on each line here. Without this step
    // "[TESKOptions]\r" would not equal the wanted header and the section would come back empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Each header decides anew, so the next section's header ends the collecting.
      inside = line == "[" + section + "]";
      continue;
    }
    if (inside && line.find('=') != std::string::npos) keys.push_back(line);
  }
  return keys;
}

// Members are destroyed in reverse order, so the dialog goes before the scripted dialogs it was
// built with and before the message port. TearDown runs earlier still, while the dialog object
// exists.
class OptionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings((home.path() / "data/").string());
    fs::create_directories(home.path() / "data");
    // OK writes to this path, so it must lie in the temporary home. It is set after ResetSettings,
    // and tests that reset again in a loop set it again too.
    settings().IniFileName = home.path() / "data" / "TESK-RUV.INI";
    SetCMRRTable();
    CMRREst().reset();
    // Empty commands are the starting state: LoadShowsTheValuesOnTheFirstTab relies on it to find
    // "cmdFileAssoc" disabled.
    OptionsDialogCommands() = {};
  }
  void TearDown() override {
    ResetSettings();
    CMRREst().reset();
    OptionsDialogCommands() = {};
  }
  // Values a test wants shown must be in the settings before this call, since Form_Load fills the
  // controls. A second call replaces the dialog of the first. The window is made active because
  // QApplication::focusWidget() reports a widget only within the active window.
  frmTESKOpts& open() {
    dialog = std::make_unique<frmTESKOpts>(dialogs);
    dialog->Form_Load();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    return *dialog;
  }
  QLineEdit* box(const char* name) { return dialog->controls().box(name); }
  QCheckBox* check(const char* name) { return dialog->controls().check(name); }
  QAbstractButton* option(const char* group, int i) { return dialog->controls().group(group)[i]; }
  // QPushButton::click() does nothing on a disabled button but works on a hidden one. The tests
  // depend on both: a click that has an effect shows that the button was enabled.
  void click(const char* button) { dialog->controls().get<QPushButton>(button)->click(); }

  test::TempHome home;
  test::ScriptedMessagePort port;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<frmTESKOpts> dialog;
};

TEST_F(OptionsDialog, ControlTableBuildsEveryControlOnceWithNames) {
  open();
  std::set<std::string> names;
  for (const ControlSpec& spec : frmTESKOpts::Layout()) {
    SCOPED_TRACE(spec.name);
    // insert().second is false for a name already in the set, so a name used twice in the table
    // fails here.
    EXPECT_TRUE(names.insert(spec.name).second);
    QWidget* w = dialog->controls().widget(spec.name);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName().toStdString(), spec.name);
    // Only controls that can take the focus need a name for screen readers; labels and frames
    // without focus are passed over.
    if (w->focusPolicy() != Qt::NoFocus) {
      EXPECT_FALSE(w->accessibleName().isEmpty());
    }
  }
  // The batch tools' controls exist under their names and are never shown.
  for (const char* hidden : {"cmdImportProcCSV", "cmdImport", "Text3", "Label3", "Label4"}) {
    QWidget* w = dialog->findChild<QWidget*>(hidden);
    ASSERT_TRUE(w) << hidden;
    EXPECT_TRUE(w->isHidden()) << hidden;
  }
  EXPECT_EQ(box("Text3")->toolTip(), "Enter 999 for all, or number of excel row");
  EXPECT_EQ(dialog->windowTitle(), "Options");
  EXPECT_TRUE(dialog->controls().get<QPushButton>("Command2")->isDefault());
}

TEST_F(OptionsDialog, LoadShowsTheValuesOnTheFirstTab) {
  // PlotXcutDims goes with Check5 and PlotSingleXcutDims with Check7. The pair 0 and 1 is the case
  // where the second box has to be disabled and still show its mark.
  settings().PlotXcutDims = 0;
  settings().PlotSingleXcutDims = 1;
  settings().OutputStrGradUnits = 1;
  // 0.25 is exact in a float, so the text expected below has no rounding digits.
  settings().CellSizeMetric = 0.25f;
  open();
  EXPECT_EQ(dialog->controls().tabs("SSTab1")->currentIndex(), 0);
  EXPECT_EQ(box("Text1")->text(), "50");
  EXPECT_EQ(box("Text2")->text(), "150");
  EXPECT_EQ(box("txtCMRR")->text(), "35");
  // The rating box takes no typing; the tests change it through the estimator that "cmdCMRR1"
  // opens.
  EXPECT_FALSE(box("txtCMRR")->isEnabled());
  EXPECT_EQ(box("txtCellSizeEng")->text(), "2");
  EXPECT_EQ(box("txtCellSizeMet")->text(), "0.25");
  EXPECT_EQ(box("Text3")->text(), "0");
  EXPECT_TRUE(option("Option2", 1)->isChecked());
  EXPECT_TRUE(option("Option4", 0)->isChecked());
  // The crosscut rule: disabled, its mark kept.
  EXPECT_FALSE(check("Check7")->isEnabled());
  EXPECT_TRUE(check("Check7")->isChecked());
  // The project-type rule ran once.
  EXPECT_TRUE(check("chkMultiple")->isEnabled());
  EXPECT_EQ(check("chkMultiple")->text(), "Multiple Seam");
  // The second mining type cannot be picked by the user, which is why the rules test has to set it
  // from code.
  EXPECT_FALSE(option("optMining", 1)->isEnabled());
  // Frames that take no input, and commands nobody has provided.
  for (const char* frame : {"Frame9", "Frame14", "Frame13", "Frame11", "Frame16"})
    EXPECT_FALSE(dialog->controls().widget(frame)->isEnabled()) << frame;
  EXPECT_FALSE(dialog->controls().widget("cmdFileAssoc")->isEnabled());
  EXPECT_EQ(Titles().RangeErrorTitle, "Program Options: Range Error");
  EXPECT_EQ(test::HistoryLines().back(), "Editing TESK Options");
}

TEST_F(OptionsDialog, RulesOfTheCrosscutAndProjectTypeBoxes) {
  open();
  // setChecked() emits toggled but not clicked, so the rule has to follow the state of the box and
  // not only mouse clicks.
  check("Check5")->setChecked(false);
  EXPECT_FALSE(check("Check7")->isEnabled());
  EXPECT_TRUE(check("Check7")->isChecked());
  check("Check5")->setChecked(true);
  EXPECT_TRUE(check("Check7")->isEnabled());

  // A stored longwall type (the file may say so) unchecks and disables "Retreat Mining".
  check("chkPillarRec")->setChecked(true);
  // click() would have no effect on this disabled option, so the index is set directly, as a value
  // loaded from the file would be.
  SetArrayIndex(dialog->controls().group("optMining"), 1);
  EXPECT_FALSE(check("chkPillarRec")->isChecked());
  EXPECT_FALSE(check("chkPillarRec")->isEnabled());
  EXPECT_EQ(check("chkMultiple")->text(), "Multiple Seam (Development)");
  // Going back to the first type enables the box again. Whether its mark returns is not checked
  // here.
  option("optMining", 0)->click();
  EXPECT_TRUE(check("chkPillarRec")->isEnabled());
  EXPECT_EQ(check("chkMultiple")->text(), "Multiple Seam");
}

// Each row types the two sweep limits, presses OK and expects either a refusal with its message,
// title and focus, or a closed dialog with the minimum stored.
TEST_F(OptionsDialog, OkRefusesTheSweepRangeOnTheOutputTab) {
  const std::string outside = "Value '151' is outside input range\r\nValid range is: 0-150";
  // An empty message marks an accepted row, and only such a row uses storedMin. Row "151"/"150"
  // breaks two rules and expects the range message, so the limits are checked before min < max.
  // Equal values, 50 and 50, are refused. In the last row the blanks are dropped: "1 00" must
  // count as 100, since a reading of 1 would lie below 8.5 and be refused.
  struct Case {
    const char* min;
    const char* max;
    std::string message;  // "" accepted
    std::string title;
    const char* focus;
    float storedMin;
  } cases[] = {
      {"", "150", "Blank field not allowed", "Program Options: Range Error", "Text1", 0},
      {"151", "150", outside, "Program Options: Range Error", "Text1", 0},
      {"50", " ", "Blank field not allowed", "Program Options: Range Error", "Text2", 0},
      {"50", "50", "Invalid range for parametric graphs. Min Value should be < Max Value",
       "TESK - Laminated Overburden", "Text1", 0},
      {"0", "150", "", "", nullptr, 0},
      // Typed text that is not wholly a number is refused, never read as its leading number.
      {"abc", "150", "Minimum value (%): Value 'abc' is not a number",
       "Program Options: Invalid Character", "Text1", 0},
      {"8,5", "150",
       "Minimum value (%): Value '8,5' is not a number\r\nUse a point (.) as decimal separator",
       "Program Options: Invalid Character", "Text1", 0},
      {"12abc", "150", "Minimum value (%): Value '12abc' is not a number",
       "Program Options: Invalid Character", "Text1", 0},
      {"50", "7.5.1", "Maximum value (%): Value '7.5.1' is not a number",
       "Program Options: Invalid Character", "Text2", 0},
      {"12.5", "149.5", "", "", nullptr, 12.5f},
      {" 8.5 ", "1 00", "", "", nullptr, 8.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.min) + " / " + c.max);
    // An accepted row changes the settings, so each row starts again from the defaults.
    ResetSettings((home.path() / "data/").string());
    settings().IniFileName = home.path() / "data" / "TESK-RUV.INI";
    open();
    box("Text1")->setText(c.min);
    box("Text2")->setText(c.max);
    // The port keeps the boxes of all rows, so a row is judged by how many it adds and not by the
    // total.
    const size_t before = port.boxes().size();
    click("Command2");
    if (c.message.empty()) {
      EXPECT_EQ(port.boxes().size(), before);
      EXPECT_FALSE(dialog->isVisible());
      // The fractions 12.5 and 8.5 are exact in binary, so comparing floats with == holds.
      EXPECT_EQ(settings().PlotRangeMin, c.storedMin);
      continue;
    }
    ASSERT_EQ(port.boxes().size(), before + 1);
    EXPECT_EQ(port.last().prompt, c.message);
    EXPECT_EQ(port.last().title, c.title);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog opens on tab 0 and the limits stand on tab 2. The refusal has to switch tabs
    // first, because a box on a hidden page cannot take the focus checked next.
    EXPECT_EQ(dialog->controls().tabs("SSTab1")->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), box(c.focus));
    // A refused OK must not count as a change, even though the boxes hold edited text.
    EXPECT_FALSE(dialog->Modified());
  }
}

TEST_F(OptionsDialog, OkWritesTheWholeSectionInItsOrder) {
  // These two values are set before loading and not touched in the dialog. They show that OK
  // writes back what was loaded instead of defaults: both appear as 1 in the section below.
  settings().OverburdenModel = 1;
  settings().Ruv2DViewProgOutput = 1;
  open();
  box("Text1")->setText("0");
  check("chkPillarRec")->setChecked(true);
  option("Option1", 1)->click();
  check("Check5")->setChecked(false);
  click("Command2");
  EXPECT_TRUE(dialog->Modified());
  const Settings& s = settings();
  EXPECT_EQ(s.PlotRangeMin, 0);
  EXPECT_EQ(s.ProjectPillarRec, 1);
  EXPECT_EQ(s.OutputStrUnits, 1);
  EXPECT_EQ(s.PlotXcutDims, 0);
  // Unchecking Check5 disables Check7 but keeps its mark, and OK stores the mark. A disabled box
  // is therefore saved as 1, not as 0.
  EXPECT_EQ(s.PlotSingleXcutDims, 1);
  const std::vector<std::string> keys = SectionKeys(s.IniFileName, "TESKOptions");
  // The whole list is compared, so a missing, extra, renamed or moved key fails, as does a changed
  // number format such as "0.5". A new option needs its line here at the place where it is
  // written, and the count of 32 in OkWithoutChangesStillWrites has to follow.
  const std::vector<std::string> expected = {"OutputStrUnits=1",
                                             "OutputStrGradUnits=1",
                                             "ShowInputScreenOnLoad=1",
                                             "IssueWarningCancel=1",
                                             "ViewChildWindow=1",
                                             "PrintModuleHeader=1",
                                             "PlotEntryDims=1",
                                             "PlotXcutDims=0",
                                             "PlotGobDims=1",
                                             "PlotSingleXcutDims=1",
                                             "PlotGobExtLoose=1",
                                             "PlotRangeMin=0",
                                             "PlotRangeMax=150",
                                             "PrintPlotReminder=1",
                                             "PlotGobLengthShort=1",
                                             "PlotBeltLWEntryOne=1",
                                             "PlotSSstress=0",
                                             "AskOfficeInstall=1",
                                             "RoundTESKSF=0",
                                             "ProjectMining=0",
                                             "ProjectPillarRec=1",
                                             "ProjectMultiSeam=0",
                                             "OverburdenModel=1",
                                             "CellSizeEnglish=2",
                                             "CellSizeMetric=0.5",
                                             "Ruv2DViewProgress=0",
                                             "Ruv2DViewProgOutput=1",
                                             "Ruv2DViewOutput=0",
                                             "iOptDir=1",
                                             "DefaultCMRR=35",
                                             "DefaultCMRRRegion=0",
                                             "DefaultCMRROption=0"};
  EXPECT_EQ(keys, expected);
  const auto lines = test::HistoryLines();
  // size() is unsigned, so size() - 2 would wrap round with fewer than two lines; the assertion
  // stops the test before that.
  ASSERT_GE(lines.size(), 2u);
  // rfind with position 0 tests for a prefix. The rest of the line is left open because the
  // temporary folder differs from run to run.
  EXPECT_EQ(lines[lines.size() - 2].rfind("Saving default settings to file: ", 0), 0u);
  EXPECT_EQ(lines.back(), "Options Modified");
}

// Modified here means that OK was accepted, not that a value differs: with no edit at all the
// section is written and the history line is the same.
TEST_F(OptionsDialog, OkWithoutChangesStillWrites) {
  open();
  click("Command2");
  EXPECT_EQ(SectionKeys(settings().IniFileName, "TESKOptions").size(), 32u);
  EXPECT_EQ(test::HistoryLines().back(), "Options Modified");
}

// The estimator's OK stores region and row in the settings at once, but hands the rating only to
// the dialog's box. Cancel of the dialog can therefore drop the rating and not the other two.
TEST_F(OptionsDialog, CancelAndCloseDiscardEveryEditButTheEstimatorsRegion) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    ResetSettings((home.path() / "data/").string());
    settings().IniFileName = home.path() / "data" / "TESK-RUV.INI";
    // Removed before the dialog opens, so that a file found at the end could only have been
    // written during this pass. Removing a file that is not there is no error.
    fs::remove(settings().IniFileName);
    open();
    check("Check1")->setChecked(false);
    box("Text2")->setText("120");
    // Queued before the click, because the modal dialog runs inside click() and the script has to
    // be ready to close it.
    dialogs.queueModal([](QDialog& d) {
      // The cast to a reference throws if another dialog was opened, so a wrong dialog cannot pass
      // unnoticed.
      auto& est = dynamic_cast<frmCMRREst&>(d);
      est.optLocation[3]->click();
      est.VSFlexGrid1->setCurrentCell(4, 1);
      est.Command2->click();
    });
    click("cmdCMRR1");
    EXPECT_EQ(box("txtCMRR")->text(), "50");
    if (closeBox)
      dialog->close();
    else
      click("Command1");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(settings().ShowInputScreenOnLoad, 1);
    EXPECT_EQ(settings().PlotRangeMax, 150);
    // The box showed 50, yet the stored rating is still the default 35.
    EXPECT_EQ(settings().DefaultCMRR, 35);
    EXPECT_EQ(settings().DefaultCMRRRegion, 3);
    EXPECT_EQ(settings().DefaultCMRROption, 4);
    EXPECT_FALSE(fs::exists(settings().IniFileName));
    EXPECT_EQ(test::HistoryLines().back(), "Options Not Modified");
  }
}

TEST_F(OptionsDialog, EstimatorGetsTheShownRatingAndCancelChangesNothing) {
  // None of the three is a default, so the estimator can show them only if the dialog passes them
  // on. The rating of 52 also has to win over the 44 set below.
  settings().DefaultCMRR = 52;
  settings().DefaultCMRRRegion = 1;
  settings().DefaultCMRROption = 7;
  open();
  CMRREst().CMRREstValue = 44;  // left by an earlier caller
  dialogs.queueModal([](QDialog& d) {
    auto& est = dynamic_cast<frmCMRREst&>(d);
    EXPECT_TRUE(est.optLocation[1]->isChecked());
    EXPECT_EQ(est.VSFlexGrid1->currentRow(), 7);
    EXPECT_EQ(est.txtCMRR->text(), "52");  // "Manual Setting" shows the dialog's rating
    // Command1 is the estimator's Cancel; Command2, used in the second round, is its OK.
    est.Command1->click();
  });
  click("cmdCMRR1");
  EXPECT_EQ(dialogs.modalShown.back(), "frmCMRREst");
  EXPECT_EQ(box("txtCMRR")->text(), "52");
  EXPECT_EQ(settings().DefaultCMRRRegion, 1);
  EXPECT_EQ(settings().DefaultCMRROption, 7);

  // Taken with OK, the rating reaches DefaultCMRR only through OK of the dialog.
  dialogs.queueModal([](QDialog& d) {
    auto& est = dynamic_cast<frmCMRREst&>(d);
    // Row 3 gives a rating of 50 and is stored as option 3, while the region stays as it was.
    est.VSFlexGrid1->setCurrentCell(3, 1);
    est.Command2->click();
  });
  click("cmdCMRR1");
  EXPECT_EQ(box("txtCMRR")->text(), "50");
  // Only the box has changed so far; the setting follows after the click on the dialog's own OK.
  EXPECT_EQ(settings().DefaultCMRR, 52);
  click("Command2");
  EXPECT_EQ(settings().DefaultCMRR, 50);
  EXPECT_EQ(settings().DefaultCMRROption, 3);
}

TEST_F(OptionsDialog, CommandsOfOtherModulesRunWhenProvided) {
  std::vector<std::string> ran;
  // The functions set here capture a local of this test. TearDown empties them, so that no later
  // test calls into a variable that is gone.
  OptionsCommands& commands = OptionsDialogCommands();
  commands.FileAssoc = [&](QWidget* owner) {
    // The name recorded shows that the command receives the options dialog itself as its owner.
    ran.push_back("all " + owner->objectName().toStdString());
  };
  commands.FileAssocCurUser = [&](QWidget*) { ran.push_back("user"); };
  commands.BatchProcessCSV = [&](QWidget*) { ran.push_back("csv"); };
  commands.ImportCasesWorkbook = [&](QWidget*) { ran.push_back("workbook"); };
  open();
  EXPECT_TRUE(dialog->controls().widget("cmdFileAssoc")->isEnabled());
  // The last two buttons are hidden in the dialog, but click() needs a button to be enabled, not
  // visible, so their wiring can be tested too.
  for (const char* button :
       {"cmdFileAssoc", "cmdFileAssocCurUser", "cmdImportProcCSV", "cmdImport"})
    click(button);
  EXPECT_EQ(ran, (std::vector<std::string>{"all frmTESKOpts", "user", "csv", "workbook"}));
}

TEST_F(OptionsDialog, TabKeyStaysOnTheTabShown) {
  open();
  QTabWidget* tabs = dialog->controls().tabs("SSTab1");
  // One control on each page, in tab order, from which the walk with the Tab key starts. An empty
  // result means that no control of a hidden page was reached.
  const char* first[] = {"Check1", "Check2", "Text1", "Check1"};
  for (int tab : {0, 1, 2}) {
    tabs->setCurrentIndex(tab);
    EXPECT_EQ(test::TabReachesHiddenPage(tabs, dialog->controls().widget(first[tab])), "") << tab;
  }
}

TESK_SNAPSHOTS(OptionsDialog) {
  const QString dir = test::PictureFolder();
  open();
  for (int tab = 0; tab < 4; ++tab) {
    dialog->controls().tabs("SSTab1")->setCurrentIndex(tab);
    dialog->grab().save(QString("%1/frmTESKOpts_tab%2.png").arg(dir).arg(tab));
  }
}

}  // namespace
}  // namespace tesk
