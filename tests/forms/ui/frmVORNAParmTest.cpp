// The development parameter form offscreen: its control table, loading a project into the
// controls and back, the working copy, the layout that follows the loading condition, the
// validation's tab and focus, and the drawings.
#include "forms/ui/frmVORNAParm.h"

#include "forms/FormsState.h"
#include "forms/ui/FormPictures.h"
#include "plots/PlanCoords.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/ScreenFit.h"
#include "support/FormOwners.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace tesk {
namespace {

const std::string kData = TESK_TEST_DATA;
// The full text is spelled out because the warning test compares it with the recorded prompt
// character for character, including the two spaces after "successful.".
const std::string kTwoGobWarning =
    "Warning: In the TESK data base, of the 19 case histories of Active Retreat and Two Side Gobs "
    "under deep cover, "
    "only 7 were successful.  This extraction sequence should be accompanied by substantial side "
    "barrier pillars, "
    "or otherwise avoided.";

// Members are destroyed in reverse order, so the form goes before the message port declared above
// it. Keep the port first, or a message raised while the form closes would find its recorder
// already gone.
class DevForm : public ::testing::Test {
 protected:
  // The owners behind Project(), Forms(), Plan() and Units() outlive a single test, so they are
  // reset here before anything is loaded.
  void SetUp() override {
    test::ResetFormOwners();
    SetMessageTitles(2);
  }
  // The two copies are taken straight after loading and serve as the baseline for later
  // comparisons. A failed ASSERT_TRUE leaves only this helper, not the calling test, so the copies
  // then stay at their default values.
  void open(const std::string& file) {
    ASSERT_TRUE(FileOpen(Project(), kData + "/" + file, NewProjectOptions{}));
    original = Project().VornaFormData;
    originalYorb = Project().YorbFormData;
  }
  // The controls take their values from the project when FillControls runs, so a test that plants
  // values in the record must do so before this call. A second call replaces the form and destroys
  // the old one, which leaves widget pointers taken earlier dangling.
  frmVORNAParm& fill() {
    form = std::make_unique<frmVORNAParm>();
    form->FillControls();
    return *form;
  }
  // A negative index means a single control; any other index asks for that element of a control
  // array.
  QLineEdit* box(const char* name, int i = -1) { return i < 0 ? c().box(name) : c().box(name, i); }
  QCheckBox* check(const char* name, int i = -1) {
    return i < 0 ? c().check(name) : c().check(name, i);
  }
  QString label(const char* name) { return c().label(name)->text(); }
  const BuiltForm& c() { return form->controls(); }
  // A click goes through the button's own signals, as a user's choice would, so the form's
  // reaction to the change is tested too. Qt ignores a click on a disabled button.
  void select(const char* group, int i) { c().group(group)[i]->click(); }
  // isHidden reports whether the widget itself was hidden, whatever its parents do. isVisible
  // would be false throughout the tests that never show the form.
  bool hidden(const char* name) { return c().widget(name)->isHidden(); }

  test::ScriptedMessagePort port;
  std::unique_ptr<frmVORNAParm> form;
  VornaData original;
  YorbData originalYorb;
};

TEST_F(DevForm, ControlTableBuildsEveryControlOnceInPlace) {
  fill();
  std::set<std::string> names;
  const QTabWidget* tabs = c().tabs("SSTab1");
  for (const ControlSpec& spec : frmVORNAParm::Layout()) {
    SCOPED_TRACE(spec.name);
    // The set refuses a name it already holds, so a control listed twice in the table fails here.
    EXPECT_TRUE(names.insert(spec.name).second);
    QWidget* w = c().widget(spec.name);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName().toStdString(), spec.name);
    // Parent: the window's page, a frame, or a page of the tab control.
    QWidget* parent = spec.parent.empty() ? ControlsHolder(form.get())
                      : spec.parent.rfind("SSTab1/", 0) == 0
                          ? tabs->widget(spec.parent.back() - '0')
                          : c().widget(spec.parent);
    // A parent of the form "SSTab1/2" means page 2 of the tab control. Only the last character is
    // read, so this works for pages 0 to 9.
    EXPECT_EQ(w->parentWidget(), parent);
    // The table gives tops measured from the tab control, while a widget's y counts from its page.
    // The 24 pixels between the two are taken off for controls on a page.
    const int topOffset = spec.parent.rfind("SSTab1/", 0) == 0 ? 24 : 0;
    const QString caption = QString::fromStdString(spec.caption);
    switch (spec.kind) {
      case ControlKind::Frame:
        EXPECT_EQ(qobject_cast<QGroupBox*>(w)->title(), caption);
        break;
      case ControlKind::CheckBox:
      case ControlKind::Option:
      case ControlKind::Button:
        // Such a button shows no text of its own; the words between the brackets become its
        // accessible name, so a screen reader can still announce it.
        if (caption.startsWith('[')) {  // a name only
          EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->text(), "");
          EXPECT_EQ("[" + w->accessibleName() + "]", caption);
        } else {
          EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->text(), caption);
        }
        break;
      case ControlKind::Label:
        // Only the first eight characters are compared because the form may append a unit to a
        // caption: "Entry height" becomes "Entry height (ft)", and both start with "Entry he". A
        // shorter caption is compared whole.
        EXPECT_TRUE(qobject_cast<QLabel*>(w)->text().startsWith(caption.left(8)))
            << qobject_cast<QLabel*>(w)->text().toStdString();
        break;
      case ControlKind::TextBox:
        EXPECT_TRUE(qobject_cast<QLineEdit*>(w));
        break;
      case ControlKind::Combo:
        EXPECT_TRUE(qobject_cast<QComboBox*>(w));
        break;
      case ControlKind::Picture:
        EXPECT_TRUE(dynamic_cast<PictureBox*>(w));
        break;
      default:
        break;
    }
    // Place: as given, a control only ever larger; a buddy label sits beside its box.
    if (spec.kind == ControlKind::Label && !spec.buddy.empty()) {
      // The x position and size of a buddy label are left open, since they depend on its text;
      // only the shared line with its box is fixed.
      EXPECT_EQ(w->y(), c().widget(spec.buddy)->y());
    } else if (spec.kind != ControlKind::Tabs) {
      // At its twips, or a little right or down where a neighbour's text needed the room.
      const QPoint designed(TwipsToPixels(spec.left), TwipsToPixels(spec.top) - topOffset);
      // The first two checks forbid a shift left or up. The third limits the shift right and down
      // together to 12 pixels, so 8 right and 4 down passes and 8 right and 5 down does not.
      EXPECT_GE(w->x(), designed.x());
      EXPECT_GE(w->y(), designed.y());
      EXPECT_LE((w->pos() - designed).manhattanLength(), 12);
      EXPECT_GE(w->width(), TwipsToPixels(spec.width));
      EXPECT_GE(w->height(), TwipsToPixels(spec.height));
    }
    // Everything the keyboard reaches has an accessible name.
    if (w->focusPolicy() != Qt::NoFocus && spec.kind != ControlKind::Frame &&
        spec.kind != ControlKind::Tabs && spec.kind != ControlKind::Label &&
        spec.kind != ControlKind::Picture && spec.kind != ControlKind::Line) {
      // An unnamed control would also spoil the messages for typed text that is no number, since
      // these begin with the accessible name of the box.
      EXPECT_FALSE(w->accessibleName().isEmpty());
    }
  }
  // The arrays: one element per pillar row, entries 1..10 for the lines, groups from 0.
  for (const char* array : {"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles", "Text15"})
    EXPECT_TRUE(c().widget(array, 9) && !c().find(std::string(array) + "_10")) << array;
  // A misspelt name fails where it is looked up.
  EXPECT_THROW(c().box("txtEntryHeigth"), std::logic_error);
  EXPECT_TRUE(c().widget("chkPillarLeft", 10) && c().widget("Line3", 10) &&
              c().widget("Line1", 11));
  EXPECT_EQ(c().group("optAnal").size(), 4);
  EXPECT_EQ(c().group("optRuv").size(), 3);
  EXPECT_EQ(form->windowTitle(), "Input Development and Pillar Recovery Parameters");
  // At 15 twips to the pixel this is 11205 / 15 = 747 wide and 7995 / 15 = 533 high.
  EXPECT_EQ(form->size(), QSize((11295 - 90) / 15, (8400 - 405) / 15));
}

// One project file with the texts the form must show for it. The labels carry the unit with its
// leading space, because they are appended directly to the captions.
struct FixtureCase {
  const char* file;
  int units;
  const char* lengthLabel;
  const char* strengthLabel;
  const char* weightLabel;
  const char* coalText;
  double coalSaved;  // the one value stored rounded
};

// Runs the same load and save check on an English and a metric project, so unit labels and
// rounding are covered in both systems.
class DevFormFixture : public DevForm, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(DevFormFixture, LoadsEveryControlAndSavesBackEqual) {
  const FixtureCase& fc = GetParam();
  open(fc.file);
  // Rows above n - 1 are neither shown nor written.
  Project().VornaFormData.EntryCenters(7) = 123;
  // The project has 6 entries and so 5 pillar rows. The values planted in rows 7, 8 and 9 lie
  // beyond them and must survive the save unchanged.
  Project().VornaFormData.AdvXcutAngles(9) = 45;
  Project().VornaFormData.PillarsLeft.PillarLeft(8) = 1;
  // The baseline is taken again so that it includes the planted rows; the copy made by open()
  // lacks them.
  original = Project().VornaFormData;
  fill();
  const std::string len = fc.lengthLabel;
  EXPECT_EQ(label("Label1"), QString::fromStdString("Entry height" + len));
  EXPECT_EQ(label("Label2"), QString::fromStdString("Depth of cover" + len));
  EXPECT_EQ(label("label9"), QString::fromStdString("Breadth of AMZ" + len));
  EXPECT_EQ(label("Label7"),
            QString::fromStdString(std::string("In situ coal strength") + fc.strengthLabel));
  EXPECT_EQ(label("Label8"),
            QString::fromStdString(std::string("Overburden unit weight") + fc.weightLabel));
  EXPECT_EQ(label("lblwidRowB"), QString::fromStdString("Rib-to-Rib Width of row B" + len));
  EXPECT_EQ(label("lblGobWidth2"), QString::fromStdString("Width of gob 2" + len));
  EXPECT_EQ(label("lblXcutAngle"), "Crosscut angle (deg)");
  EXPECT_EQ(box("txtCoalStrength")->text(), fc.coalText);
  EXPECT_EQ(box("txtNumberEntries")->text(), "6");
  EXPECT_EQ(c().get<QComboBox>("Combo1")->currentText(), "6");
  EXPECT_EQ(box("txtArchFactor")->text(), "0.62");
  EXPECT_TRUE(check("chkAdvanced")->isChecked() && check("chkPillarRec")->isChecked() &&
              check("chkMultiple")->isChecked());
  EXPECT_TRUE(check("chkRowA")->isChecked() && check("chkRowB")->isChecked());
  EXPECT_EQ(GetArrayIndex(c().group("optAnal")), 3);
  EXPECT_EQ(GetArrayIndex(c().group("optPrevMining")), 1);
  EXPECT_EQ(GetArrayIndex(c().group("optVertical")), 1);
  EXPECT_EQ(box("txtRegion")->text(), "1");
  EXPECT_EQ(box("txtOption")->text(), "3");
  for (int i = 1; i <= 5; ++i) {
    // The text is parsed back to a number, so the check is on the value and not on how many
    // decimals the box shows.
    EXPECT_EQ(ParseLeadingNumber(box("txtEntryCenters", i)->text().toStdString()),
              original.EntryCenters(i));
    EXPECT_EQ(ParseLeadingNumber(box("txtAdvXcutAngles", i)->text().toStdString()),
              original.AdvXcutAngles(i));
    EXPECT_EQ(check("chkPillarLeft", i)->isChecked(), original.PillarsLeft.PillarLeft(i) != 0);
  }
  // Pillars 1, 2 and 5 left, two side gobs, rows A and B: the diagram of code 7 in the last block.
  EXPECT_EQ(form->shownLeaveDiagram(), 54 + 7);
  EXPECT_EQ(form->shownConfigurationPicture(), 7);
  EXPECT_EQ(Forms().YorbPictureIndex, 7);
  // Loading sets many controls in turn, and none of these steps may raise a message.
  EXPECT_TRUE(port.boxes().empty());  // the two-gob warning waits for the first layout change

  // Untouched: no change, though the coal strength shows rounded.
  EXPECT_FALSE(form->VORNA_FormChanged());
  // This must come after the check for changes, because saving replaces the stored coal strength
  // with the rounded one.
  form->VORNA_SaveForm();
  VornaData expected = original;
  // The coal strength is read back from its box, so the two decimals shown there are what the
  // record keeps. Everything else in the record must equal the baseline.
  expected.CoalStrength = fc.coalSaved;
  EXPECT_EQ(Project().VornaFormData, expected);
  EXPECT_EQ(Project().YorbFormData, originalYorb);
  // Saving the form changes only the project in memory, so the project must then count as not yet
  // written to its file.
  EXPECT_FALSE(Project().ProjectSaved);
  EXPECT_TRUE(form->FormModified);
}

INSTANTIATE_TEST_SUITE_P(Units, DevFormFixture,
                         ::testing::Values(FixtureCase{"dev_form_english.tkr", 0, " (ft)", " (psi)",
                                                       " (pcf)", "901.26", 901.26},
                                           FixtureCase{"dev_form_metric.tkr", 1, " (m)", " (MPa)",
                                                       " (kN/m3)", "6.21", 6.21}));

TEST_F(DevForm, NewMetricProjectStaysUnmodified) {
  NewProjectOptions metric;
  metric.DefaultUnits = 1;
  FileNew(Project(), metric, true, true);
  // The rest relies on metric values, so the test stops here if the new project did not switch the
  // unit system.
  ASSERT_EQ(Units().UnitSystem, 1);
  fill();
  // 900 psi x 0.00689476 is 6.2053 MPa, which shows as 6.21.
  EXPECT_EQ(box("txtCoalStrength")->text(), "6.21");  // 900 psi in MPa, shown rounded
  // The box says 6.21 while the record holds about 6.2053. Comparing the two directly would report
  // a change nobody made, so the rounding must not count.
  EXPECT_FALSE(form->VORNA_FormChanged());
  box("txtEntryHeight")->setText("2.5");  // another change stores the rounded value
  ASSERT_TRUE(form->VORNA_FormChanged());
  form->VORNA_SaveForm();
  EXPECT_EQ(Project().VornaFormData.CoalStrength, 6.21);
}

TEST_F(DevForm, ChangesOnTheMultipleSeamTabCountOnlyWithMultipleSeam) {
  open("dev_form_english.tkr");
  fill();
  box("txtInter")->setText("60");
  EXPECT_TRUE(form->VORNA_FormChanged());
  check("chkMultiple")->setChecked(false);
  EXPECT_TRUE(form->VORNA_FormChanged());  // the flag itself changed
  // With the stored flag now matching the cleared check box, the typed 60 is the only difference
  // left, and it no longer counts while multiple seam is off.
  Project().VornaFormData.MultipleSeam = 0;
  EXPECT_FALSE(form->VORNA_FormChanged());
  box("txtEntryHeight")->setText("8");
  form->VORNA_SaveForm();
  EXPECT_EQ(Project().YorbFormData.Interburden, 60.0f);  // stored with the other change
}

TEST_F(DevForm, EntryCountOutsideTheListShowsTwoAsAChange) {
  open("dev_form_english.tkr");
  Project().VornaFormData.NumberEntries = 1;
  fill();
  // The stored count of 1 has no item in the list, so the form falls back to 2. It then differs
  // from the record, which is why it is reported as a change.
  EXPECT_EQ(c().get<QComboBox>("Combo1")->currentText(), "2");
  EXPECT_EQ(box("txtNumberEntries")->text(), "2");
  EXPECT_TRUE(form->VORNA_FormChanged());
}

TEST_F(DevForm, OptionIndexOutOfRangeShowsTheInternalError) {
  open("dev_form_english.tkr");
  // The optRuv group has the indices 0 to 2, so 5 points past its end.
  Project().VornaFormData.LoadingModel = 5;
  fill();
  EXPECT_EQ(port.prompts().front(), "Internal Error: SetArrayIndex. Check input/form data.");
  // After the message the first option is selected, so the group is not left without a choice.
  EXPECT_EQ(GetArrayIndex(c().group("optRuv")), 0);
}

TEST_F(DevForm, FormToInputFillsTheWorkingRecordsAndRowGeometry) {
  open("dev_form_english.tkr");
  // Planted in the working record itself, not in the form's record, to show that copying from the
  // form writes only rows 1 to 5.
  Project().VornaInput.EntryCenters(8) = 77;
  fill();
  // The new width is never saved. Finding 41 in the working record proves that it is filled from
  // the controls and not from the stored form data.
  box("txtWidthA")->setText("41");
  form->VORNA_FormToInput();
  // A reference, so it shows whatever the next copy from the form writes. The same holds for the
  // row geometry below, which is read again after the second copy.
  const VornaData& in = Project().VornaInput;
  EXPECT_EQ(in.DepthCover, 1100);
  EXPECT_EQ(in.CoalStrength, 901.26);
  EXPECT_EQ(in.EntryCenters(5), 60);
  EXPECT_EQ(in.EntryCenters(8), 77);  // above n - 1: kept
  EXPECT_EQ(in.LoadingCondition, 3);
  // Rows A/B and their widths where the model, report and plans read them, and the copies.
  EXPECT_EQ(in.PillarsLeft.FirstRowLeft, 1);
  EXPECT_EQ(in.PillarsLeft.LastRowLeft, 1);
  // Each width and row flag is stored under two names, and both must agree: 41 in WidthA and
  // RibToRibA, 42.5 in WidthB and RibToRibB.
  EXPECT_EQ(in.PillarsLeft.WidthA, 41.0f);
  EXPECT_EQ(in.PillarsLeft.WidthB, 42.5f);
  EXPECT_EQ(in.PillarsLeft.RowA, 1);
  EXPECT_EQ(in.PillarsLeft.RowB, 1);
  EXPECT_EQ(in.PillarsLeft.RibToRibA, 41.0f);
  EXPECT_EQ(in.PillarsLeft.RibToRibB, 42.5f);
  EXPECT_EQ(in.PillarsLeft.PillarLeft(5), 1);
  const RowGeomRec& geom = Plan().VornaRowGeom;
  for (int i = 1; i <= 5; ++i) {
    // The geometry holds floats, so the expected value is narrowed the same way before the exact
    // comparison.
    EXPECT_EQ(geom.RowXcutSpacing(i), static_cast<float>(original.AdvXcutSpacing(i)));
    EXPECT_EQ(geom.RowXcutAngle(i), static_cast<float>(original.AdvXcutAngles(i)));
  }
  EXPECT_EQ(Project().YorbInput, originalYorb);  // the multiple-seam record waits for its own copy

  // Without the advanced option the per-row boxes are ignored, and the rows all take the single
  // crosscut spacing of 85 and angle of 75.
  check("chkAdvanced")->setChecked(false);
  form->VORNA_FormToInput();
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(geom.RowXcutSpacing(i), 85.0f);
    EXPECT_EQ(geom.RowXcutAngle(i), 75.0f);
  }
  box("txtSeam")->setText("");
  // Planted so that the comparison of whole records shows whether the copy overwrites the run's
  // status; it must still be 1 afterwards.
  Project().YorbInput.RunStatus = 1;
  form->VORNA_FormToYORB();
  YorbData expected = originalYorb;
  expected.SeamThickness = 0;  // an empty box is 0
  expected.RunStatus = 1;      // left to the run
  EXPECT_EQ(Project().YorbInput, expected);
}

TEST_F(DevForm, LayoutFollowsTheLoadingCondition) {
  open("dev_form_english.tkr");
  fill();
  // A step names only the controls worth checking at that loading condition. The steps run in
  // order on one form, so each starts from the state the step before left.
  struct Step {
    int t;
    std::set<std::string> shown, hiddenNames;
  } steps[] = {
      {0, {}, {"fraActive", "fraFirst", "fraSecond", "fraBleeder", "frmLeaveBlocks", "chkRowB"}},
      {1, {"fraActive", "frmLeaveBlocks"}, {"fraFirst", "fraSecond", "fraBleeder"}},
      {2,
       {"fraActive", "fraFirst", "fraBleeder", "txtSlabcutFirstGob", "chkRowA"},
       {"fraSecond", "chkRowB", "txtWidthB"}},
      {3, {"fraSecond", "chkRowB", "txtWidthB", "txtSlabcutSecondGob"}, {}},
  };
  for (const Step& s : steps) {
    // The project loads with condition 3, so the first step to 0 is a real change and triggers the
    // layout.
    select("optAnal", s.t);
    for (const std::string& name : s.shown)
      EXPECT_FALSE(hidden(name.c_str())) << "t " << s.t << " " << name;
    for (const std::string& name : s.hiddenNames)
      EXPECT_TRUE(hidden(name.c_str())) << "t " << s.t << " " << name;
  }
  // Development load unchecked every pillar box; the side-gob values stayed in their boxes.
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(check("chkPillarLeft", i)->isChecked());
  // Returning to condition 3 shows the typed values again, because hiding a box does not empty it.
  // The pillar choice differs: it was cleared at condition 0 and is not restored.
  EXPECT_EQ(box("txtExtentSecondGob")->text(), "350");
  // 54 + 1 is the diagram for two side gobs with rows A and B and no pillar left, where the
  // freshly loaded project showed 54 + 7.
  EXPECT_EQ(form->shownLeaveDiagram(), 54 + 1);

  // No active gob: the pillars-left frame and the slab cuts go.
  box("txtExtentActiveGob")->setText("0");
  EXPECT_TRUE(hidden("frmLeaveBlocks"));
  EXPECT_TRUE(hidden("txtSlabcutFirstGob"));
  // The active gob frame must stay, since it holds the extent that would bring the other controls
  // back.
  EXPECT_FALSE(hidden("fraActive"));
}

TEST_F(DevForm, TwoGobWarningOncePerOpening) {
  open("dev_form_english.tkr");
  fill();
  box("txtExtentActiveGob")->setText("500");  // loaded with two side gobs: the first layout change
  // Leaving condition 3 and coming back would be a second occasion for the warning; the single
  // prompt below shows that the form remembers having given it.
  select("optAnal", 2);
  select("optAnal", 3);
  EXPECT_EQ(port.prompts(), std::vector<std::string>{kTwoGobWarning});
  EXPECT_EQ(port.last().buttons, MbOk);
  // The new form starts without that memory, while the port keeps its list, so the total grows
  // from 1 to 2.
  fill();  // reopened
  select("optAnal", 1);
  select("optAnal", 3);
  EXPECT_EQ(port.prompts().size(), 2u);
}

TEST_F(DevForm, EntryCountShowsItsRowsAndCopiesRowOne) {
  FileNew(Project(), NewProjectOptions{}, true, true);
  fill();
  // Typed before the entry count changes, so that the count change has a row 1 value to copy into
  // the other rows.
  box("txtEntryCenters", 1)->setText("70");
  c().get<QComboBox>("Combo1")->setCurrentText("4");
  EXPECT_EQ(box("txtNumberEntries")->text(), "4");
  for (int i = 1; i <= 9; ++i) {
    // Four entries have three pillars between them, so rows 1 to 3 show and rows 4 to 9 are
    // hidden.
    EXPECT_EQ(box("txtEntryCenters", i)->isHidden(), i > 3) << i;
    EXPECT_EQ(check("chkPillarLeft", i)->isHidden(), i > 3) << i;
  }
  EXPECT_TRUE(check("chkPillarLeft", 1)->isEnabled());
  // Of three pillars only the two outer ones can be ticked; the middle one is locked.
  EXPECT_FALSE(check("chkPillarLeft", 2)->isEnabled());
  EXPECT_TRUE(check("chkPillarLeft", 3)->isEnabled());
  EXPECT_EQ(box("txtEntryCenters", 3)->text(), "70");
  // Equal spacing copies row 1 as it is typed and locks the other rows.
  check("chkEqualCenters")->setChecked(true);
  // Typed after the box was ticked, so the copy must follow each edit and not happen only once at
  // the tick.
  box("txtEntryCenters", 1)->setText("65");
  EXPECT_EQ(box("txtEntryCenters", 2)->text(), "65");
  EXPECT_FALSE(box("txtEntryCenters", 2)->isEnabled());
}

TEST_F(DevForm, DerivedValuesFollowTheirInputs) {
  open("dev_form_english.tkr");
  fill();
  check("chkAMZ")->setChecked(true);
  // 5 x sqrt(1100) is 165.8, shown without decimals. The box is locked because the form now owns
  // its value.
  EXPECT_EQ(box("txtBreadthAMZ")->text(), "166");  // 5 sqrt(1100)
  EXPECT_FALSE(box("txtBreadthAMZ")->isEnabled());
  box("txtDepthCover")->setText("1000");
  // 5 x sqrt(1000) is 158.1; the breadth follows the depth without the check box being touched
  // again.
  EXPECT_EQ(box("txtBreadthAMZ")->text(), "158");
  check("chkArch")->setChecked(true);
  // ln(1000 / 350) is 1.050, and 1 - 0.28 x 1.050 = 0.706. The 350 is the panel width W, the sum
  // of the entry centers.
  EXPECT_EQ(box("txtArchFactor")->text(), "0.71");  // 1 - 0.28 ln(1000 / 350)
  box("txtEntryCenters", 1)->setText("");
  // The empty box counts as 0, so W drops by row 1's 80 from 350 to 270, and 1 - 0.28 x ln(1000 /
  // 270) = 0.633.
  EXPECT_EQ(box("txtArchFactor")->text(), "0.63");  // W = 270
  box("txtEntryCenters", 1)->setText("80");
  check("chkAdvanced")->setChecked(false);
  EXPECT_TRUE(c().widget("frmAdvanced")->isHidden());
  EXPECT_FALSE(box("Text10")->text().isEmpty());
  box("txtXcutAngle")->setText("0");
  // At an angle of 0 the derived box is emptied and no number is shown.
  EXPECT_EQ(box("Text10")->text(), "");
  // A barrier of 0 clears and disables its row; any other width enables it.
  box("txtBarrierFirstGob")->setText("0");
  EXPECT_FALSE(check("chkRowA")->isChecked());
  EXPECT_FALSE(check("chkRowA")->isEnabled());
  EXPECT_TRUE(hidden("txtWidthA"));
  box("txtBarrierFirstGob")->setText("-3");
  EXPECT_TRUE(check("chkRowA")->isEnabled());
  // Multiple-seam pictures and inputs.
  select("optPrevMining", 0);
  EXPECT_EQ(form->shownConfigurationPicture(), 5);
  // The first kind of previous mining asks for a gob width and not for a remnant, so only one of
  // the two boxes accepts input.
  EXPECT_TRUE(box("txtGobWidth")->isEnabled());
  EXPECT_FALSE(box("txtRemnant")->isEnabled());
  select("optVertical", 0);
  EXPECT_EQ(Forms().YorbPictureIndex, 4);
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(DevForm, FailureBringsItsTabForwardAndFocusesItsControl) {
  open("dev_form_english.tkr");
  fill();
  form->show();
  // Qt reports a focus widget only for the active window, so without this the focus checks would
  // see null.
  QApplication::setActiveWindow(form.get());
  box("txtArchFactor")->setText("1.5");
  EXPECT_FALSE(form->VORNA_ValidateForm());
  EXPECT_EQ(port.last().prompt, "Invalid Arch Factor");
  EXPECT_EQ(port.last().title, "Project Parameters: Range Error");
  EXPECT_EQ(port.last().buttons, MbOk | MbIconStop);
  // The pages are numbered from 0: development, defaults, retreat, multiple seam.
  EXPECT_EQ(c().tabs("SSTab1")->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), box("txtArchFactor"));
  // Made valid again so that the next validation reports the new mistake and not this one.
  box("txtArchFactor")->setText("0.5");

  // A crosscut angle of exactly 30, single or per row, is refused by the form itself.
  const bool advanced = check("chkAdvanced")->isChecked();
  // The single angle is checked only while the advanced option is off, so the option is cleared
  // before the single box gets its bad value.
  check("chkAdvanced")->setChecked(false);
  box("txtXcutAngle")->setText("30");
  EXPECT_FALSE(form->VORNA_ValidateForm());
  EXPECT_EQ(port.last().prompt, "Crosscut angle(s) should be between 30 and 90 degrees");
  EXPECT_EQ(port.last().title, "Project Parameters: Range Error");
  EXPECT_EQ(QApplication::focusWidget(), box("txtXcutAngle"));
  // The single box still holds 30 but is ignored from here on; the row angle is what gets refused,
  // with a message of its own.
  check("chkAdvanced")->setChecked(true);
  const QString rowAngle = box("txtAdvXcutAngles", 1)->text();
  box("txtAdvXcutAngles", 1)->setText("30");
  EXPECT_FALSE(form->VORNA_ValidateForm());
  EXPECT_EQ(port.last().prompt, "Invalid advanced crosscut angle(s)");
  EXPECT_EQ(port.last().title, "Project Parameters: Range Error");
  EXPECT_EQ(QApplication::focusWidget(), box("txtAdvXcutAngles", 1));
  // The row angle, the option and the single angle are all put back, so that the slab cut below is
  // the only value left to refuse.
  box("txtAdvXcutAngles", 1)->setText(rowAngle);
  check("chkAdvanced")->setChecked(advanced);
  box("txtXcutAngle")->setText("90");

  // Hidden on a shown tab: the tab comes forward, the focus stays.
  box("txtExtentActiveGob")->setText("0");
  // The box is hidden since the active gob was set to 0, but it can still be set from code, and
  // validation still looks at it.
  box("txtSlabcutSecondGob")->setText("-1");
  c().tabs("SSTab1")->setCurrentIndex(0);
  EXPECT_FALSE(form->VORNA_ValidateForm());
  EXPECT_EQ(port.last().prompt, "Invalid extent of slab cut in barrier of second gob");
  EXPECT_EQ(c().tabs("SSTab1")->currentIndex(), 2);
  // A hidden box cannot take the keyboard focus, so bringing its tab forward is all the form can
  // do.
  EXPECT_FALSE(box("txtSlabcutSecondGob")->hasFocus());

  // On a hidden tab: the message only.
  check("chkPillarRec")->setChecked(false);
  c().tabs("SSTab1")->setCurrentIndex(0);
  // The slab cut of -1 is still refused although its tab is gone. With no tab to bring forward,
  // the current one stays.
  EXPECT_FALSE(form->VORNA_ValidateForm());
  EXPECT_EQ(c().tabs("SSTab1")->currentIndex(), 0);

  box("txtSlabcutSecondGob")->setText("0");
  EXPECT_TRUE(form->VORNA_ValidateForm());
  // The two validations are separate: the development values have just passed, and only the
  // multiple-seam check refuses this value and opens its tab.
  box("txtCMRR")->setText("20");
  EXPECT_FALSE(form->VORNA_ValidateYORB());
  EXPECT_EQ(c().tabs("SSTab1")->currentIndex(), 3);
}

TEST_F(DevForm, TypedTextThatIsNoNumberIsRefusedNamingItsField) {
  open("dev_form_english.tkr");
  fill();
  form->show();
  QApplication::setActiveWindow(form.get());
  // Starting on another tab makes the later check for tab 0 prove that the form moved there
  // itself.
  c().tabs("SSTab1")->setCurrentIndex(1);
  box("txtEntryHeight")->setText("8,5");
  EXPECT_FALSE(form->VORNA_ValidateForm());
  // The second line, about the decimal point, comes only when the text holds a comma; "12abc"
  // below gets the first line alone.
  EXPECT_EQ(port.last().prompt,
            box("txtEntryHeight")->accessibleName().toStdString() +
                ": Value '8,5' is not a number\r\nUse a point (.) as decimal separator");
  EXPECT_NE(port.last().prompt.find("Entry height"), std::string::npos);
  EXPECT_EQ(port.last().title, "Project Parameters: Invalid Character");
  EXPECT_EQ(c().tabs("SSTab1")->currentIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), box("txtEntryHeight"));
  // Blanks around a number are accepted, and the value is stored as 8.5 at the end of the test.
  box("txtEntryHeight")->setText(" 8.5 ");
  box("txtEntryCenters", 1)->setText("12abc");
  EXPECT_FALSE(form->VORNA_ValidateForm());
  EXPECT_EQ(port.last().prompt, box("txtEntryCenters", 1)->accessibleName().toStdString() +
                                    ": Value '12abc' is not a number");
  EXPECT_EQ(QApplication::focusWidget(), box("txtEntryCenters", 1));
  // Nothing is stored until every typed value is a number.
  c().get<QPushButton>("cmdOK")->click();
  EXPECT_TRUE(form->isVisible());
  // The entry height already holds a good new value, yet it is not stored while another box is
  // wrong.
  EXPECT_EQ(Project().VornaFormData, original);
  box("txtEntryCenters", 1)->setText(QString::number(original.EntryCenters(1)));
  EXPECT_TRUE(form->VORNA_ValidateForm());
  form->VORNA_SaveForm();
  EXPECT_EQ(Project().VornaFormData.EntryHeight, 8.5);
}

TEST_F(DevForm, BoxesSelectTheirTextOnFocusAndSomeTakeOnlyNumbers) {
  open("dev_form_english.tkr");
  fill();
  form->show();
  QApplication::setActiveWindow(form.get());
  c().tabs("SSTab1")->setCurrentIndex(3);
  for (const char* name : {"txtInter", "txtCMRR"}) {
    // Focus is first moved elsewhere, because setting it on a box that already has it sends no
    // focus event.
    box("txtSeam")->setFocus();
    // A disabled box refuses the focus, and the loaded project may have disabled either of these.
    box(name)->setEnabled(true);
    // QLineEdit selects its text by itself when reached with the Tab key but not with the mouse,
    // so the mouse reason shows that the form does the selecting.
    box(name)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(box(name)->selectedText(), box(name)->text()) << name;
  }
  box("txtInter")->setFocus();
  box("txtInter")->setText("12");
  // The cursor goes behind "12", so an accepted key is appended: "a" is dropped and "5" gives
  // "125".
  box("txtInter")->setCursorPosition(2);
  for (const char* key : {"a", "5"}) {
    // The key code is 0 because the line edit inserts the event's text, which is all that matters
    // here.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    QApplication::sendEvent(box("txtInter"), &press);
  }
  EXPECT_EQ(box("txtInter")->text(), "125");  // the letter was dropped
}

TEST_F(DevForm, MiddlePillarAloneIsClearedWithItsMessage) {
  open("dev_form_english.tkr");
  Project().VornaFormData.PillarsLeft.PillarLeft(1) = 0;
  Project().VornaFormData.PillarsLeft.PillarLeft(2) = 0;
  Project().VornaFormData.PillarsLeft.PillarLeft(5) = 0;
  // With pillars 1, 2 and 5 cleared, this leaves only the middle one of five, the pattern the form
  // does not accept.
  Project().VornaFormData.PillarsLeft.PillarLeft(3) = 1;
  fill();
  EXPECT_TRUE(check("chkPillarLeft", 3)->isChecked());  // loading checks no pattern
  // The pattern is checked when a pillar box changes. Ticking and clearing pillar 1 supplies that
  // change, ends with pillar 3 alone, and must give exactly one message.
  check("chkPillarLeft", 1)->setChecked(true);
  check("chkPillarLeft", 1)->setChecked(false);
  EXPECT_EQ(port.prompts(), std::vector<std::string>{"Invalid Leave Pillar"});
  EXPECT_FALSE(check("chkPillarLeft", 3)->isChecked());
  EXPECT_EQ(form->shownLeaveDiagram(), 55);  // two side gobs, rows A and B, none left
}

TEST(FormPictures, EveryDrawingIsItsOwn) {
  // Reduces a drawing to a hash of its pixels, so that two indices that draw the same picture give
  // the same value.
  auto digest = [](auto paint, int index) {
    QImage image(300, 230, QImage::Format_RGB32);
    QPainter p(&image);
    paint(p, QRectF(image.rect()), index);
    // Painting must be finished before the pixels are read.
    p.end();
    // At 4 bytes a pixel the rows are 1200 bytes long and need no padding, so the 276000 bytes
    // hold nothing but the picture.
    return QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Md5);
  };
  std::set<QByteArray> leave, configuration;
  for (int i = 0; i < kLeavePillarDiagrams; ++i) leave.insert(digest(PaintLeavePillarDiagram, i));
  for (int i = 0; i < kConfigurationPictures; ++i)
    configuration.insert(digest(PaintConfigurationPicture, i));
  // Equal digests merge in the set, so a size below the number of indices means that two drawings
  // are identical.
  EXPECT_EQ(leave.size(), 64u);
  EXPECT_EQ(configuration.size(), 8u);
  // 61 is 54 + 7, the diagram the loading test expects for pillars 1, 2 and 5: two on one side and
  // one on the other, at loading condition 3 with both rows.
  EXPECT_EQ(LeavePillarCaseOf(61), (LeavePillarCase{3, true, true, 2, 1}));
  EXPECT_EQ(LeavePillarCaseOf(0), LeavePillarCase{});
}

// Pictures of every tab in the states worth a look.
TESK_SNAPSHOTS(DevForm) {
  const QString dir = test::PictureFolder();
  QDir().mkpath(dir);
  // Brings the tab forward before grabbing, since the picture shows the whole window with its
  // current page.
  auto shoot = [&](const QString& name, int tab) {
    c().tabs("SSTab1")->setCurrentIndex(tab);
    form->grab().save(dir + "/frmVORNAParm_" + name + ".png");
  };
  for (const char* file : {"dev_form_english.tkr", "dev_form_metric.tkr"}) {
    open(file);
    fill();
    form->show();
    // Taken from the loaded project, so the file name tells which units the pictures really show.
    const QString units = Units().UnitSystem == 1 ? "metric" : "english";
    shoot(units + "_development", 0);
    shoot(units + "_defaults", 1);
    shoot(units + "_retreat", 2);
    shoot(units + "_multiple", 3);
  }
  // The metric project, loaded last, stays open for all pictures from here on. Passing condition 0
  // also clears its pillar boxes.
  for (int t = 0; t < 3; ++t) {
    select("optAnal", t);
    shoot(QString("retreat_condition%1").arg(t), 2);
  }
  // Returning to two side gobs raises the warning again; the scripted port answers it, so no
  // dialog halts the run.
  select("optAnal", 3);
  check("chkRowA")->setChecked(false);
  shoot("retreat_rowB_only", 2);
  check("chkAdvanced")->setChecked(false);
  // Ten entries give nine pillar rows, as many as the arrays hold, which is the fullest the
  // development tab can get.
  c().get<QComboBox>("Combo1")->setCurrentText("10");
  shoot("development_ten_entries", 0);
  select("optPrevMining", 0);
  select("optVertical", 0);
  shoot("multiple_gob_solid", 3);
}

}  // namespace
}  // namespace tesk
