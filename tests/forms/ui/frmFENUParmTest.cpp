// The longwall gate form offscreen: its control table, the layout states, loading the records
// into the controls and back, the validation's tab and focus, and the derived values (shared with
// the development form).
#include "forms/ui/frmFENUParm.h"

#include "forms/FormsState.h"
#include "results/ui/ResultsWindow.h"
#include "project/ProjectFile.h"
#include "forms/RunWarnings.h"
#include "forms/ui/frmVORNAParm.h"
#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "services/ui/ScreenFit.h"
#include "support/FormOwners.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/ClosingMessageBoxes.h"
#include "support/qt/Snapshots.h"
#include "support/qt/TabOrder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace tesk {
namespace {

// A longwall project with every bound field set to a value that shows its text form: 900 coal
// strength ("900."), a 32-bit arch factor 0.7, a 32-bit multiple-seam width.
void FillRecords(int entries, bool multiple, int units) {
  // Units are 0 for English and 1 for metric. The numbers below are the same in both systems, so a
  // test that switches units sees other labels around unchanged values.
  Units().UnitSystem = static_cast<int16_t>(units);
  FenuData& f = Project().FenuFormData;
  f.EntryHeight = 7;
  f.DepthCover = 1000;
  f.XcutAngle = 90;
  f.EntryWidth = 20;
  f.XcutSpacing = 100;
  f.NumberEntries = static_cast<int16_t>(entries);
  // All five rows are filled whatever the entry count, so a test can tell whether rows beyond the
  // count are kept. Each row has its own numbers: row 2 gets centre 100, spacing 112 and angle 62,
  // so a row read from the wrong index shows up.
  for (int i = 1; i <= 5; ++i) {
    f.EntryCenters(i) = 80 + 10 * i;
    f.AdvXcutSpacing(i) = 110 + i;
    f.AdvXcutAngles(i) = 60 + i;
  }
  f.CoalStrength = 900;
  f.UnitWeight = 162.5;
  f.BreadthAMZ = 158;
  f.AutoAMZ = 0;
  // 0.7 has no exact 32-bit form, so this value checks that the box shows "0.7" and that the text
  // reads back to an equal record.
  f.ArchFactor = 0.7f;
  f.AutoArch = 0;
  f.AdvancedGeometry = 0;
  f.MultipleSeam = multiple ? 1 : 0;
  f.CMRR = 45;
  f.SuggestedTailgateSF = 1.28f;
  f.LoadingSelection = 3;
  f.ActiveGob = {0, 21};
  f.SideGob1 = {1000, 21, 0, 0};
  f.SideGob2 = {900, 22, 0, 0};
  YorbData& y = Project().FenuYorbFormData;
  // These two flags choose the remnant layout. The gob width may therefore stay 0 below: it is
  // checked only once the first "optPrevMining" option is chosen, and the multiple-seam failure
  // test uses that.
  y.PrevMining = 1;
  y.Vertical = 1;
  y.Interburden = 123.4f;
  y.SeamThickness = 5.5f;
  y.GobWidth = 0;
  y.RemnantWidth = 60.1f;
  y.GobWidth1 = 700;
  y.GobWidth2 = 650.3f;
  y.CMRR = 45;
  y.CMRRRegion = 2;
  y.CMRROption = 3;
  y.CMRRManual = 1;
}

// Sends key presses instead of calling setText, because a box's length limit acts on typing only
// and text set by code goes past it. The key code is 0; the character travels as the event's text.
void Type(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

// Shared fixture: a form built from whatever the project records hold at the moment fill() is
// called. Records and settings must therefore be set first; changing them afterwards does not
// refill the boxes. The port collects the message boxes of the whole test, so tests look at the
// last one or compare counts.
class LwForm : public ::testing::Test {
 public:
  // Several tests call this again by hand inside a loop, to start a combination from reset form
  // owners without needing a test of its own.
  void SetUp() override {
    test::ResetFormOwners();
    SetMessageTitles(2);
  }
  // Replaces the form. The new one is built before the old one is destroyed, so pointers to
  // controls taken before the call dangle afterwards and have to be looked up again.
  frmFENUParm& fill() {
    form = std::make_unique<frmFENUParm>();
    form->FillControls();
    return *form;
  }
  const BuiltForm& c() { return form->controls(); }
  // An index of -1 means a single control; 0 or more picks an element of a control array.
  QLineEdit* box(const char* name, int i = -1) { return i < 0 ? c().box(name) : c().box(name, i); }
  QCheckBox* check(const char* name) { return c().check(name); }
  QComboBox* combo() { return c().get<QComboBox>("Combo1"); }
  QTabWidget* tabs() { return c().tabs("SSTab1"); }
  // isHidden reads the widget's own flag, so it gives an answer on a form that was never shown,
  // where isVisible would be false for every child.
  bool hidden(const std::string& name) { return c().widget(name)->isHidden(); }

  test::ScriptedMessagePort port;
  std::unique_ptr<frmFENUParm> form;
};

// ---- Control table ----

TEST_F(LwForm, ControlTableBuildsEveryControlOnceInPlace) {
  fill();
  std::set<std::string> names, arrays;
  for (const ControlSpec& spec : frmFENUParm::Layout()) {
    SCOPED_TRACE(spec.name);
    EXPECT_TRUE(names.insert(spec.name).second);
    // Elements of a control array are named with an underscore and their index, as
    // "txtEntryCenters_3". Cutting at the last underscore folds them into one array name, while
    // the insert above still counts every element and fails on a duplicate.
    const size_t bar = spec.name.rfind('_');
    arrays.insert(bar == std::string::npos ? spec.name : spec.name.substr(0, bar));
    QWidget* w = c().widget(spec.name);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName().toStdString(), spec.name);
    // A parent written "SSTab1/2" means page 2 of the tab control. The page number is taken from
    // the last character alone, so this works for single-digit pages.
    const bool onPage = spec.parent.rfind("SSTab1/", 0) == 0;
    QWidget* parent = spec.parent.empty() ? ControlsHolder(form.get())
                      : onPage            ? tabs()->widget(spec.parent.back() - '0')
                                          : c().widget(spec.parent);
    EXPECT_EQ(w->parentWidget(), parent);
    const QString caption = QString::fromStdString(spec.caption);
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      EXPECT_EQ(frame->title(), caption);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_EQ(button->text(), caption);
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      // Only the start is compared, because the form adds the unit to some captions, as in "Entry
      // height (ft)".
      EXPECT_TRUE(label->text().startsWith(caption)) << label->text().toStdString();
    }
    if (spec.kind == ControlKind::Label && !spec.buddy.empty()) {
      // A label with a buddy is placed from that buddy and not from its own twips: same top, and
      // ending no further right than where the box begins.
      EXPECT_EQ(w->y(), c().widget(spec.buddy)->y());
      EXPECT_LE(w->geometry().right(), c().widget(spec.buddy)->x());
    } else if (spec.kind != ControlKind::Tabs) {
      // At its twips, or a little right or down where a neighbour's text needed the room.
      const QPoint designed(TwipsToPixels(spec.left), TwipsToPixels(spec.top) - (onPage ? 24 : 0));
      // Controls on a page are measured from the page's own top, hence the 24 pixels taken off
      // above. The shift allowed is the sum of both directions: 5 right and 7 down pass, 6 right
      // and 7 down do not. Moving left or up is never accepted.
      EXPECT_GE(w->x(), designed.x());
      EXPECT_GE(w->y(), designed.y());
      EXPECT_LE((w->pos() - designed).manhattanLength(), 12);
      EXPECT_GE(w->width(), TwipsToPixels(spec.width));
      EXPECT_GE(w->height(), TwipsToPixels(spec.height));
    }
    // The tab control's context is the page's in front (page 0 after the load).
    EXPECT_EQ(w->property("helpContext").toInt(), spec.name == "SSTab1" ? 2201 : spec.help);
    // The limit stops typing only (zeros: a CMRR above 100 would be refused and emptied).
    if (spec.limit > 0) {
      auto* edit = qobject_cast<QLineEdit*>(w);
      // A disabled box ignores key presses, so it is enabled for the typing and put back
      // afterwards; later checks in this test rely on the enabled state the form gave it.
      const bool enabled = edit->isEnabled();
      edit->setEnabled(true);
      edit->clear();
      // Two characters more than the limit are typed, so exactly the last two have to be dropped.
      Type(edit, QString(spec.limit + 2, '0'));
      EXPECT_EQ(edit->text().size(), spec.limit);
      edit->setEnabled(enabled);
    }
    // Anything that takes input needs an accessible name. Screen readers use it, and the message
    // about text that is no number starts with it, so an empty name would leave that message
    // without a field.
    if (w->focusPolicy() != Qt::NoFocus && spec.kind != ControlKind::Frame &&
        spec.kind != ControlKind::Tabs && spec.kind != ControlKind::Label &&
        spec.kind != ControlKind::Line) {
      EXPECT_FALSE(w->accessibleName().isEmpty());
    }
  }
  // 131 visible controls and the timer: 132 controls under 101 names.
  EXPECT_EQ(names.size() + 1, 132u);
  EXPECT_EQ(arrays.size() + 1, 101u);
  EXPECT_EQ(form->Timer1->interval(), 200);
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_EQ(form->windowTitle(), "Input Longwall Gate Parameters");
  EXPECT_EQ(form->size(), QSize(747, 533));
  EXPECT_TRUE(hidden("Frame8") && hidden("txtNumberEntries") && hidden("txtRegion") &&
              hidden("txtOption"));
  EXPECT_FALSE(box("txtSF")->isEnabled());
  EXPECT_EQ(tabs()->tabText(2), "Longwall Retreat");
}

// Visible siblings never overlap and no caption is cut, in both heights and unit systems.
TEST_F(LwForm, NothingOverlapsOrIsCut) {
  // "Tall" stands for multiple seam together with the progress option, since the window grows only
  // when both are on. The two loops give four combinations.
  for (int units : {0, 1})
    for (bool tall : {false, true}) {
      SCOPED_TRACE(testing::Message() << "units " << units << " tall " << tall);
      SetUp();
      // Six entries with advanced geometry show all the columns and the row frame, which is the
      // most crowded state of the first page.
      FillRecords(6, tall, units);
      Project().FenuFormData.AdvancedGeometry = 1;
      settings().Ruv2DViewProgress = tall ? 1 : 0;
      fill();
      form->show();
      // 15 twips make a pixel: (9540 - 405) / 15 = 609. The short window is 533.
      EXPECT_EQ(form->height(), tall ? (9540 - 405) / 15 : 533);
      for (int page = 0; page < 4; ++page) {
        // Either page 2 or page 3 is hidden, depending on multiple seam, and a hidden page has no
        // layout worth measuring.
        if (!tabs()->isTabVisible(page)) continue;
        tabs()->setCurrentIndex(page);
        QApplication::processEvents();
        std::vector<QWidget*> containers{form.get(), tabs()->widget(page)};
        // findChildren searches all levels, so frames inside frames are checked as containers too.
        // Overlap is tested only between children of the same parent, whose geometries share one
        // coordinate system.
        for (QWidget* w : tabs()->widget(page)->findChildren<QGroupBox*>()) containers.push_back(w);
        for (QWidget* parent : containers) {
          std::vector<QWidget*> kids;
          // Unnamed children are helpers that Qt creates itself and are left out, as are separate
          // windows and anything not visible on the page in front.
          for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o);
                w && w->isVisible() && !w->isWindow() && !w->objectName().isEmpty())
              kids.push_back(w);
          for (size_t a = 0; a < kids.size(); ++a) {
            QWidget* w = kids[a];
            // The progress box lies below the short window on purpose.
            if (tall || w->objectName() != "txtProgress") {
              EXPECT_TRUE(parent->rect().contains(w->geometry())) << w->objectName().toStdString();
            }
            // Starting at a + 1 compares each pair once and never a widget with itself. The line
            // exception has to look at both orders, because either of the two may come first among
            // the children.
            for (size_t b = a + 1; b < kids.size(); ++b) {
              // Entry lines run behind the (opaque) column labels of the advanced frame.
              const bool lineUnderLabel =
                  (w->objectName().startsWith("Line") && qobject_cast<QLabel*>(kids[b])) ||
                  (kids[b]->objectName().startsWith("Line") && qobject_cast<QLabel*>(w));
              if (!lineUnderLabel) {
                EXPECT_FALSE(w->geometry().intersects(kids[b]->geometry()))
                    << w->objectName().toStdString() << " / "
                    << kids[b]->objectName().toStdString();
              }
            }
            const QFontMetrics fm(w->font());
            if (auto* label = qobject_cast<QLabel*>(w)) {
              // Text that wraps is measured by the height it needs at the label's present width,
              // so only the height check can fail there. Text on one line is measured in both
              // directions.
              const QRect need = label->wordWrap()
                                     ? QRect(0, 0, w->width(), label->heightForWidth(w->width()))
                                     : fm.boundingRect(label->text());
              EXPECT_LE(need.width(), w->width()) << w->objectName().toStdString();
              EXPECT_LE(need.height(), w->height()) << w->objectName().toStdString();
            }
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
              EXPECT_LE(button->sizeHint().width(), w->width() + 2)
                  << w->objectName().toStdString();
            }
            if (auto* frame = qobject_cast<QGroupBox*>(w)) {
              // The 16 pixels leave room for the frame's border on both sides of its title.
              EXPECT_LE(fm.horizontalAdvance(frame->title()) + 16, w->width())
                  << w->objectName().toStdString();
            }
          }
        }
      }
    }
}

// ---- Layout states ----

TEST_F(LwForm, MultipleSeamSwapsTabsAndHeight) {
  // Starts as a single-seam project, where page 2 is in use and page 3 hidden. The progress option
  // is already on, so ticking the check box is the one thing that can change the height.
  FillRecords(4, false, 0);
  settings().Ruv2DViewProgress = 1;
  fill();
  EXPECT_TRUE(tabs()->isTabVisible(2));
  EXPECT_FALSE(tabs()->isTabVisible(3));
  EXPECT_TRUE(hidden("lblMessage1"));
  EXPECT_EQ(form->height(), 533);
  check("chkMultiple")->setChecked(true);
  EXPECT_FALSE(tabs()->isTabVisible(2));
  EXPECT_TRUE(tabs()->isTabVisible(3));
  EXPECT_FALSE(hidden("lblMessage1"));
  EXPECT_EQ(form->height(), 609);
  check("chkMultiple")->setChecked(false);
  EXPECT_TRUE(tabs()->isTabVisible(2));
  EXPECT_EQ(form->height(), 533);
  // Without the progress option the window stays short.
  settings().Ruv2DViewProgress = 0;
  check("chkMultiple")->setChecked(true);
  // The same tick that gave 609 above now leaves 533, which shows that multiple seam alone does
  // not make the window tall.
  EXPECT_EQ(form->height(), 533);
  // Before a run the height follows the working record.
  settings().Ruv2DViewProgress = 1;
  Project().FenuInput.MultipleSeam = 1;
  form->SetFormHeightSolve();
  EXPECT_EQ(form->height(), 609);
}

TEST_F(LwForm, EntryCountShowsItsColumnsAndAdvancedGeometryItsFrame) {
  FillRecords(2, false, 0);
  fill();
  // Collects the indexes in the range whose element is not hidden, so one comparison checks both
  // the columns that must show and those that must not.
  auto shown = [&](const char* array, int lo, int hi) {
    std::vector<int> out;
    for (int i = lo; i <= hi; ++i)
      if (!hidden(FormSnapshot::ElementName(array, i))) out.push_back(i);
    return out;
  };
  // N entries have N - 1 pillars between them: two entries show one centre column and one row, but
  // two entry lines.
  EXPECT_EQ(shown("Text15", 1, 5), std::vector<int>{1});
  EXPECT_EQ(shown("Line1", 1, 6), (std::vector<int>{1, 2}));
  EXPECT_EQ(shown("txtAdvXcutAngles", 1, 5), std::vector<int>{1});
  combo()->setCurrentText("6");
  // The hidden text box follows the list, and both have to show the same count.
  EXPECT_EQ(box("txtNumberEntries")->text(), "6");
  EXPECT_EQ(shown("Text15", 1, 5), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(shown("Line2", 1, 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(box("Text15", i)->text(), QString("P%1").arg(i));
  }

  EXPECT_TRUE(hidden("frmAdvanced"));
  // Row 2's angle is emptied while the frame is still hidden, because the 90 is filled in at the
  // moment advanced geometry is ticked.
  box("txtAdvXcutAngles", 2)->setText("");
  check("chkAdvanced")->setChecked(true);
  EXPECT_FALSE(hidden("frmAdvanced"));
  // With advanced geometry the rows bring their own angles and spacings, so the single angle and
  // spacing are disabled. They come back when the box is cleared.
  for (const char* name :
       {"lblXcutAngle", "txtXcutAngle", "lblXcutSpacingA", "lblXcutSpacingB", "txtXcutSpacing"})
    EXPECT_FALSE(c().widget(name)->isEnabled()) << name;
  EXPECT_EQ(box("txtAdvXcutAngles", 2)->text(), "90");  // an empty row angle becomes 90
  check("chkAdvanced")->setChecked(false);
  EXPECT_TRUE(hidden("frmAdvanced"));
  EXPECT_TRUE(box("txtXcutSpacing")->isEnabled());
}

TEST_F(LwForm, ConfigurationPictureFollowsTheOptions) {
  FillRecords(3, true, 0);
  fill();
  // The picture numbers seen here fit 2 x PrevMining + Vertical: 2 + 1 = 3 as stored, then 0 + 1 =
  // 1 after the first click and 0 after the second.
  EXPECT_EQ(form->shownConfigurationPicture(), 3);  // remnant, under
  c().group("optPrevMining")[0]->click();
  EXPECT_EQ(form->shownConfigurationPicture(), 1);
  c().group("optVertical")[0]->click();
  EXPECT_EQ(form->shownConfigurationPicture(), 0);
  // The index is also kept in the shared forms state, which has to agree with the picture on the
  // form.
  EXPECT_EQ(Forms().YorbPictureIndex, 0);
}

// ---- Binding ----

struct BindCase {
  // One combination for the load and save test. The unit system decides the length text expected
  // behind the labels, while the coal strength text is the same in both systems because loading
  // converts no numbers.
  int units;
  int entries;
  bool multiple;
  const char* length;
  const char* coalText;
};

// Takes the fixture's set-up and helpers from LwForm and adds the parameter. The records depend on
// that parameter, so they are filled in the test body.
class LwBinding : public LwForm, public ::testing::WithParamInterface<BindCase> {};

TEST_P(LwBinding, LoadsShowsLabelsAndSavesBackEqual) {
  const BindCase& bc = GetParam();
  FillRecords(bc.entries, bc.multiple, bc.units);
  // Copies are taken before the form exists, so the comparison after saving covers the whole way
  // from record to text and back.
  const FenuData fenu = Project().FenuFormData;
  const YorbData yorb = Project().FenuYorbFormData;
  fill();
  const QString len = bc.length;
  EXPECT_EQ(c().label("Label1")->text(), "Entry height" + len);
  EXPECT_EQ(c().label("lblXcutSpacingA")->text(), "Crosscut spacing" + len);
  EXPECT_EQ(c().label("lblExtentSecondGob")->text(), "Second panel width" + len);
  EXPECT_EQ(c().label("lblGobWidth2")->text(), "Width of gob 2" + len);
  EXPECT_EQ(c().label("Label7")->text(),
            QString("In situ coal strength") + (bc.units ? " (MPa)" : " (psi)"));
  EXPECT_EQ(c().label("Label8")->text(),
            QString("Overburden unit weight") + (bc.units ? " (kN/m3)" : " (pcf)"));
  EXPECT_EQ(box("txtCoalStrength")->text(), bc.coalText);
  EXPECT_EQ(box("txtArchFactor")->text(), "0.7");
  EXPECT_EQ(box("txtInter")->text(), "123.4");
  EXPECT_EQ(box("txtNumberEntries")->text(), QString::number(bc.entries));
  EXPECT_EQ(combo()->currentText(), QString::number(bc.entries));
  EXPECT_EQ(box("txtEntryCenters", 1)->text(), "90");
  EXPECT_EQ(box("txtRegion")->text(), "2");
  // One stored flag drives both check boxes. While it is set, the rating is typed by hand: both
  // rating boxes are enabled and the button beside them is not.
  EXPECT_TRUE(check("chkCMRRManual1")->isChecked() && check("chkCMRRManual2")->isChecked());
  EXPECT_TRUE(box("txtCMRR1")->isEnabled() && box("txtCMRR2")->isEnabled());
  EXPECT_FALSE(c().widget("cmdCMRR1")->isEnabled());
  EXPECT_FALSE(box("Text10")->text().isEmpty());

  // Loading alone must not look like an edit. This would fail if, say, the 32-bit 0.7 were
  // compared with the 64-bit 0.7 read from its text.
  EXPECT_FALSE(form->FENU_FormChanged());
  form->FENU_SaveForm();
  EXPECT_EQ(Project().FenuFormData, fenu);
  EXPECT_EQ(Project().FenuYorbFormData, yorb);
  // Saving the form moves the values into the project records only. The project then counts as not
  // empty and as not yet saved to its file, even when no value differs.
  EXPECT_TRUE(form->ParametersSaved);
  EXPECT_FALSE(Project().ProjectSaved);
  EXPECT_FALSE(Project().ProjectEmpty);
}

// The four cases cross both unit systems with the smallest and the largest entry count, and each
// unit system meets single and multiple seam once.
INSTANTIATE_TEST_SUITE_P(Cases, LwBinding,
                         ::testing::Values(BindCase{0, 2, false, " (ft)", "900."},
                                           BindCase{0, 6, true, " (ft)", "900."},
                                           BindCase{1, 2, true, " (m)", "900."},
                                           BindCase{1, 6, false, " (m)", "900."}));

TEST_F(LwForm, BindingEdgeCases) {
  FillRecords(5, false, 0);
  fill();
  // An empty box saves 0; "12abc" reads 12; a stored count of 5 reduced to 3 writes rows 1-2 only.
  box("txtEntryHeight")->setText("");
  // FENU_SaveForm does not validate, so it takes the leading digits. The same text is refused by
  // FENU_ValidateForm, which has to run first wherever a user's input is to be stored.
  box("txtDepthCover")->setText("12abc");
  combo()->setCurrentText("3");
  EXPECT_TRUE(form->FENU_FormChanged());
  form->FENU_SaveForm();
  const FenuData& f = Project().FenuFormData;
  EXPECT_EQ(f.EntryHeight, 0);
  EXPECT_EQ(f.DepthCover, 12);
  EXPECT_EQ(f.NumberEntries, 3);
  // Three entries use rows 1 and 2. Rows 3 and 4 still hold 80 + 30 = 110 and 80 + 40 = 120 from
  // FillRecords, so lowering the count loses nothing if it is raised again.
  EXPECT_EQ(f.EntryCenters(3), 110);
  EXPECT_EQ(f.EntryCenters(4), 120);

  // A multiple-seam width changed while "Multiple seam" is clear is no change.
  fill();
  // The form was rebuilt from the records just saved, so the 0 and 12 stored above are now the
  // reference and not a change.
  EXPECT_FALSE(form->FENU_FormChanged());
  box("txtGobWidth1")->setText("1");
  EXPECT_FALSE(form->FENU_FormChanged());
  check("chkMultiple")->setChecked(true);
  EXPECT_TRUE(form->FENU_FormChanged());
  check("chkMultiple")->setChecked(false);
  box("txtRegion")->setText("4");  // region and rock type count either way
  EXPECT_TRUE(form->FENU_FormChanged());
}

TEST_F(LwForm, WorkingRecordsFollowTheBoxes) {
  FillRecords(4, true, 1);
  // Neither this angle nor the barrier width has a box. The form's record and the working record
  // get different barrier widths (77 and 55), so the checks below can tell a copied value from one
  // left alone.
  Project().FenuFormData.ActiveGob.AbutmentAngle = 33;
  Project().FenuFormData.SideGob1.BarrierWidth = 77;
  Project().FenuInput.SideGob1.BarrierWidth = 55;
  Project().FenuInput.LoadingSelection = 0;
  fill();
  // Only the second of the two boxes is cleared; if the flag were read from the first, the working
  // value would still be 1.
  check("chkCMRRManual2")->setChecked(false);  // the working flag comes from the second box
  form->FENU_FormToInput();
  const FenuData& in = Project().FenuInput;
  // The panel widths are zeroed in the working record alone; the form's record keeps its 1000, so
  // going back to a single seam brings the panels back, as the end of this test shows.
  EXPECT_EQ(in.SideGob1.Extent, 0);  // multiple seam: no panels in the run
  EXPECT_EQ(in.SideGob2.Extent, 0);
  EXPECT_EQ(in.SideGob1.AbutmentAngle, 21);
  EXPECT_EQ(in.SideGob1.BarrierWidth, 55);  // not on the form: left alone
  EXPECT_EQ(Project().FenuFormData.SideGob1.Extent, 1000);
  EXPECT_EQ(in.ActiveGob.AbutmentAngle, 33);
  EXPECT_EQ(in.LoadingSelection, 3);
  EXPECT_EQ(in.EntryCenters(3), 110);
  EXPECT_EQ(Project().FenuYorbInput.CMRRManual, 0);
  EXPECT_EQ(Project().FenuYorbInput.CMRR, 45.0f);
  // Four entries have three rows. Without advanced geometry the single spacing and angle are
  // copied into each of them, so code reading the plan finds row values in both modes.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Plan().FenuRowGeom.RowXcutSpacing(i), 100.0f);
    EXPECT_EQ(Plan().FenuRowGeom.RowXcutAngle(i), 90.0f);
  }
  check("chkAdvanced")->setChecked(true);
  form->FENU_FormToInput();
  // With advanced geometry the row keeps its own angle, 60 + 2 = 62, in place of the common 90.
  EXPECT_EQ(Plan().FenuRowGeom.RowXcutAngle(2), 62.0f);
  form->FENU_FormToYORB();
  EXPECT_EQ(Project().FenuYorbInput.RemnantWidth, 60.1f);
  EXPECT_EQ(Project().FenuYorbInput.PrevMining, 1);
  // A single-seam form keeps its panels.
  check("chkMultiple")->setChecked(false);
  // Copying again without multiple seam restores the extent that was zeroed above, here panel 2's
  // 900.
  form->FENU_FormToInput();
  EXPECT_EQ(Project().FenuInput.SideGob2.Extent, 900);
}

TEST_F(LwForm, OddStoredValuesAreShownAsUsedOrKept) {
  FillRecords(1, false, 1);
  Project().FenuYorbFormData.CMRRRegion = 9;  // outside the roof-rating table: kept
  Project().FenuFormData.DepthCover = 1234.56789;
  Project().FenuFormData.EntryCenters(2) = 0;
  fill();
  // A count of 1 shows as the nearest item, and the hidden box holds what is used.
  EXPECT_EQ(combo()->currentText(), "2");
  EXPECT_EQ(box("txtNumberEntries")->text(), "2");
  EXPECT_EQ(box("txtDepthCover")->text(), "1234.56789");  // longer than its typing limit, not cut
  EXPECT_EQ(box("txtRegion")->text(), "9");
  form->FENU_SaveForm();
  // A value the form cannot interpret must survive opening and saving; replacing it with a default
  // would change the project without the user's doing.
  EXPECT_EQ(Project().FenuYorbFormData.CMRRRegion, 9);
  // Choosing 4 entries with row 1 at 100 fills rows holding 0 or nothing and keeps any other
  // number.
  box("txtEntryCenters", 1)->setText("100");
  box("txtEntryCenters", 2)->setText("0");
  box("txtEntryCenters", 3)->setText("110");
  // Going from 2 to 4 entries brings rows 2 and 3 into use. Row 2 holds 0 and takes row 1's 100;
  // row 3 already holds 110 and keeps it.
  combo()->setCurrentText("4");
  EXPECT_EQ(box("txtEntryCenters", 2)->text(), "100");
  EXPECT_EQ(box("txtEntryCenters", 3)->text(), "110");
  box("txtAdvXcutSpacing", 1)->setText("100");
  box("txtAdvXcutSpacing", 3)->setText("");
  combo()->setCurrentText("5");
  EXPECT_EQ(box("txtAdvXcutSpacing", 3)->text(), "100");
}

// ---- Validation ----

struct FailCase {
  // The edit receives the fixture and not a form, because a new form is built for each case after
  // this table has been set up.
  std::function<void(LwForm&)> edit;
  const char* message;
  int tab;
  const char* focus;  // object name of the focused box
};

TEST_F(LwForm, EveryValidationFailureShowsItsTabAndFocus) {
  FillRecords(6, false, 0);
  // The returned function copies the pointers and looks the box up when it is called. The names
  // and texts are literals, so the pointers stay valid.
  auto set = [](const char* name, const char* text, int i = -1) {
    return [=](LwForm& t) { (i < 0 ? t.box(name) : t.box(name, i))->setText(text); };
  };
  // Advanced geometry has to be ticked first: the row boxes are checked only in that mode, and
  // ticking it replaces an empty row angle with 90.
  auto adv = [](const char* name, const char* text, int i) {
    return [=](LwForm& t) {
      t.check("chkAdvanced")->setChecked(true);
      t.box(name, i)->setText(text);
    };
  };
  // Each case spoils an otherwise valid form, so the first failure found is the one wanted.
  // Several limits are themselves refused: an angle of 30, and a spacing or centre equal to the
  // entry width of 20. The arch factor differs, as 0.28 and 1 are accepted and 0.27 and 1.01 are
  // not.
  const FailCase cases[] = {
      {set("txtEntryHeight", ""), "Invalid entry height", 0, "txtEntryHeight"},
      {set("txtDepthCover", "-1"), "Invalid depth of cover", 0, "txtDepthCover"},
      {set("txtXcutAngle", "95"), "Crosscut angle(s) should be between 30 and 90 degrees", 0,
       "txtXcutAngle"},
      {set("txtXcutAngle", "29.9"), "Crosscut angle(s) should be between 30 and 90 degrees", 0,
       "txtXcutAngle"},
      {set("txtXcutAngle", "30"), "Crosscut angle(s) should be between 30 and 90 degrees", 0,
       "txtXcutAngle"},
      {set("txtEntryWidth", "0"), "Invalid entry width", 0, "txtEntryWidth"},
      {set("txtXcutSpacing", "20"), "Invalid crosscut spacing", 0, "txtXcutSpacing"},
      {set("txtCoalStrength", "0"), "Invalid in situ coal strength", 1, "txtCoalStrength"},
      {set("txtUnitWeight", "-1"), "Invalid overburden unit weight", 1, "txtUnitWeight"},
      {set("txtBreadthAMZ", "0"), "Invalid breadth of pillar system", 1, "txtBreadthAMZ"},
      {set("txtArchFactor", "0.27"), "Invalid Arch Factor", 1, "txtArchFactor"},
      {set("txtArchFactor", "1.01"), "Invalid Arch Factor", 1, "txtArchFactor"},
      {set("txtEntryCenters", "", 3), "Invalid Entry Spacing", 0, "txtEntryCenters_3"},
      {set("txtEntryCenters", "20", 5), "Entry spacing should be more than Entry Width", 0,
       "txtEntryCenters_5"},
      {adv("txtAdvXcutSpacing", "0", 2), "Invalid Advanced Crosscut Spacing", 0,
       "txtAdvXcutSpacing_2"},
      {adv("txtAdvXcutSpacing", "20", 4),
       "Advanced Crosscut Spacing should be greater than Entry Width", 0, "txtAdvXcutSpacing_4"},
      {adv("txtAdvXcutAngles", "30", 1), "Invalid Advanced Crosscut Angle(s)", 0,
       "txtAdvXcutAngles_1"},
      // Row by row: row 1's angle before row 2's centre.
      {[](LwForm& t) {
         t.check("chkAdvanced")->setChecked(true);
         t.box("txtEntryCenters", 2)->setText("0");
         t.box("txtAdvXcutAngles", 1)->setText("91");
       },
       "Invalid Advanced Crosscut Angle(s)", 0, "txtAdvXcutAngles_1"},
  };
  for (const FailCase& fc : cases) {
    SCOPED_TRACE(fc.message);
    // A new form per case drops the previous edit, which would otherwise fail first and hide the
    // case under test.
    fill();
    form->show();
    // Focus is reported only for the active window, and offscreen nothing activates one, so the
    // test does it.
    QApplication::setActiveWindow(form.get());
    // Starts on another page than the expected one, so the final page can only come from the
    // validation.
    tabs()->setCurrentIndex(fc.tab == 0 ? 1 : 0);
    fc.edit(*this);
    EXPECT_FALSE(form->FENU_ValidateForm());
    EXPECT_EQ(port.last().prompt, fc.message);
    EXPECT_EQ(port.last().title, "Project Parameters: Range Error");
    EXPECT_EQ(port.last().buttons, MbOk | MbIconStop);
    EXPECT_EQ(tabs()->currentIndex(), fc.tab);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), fc.focus);
    // The breadth's frame, never shown otherwise, comes up for its failure.
    EXPECT_EQ(hidden("Frame8"), std::string(fc.focus) != "txtBreadthAMZ");
  }
}

TEST_F(LwForm, TypedTextThatIsNoNumberIsRefusedNamingItsField) {
  // A single-seam project is needed here, because the last case lies on page 2, which multiple
  // seam hides.
  FillRecords(4, false, 0);
  const struct {
    const char* box;
    int index;
    const char* text;
    const char* field;  // part of the box's accessible name, which the message names
    int tab;
  } cases[] = {
      {"txtEntryHeight", -1, "8,5", "Entry height", 0},
      {"txtEntryCenters", 2, "12abc", "2", 0},
      {"txtCoalStrength", -1, "7.5.1", "coal strength", 1},
      {"txtExtentFirstGob", -1, "1,5", "First panel width", 2},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(tc.box) + " " + tc.text);
    fill();
    form->show();
    QApplication::setActiveWindow(form.get());
    QLineEdit* b = box(tc.box, tc.index);
    // setText puts in characters that a filter on typing might stop, so the check at validation is
    // tested by itself.
    b->setText(tc.text);
    tabs()->setCurrentIndex(tc.tab == 0 ? 1 : 0);
    const std::string name = b->accessibleName().toStdString();
    EXPECT_NE(name.find(tc.field), std::string::npos) << name;
    EXPECT_FALSE(form->FENU_ValidateForm());
    // The hint about the decimal point is expected only when the text holds a comma: "8,5" gets
    // it, "12abc" and "7.5.1" do not.
    const std::string hint = std::string(tc.text).find(',') != std::string::npos
                                 ? "\r\nUse a point (.) as decimal separator"
                                 : "";
    EXPECT_EQ(port.last().prompt, name + ": Value '" + tc.text + "' is not a number" + hint);
    EXPECT_EQ(port.last().title, "Project Parameters: Invalid Character");
    EXPECT_EQ(tabs()->currentIndex(), tc.tab);
    EXPECT_EQ(QApplication::focusWidget(), b);
    // The whole text is selected, so the next key typed replaces the refused value.
    EXPECT_EQ(b->selectedText(), b->text());
    // Nothing is stored: OK leaves the form open and the records as they were.
    const FenuData before = Project().FenuFormData;
    // OK goes through the same validation. A refusal must stop it before saving, since saving
    // would store the leading digits, such as 12 for "12abc".
    c().get<QPushButton>("cmdOK")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->ParametersSaved);
    EXPECT_EQ(Project().FenuFormData, before);
    form->hide();
  }
  // A number with blanks around it is a number.
  for (const char* typed : {"8.5", " 8.5 "}) {
    fill();
    box("txtEntryHeight")->setText(typed);
    EXPECT_TRUE(form->FENU_ValidateForm()) << typed;
    form->FENU_SaveForm();
    EXPECT_EQ(Project().FenuFormData.EntryHeight, 8.5) << typed;
  }
}

TEST_F(LwForm, ValidationBoundariesPass) {
  FillRecords(6, true, 0);
  fill();
  // Counting the boxes at the start and comparing at the end shows that no passing check gave a
  // message, even one whose result was true.
  const size_t before = port.boxes().size();
  const std::pair<const char*, const char*> passing[] = {{"txtXcutAngle", "30.5"},
                                                         {"txtArchFactor", "0.28"},
                                                         {"txtArchFactor", "1"},
                                                         {"txtDepthCover", "1 000"}};
  // The edits add up, since one form serves them all. That works because every value left behind
  // is valid. "1 000" shows that a blank inside a number is accepted.
  for (const auto& [name, text] : passing) {
    box(name)->setText(text);
    EXPECT_TRUE(form->FENU_ValidateForm()) << name << " " << text;
  }
  // Advanced geometry: the single angle and spacing are not checked.
  check("chkAdvanced")->setChecked(true);
  // Both values would be refused with advanced geometry off, so passing proves that they are
  // skipped and not that they are in range.
  box("txtXcutAngle")->setText("10");
  box("txtXcutSpacing")->setText("0");
  EXPECT_TRUE(form->FENU_ValidateForm());
  // The upper limit of the rating is accepted, unlike the lower one: 100 passes here, while 20 is
  // refused in the next test.
  box("txtCMRR2")->setText("100");
  EXPECT_TRUE(form->FENU_ValidateYORB());
  // Remnant layout: the gob width is not checked.
  box("txtGobWidth")->setText("");
  EXPECT_TRUE(form->FENU_ValidateYORB());
  EXPECT_EQ(port.boxes().size(), before);
}

TEST_F(LwForm, MultipleSeamFailuresOnTheirTab) {
  FillRecords(3, true, 0);
  // In the last case nothing is typed. Choosing the gob layout is enough, because the stored gob
  // width of 0 is then checked.
  const std::pair<std::function<void(LwForm&)>, const char*> cases[] = {
      {[](LwForm& t) { t.box("txtInter")->setText("0"); }, "Invalid interburden thickness"},
      {[](LwForm& t) { t.box("txtSeam")->setText(""); }, "Invalid seam thickness"},
      {[](LwForm& t) { t.box("txtCMRR2")->setText("20"); },
       "Invalid CMRR. CMRR should be between 20 and 100"},
      {[](LwForm& t) { t.box("txtCMRR2")->setText("100.5"); },
       "Invalid CMRR. CMRR should be between 20 and 100"},
      {[](LwForm& t) { t.box("txtRemnant")->setText("0"); }, "Invalid remnant width"},
      {[](LwForm& t) { t.box("txtGobWidth1")->setText("0"); }, "Invalid width of Gob 1"},
      {[](LwForm& t) { t.box("txtGobWidth2")->setText("-2"); }, "Invalid width of Gob 2"},
      {[](LwForm& t) { t.c().group("optPrevMining")[0]->click(); }, "Invalid gob width"},
  };
  for (const auto& [edit, message] : cases) {
    SCOPED_TRACE(message);
    fill();
    edit(*this);
    // The multiple-seam page has its own validation, separate from FENU_ValidateForm, so a caller
    // that needs both has to call both.
    EXPECT_FALSE(form->FENU_ValidateYORB());
    EXPECT_EQ(port.last().prompt, message);
    EXPECT_EQ(tabs()->currentIndex(), 3);
  }
}

// ---- Derived values, both forms ----

template <class Form>
class DerivedValues : public LwForm {};
using Forms2 = ::testing::Types<frmVORNAParm, frmFENUParm>;
// Runs the same test once for each of the two forms, which must derive equal values from equal
// boxes.
TYPED_TEST_SUITE(DerivedValues, Forms2);

TYPED_TEST(DerivedValues, BreadthArchAndRatioFollowTheBoxes) {
  // The test builds its own form of the type under test; the fixture's form member stays empty
  // here, so its helpers box() and check() must not be used.
  TypeParam f;
  f.FillControls();
  const BuiltForm& c = f.controls();
  auto set = [&](const char* name, const char* text, int i = -1) {
    (i < 0 ? c.box(name) : c.box(name, i))->setText(text);
  };
  auto text = [&](const char* name) { return c.box(name)->text().toStdString(); };
  c.template get<QComboBox>("Combo1")->setCurrentText("2");
  // With these two boxes ticked the form computes the breadth and the arch factor itself and
  // rewrites them as their inputs change.
  c.check("chkAMZ")->setChecked(true);
  c.check("chkArch")->setChecked(true);
  struct Case {
    int units;
    const char* depth;
    const char* breadth;
    std::vector<const char*> centres;  // entries = size + 1
    const char* arch;
  } cases[] = {
      {0, "400", "100", {"100"}, "0.61"},        // 1 - 0.28 ln 4
      {1, "1000", "87", {"100", "80"}, "0.52"},  // metric: the same ratio in feet
      {0, "1000", "158", {"100", "80"}, "0.52"},
      {0, "200", "71", {"100", "80"}, "1"},   // 200 - 80 < 180
      {0, "100000", "1581", {"20"}, "0.28"},  // never below 0.28
      {0, "1000", "158", {""}, "1"},          // no width
  };
  // In feet the breadths are 5 times the root of the depth: 5 x 31.62 = 158.1, shown as 158. In
  // metric the depth goes through feet: 1000 m is 3281 ft, giving 286 ft or 87 m. The arch factor
  // uses the sum of the centres: 1 - 0.28 ln(1000 / 180) = 0.52.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.depth);
    Units().UnitSystem = static_cast<int16_t>(k.units);
    // The count comes first, so that the rows about to be filled are in use. One centre means two
    // entries.
    c.template get<QComboBox>("Combo1")->setCurrentText(QString::number(k.centres.size() + 1));
    for (size_t i = 0; i < k.centres.size(); ++i)
      set("txtEntryCenters", k.centres[i], static_cast<int>(i) + 1);
    set("txtDepthCover", "");
    set("txtDepthCover", k.depth);
    // The depth is emptied before it is set because setText with an unchanged text signals
    // nothing. The second and third cases both use 1000, and without the detour the third would be
    // left with values computed before its units applied.
    EXPECT_EQ(text("txtBreadthAMZ"), k.breadth);
    EXPECT_EQ(text("txtArchFactor"), k.arch);
  }
  // Extraction ratio: two entries, centre 100, width 20, spacing 100, angle 90, breadth 200.
  Units().UnitSystem = 0;
  // The breadth must be free for the 200 set below; while the box is ticked the form computes it
  // from the depth.
  c.check("chkAMZ")->setChecked(false);
  c.template get<QComboBox>("Combo1")->setCurrentText("2");
  set("txtBreadthAMZ", "200");
  set("txtEntryWidth", "20");
  set("txtXcutSpacing", "100");
  set("txtXcutAngle", "90");
  set("txtEntryCenters", "100", 1);
  // Each pillar is (100 - 20) x (100 - 20) = 6400 out of a cell of 100 x 100 = 10000, so 36
  // percent is taken out.
  EXPECT_EQ(text("Text10"), "36.0");
  // Text that Results refuses, in any spacing, angle or width box the ratio reads, shows no ratio
  // (not one from the digits the text starts with) until the box holds a number again.
  struct Read {
    const char* name;
    int index;
    bool advanced;
  } reads[] = {{"txtEntryCenters", 1, false},  {"txtEntryWidth", -1, false},
               {"txtXcutSpacing", -1, false},  {"txtXcutAngle", -1, false},
               {"txtAdvXcutSpacing", 1, true}, {"txtAdvXcutAngles", 1, true}};
  for (const Read& r : reads) {
    SCOPED_TRACE(r.name);
    // The row boxes count only with advanced geometry and the single spacing and angle only
    // without it, so the mode has to match the box being spoiled.
    c.check("chkAdvanced")->setChecked(r.advanced);
    ASSERT_EQ(text("Text10"), "36.0");
    QLineEdit* box = r.index < 0 ? c.box(r.name) : c.box(r.name, r.index);
    // The valid text is put back after the bad ones, so the next box starts again from a ratio of
    // 36.0.
    const std::string kept = box->text().toStdString();
    for (const char* typed : {"12abc", "8,5", "", "-"}) {
      set(r.name, typed, r.index);
      EXPECT_EQ(text("Text10"), "") << typed;
    }
    set(r.name, kept.c_str(), r.index);
    EXPECT_EQ(text("Text10"), "36.0");
  }
  c.check("chkAdvanced")->setChecked(false);
  set("txtXcutAngle", "");
  EXPECT_EQ(text("Text10"), "");
  set("txtXcutAngle", "90");
  set("txtXcutSpacing", "0");
  // 0 is a number, but a cell with no length has no area to take a ratio of, so the box stays
  // empty here too.
  EXPECT_EQ(text("Text10"), "");
}

// ---- Focus-out warnings before a button's command, both forms ----

std::string FixtureOf(const frmVORNAParm*) {
  // The pointer argument only selects the overload for the form type and is never read, so the
  // caller can pass null.
  return std::string(TESK_TEST_DATA) + "/dev_form_english.tkr";
}
std::string FixtureOf(const frmFENUParm*) {
  const std::string data = TESK_TEST_DATA;
  // Cuts the folder at the last "/tests/" to reach another module's data; an earlier folder of
  // that name in the path does no harm.
  return data.substr(0, data.rfind("/tests/")) + "/tests/app/data/longwall_gate.tkr";
}

template <class Form>
class WarningOrder : public LwForm {};
TYPED_TEST_SUITE(WarningOrder, Forms2);

// Results clicked with the mouse right after typing into a watched box: the box's warning comes
// first and alone, then the arch-factor warning that Results gives (real boxes, closed in turn).
TYPED_TEST(WarningOrder, ResultsClickedRightAfterTypingShowsOneWarningAtATime) {
  ASSERT_TRUE(
      FileOpen(Project(), FixtureOf(static_cast<TypeParam*>(nullptr)), NewProjectOptions{}));
  auto form = std::make_unique<TypeParam>();
  form->Form_Load();
  form->show();
  QApplication::setActiveWindow(form.get());
  QApplication::processEvents();
  const BuiltForm& c = form->controls();
  // Clearing this box is what makes Results give the arch-factor warning, the second of the two
  // expected.
  c.check("chkArch")->setChecked(false);
  QLineEdit* coal = c.box("txtCoalStrength");
  // The box must really hold the focus, because its warning comes from losing it. Selecting the
  // text first lets the typed digits replace the loaded value.
  coal->setFocus(Qt::TabFocusReason);
  coal->selectAll();
  QTest::keyClicks(coal, "850");
  ASSERT_EQ(coal->text(), "850");

  // Has to exist before the click: a real message box blocks inside the click until something
  // closes it.
  test::ClosingMessageBoxes boxes(form.get());
  // A real mouse click moves the focus to the button before the command runs. Calling click()
  // would leave the focus in the box, and its warning would not come first.
  QTest::mouseClick(c.template get<QPushButton>("cmdResults"), Qt::LeftButton);
  QApplication::processEvents();
  const auto& opened = boxes.opened();
  // Stops the test here if a box is missing, because the lines below index the first two.
  ASSERT_GE(opened.size(), 2u);
  EXPECT_EQ(opened[0].text.rfind("Warning: The TESK case history data base was analyzed with an "
                                 "in situ coal strength of 900 psi.",
                                 0),
            0u)
      << opened[0].text;
  EXPECT_EQ(opened[1].text, std::string("Warning: ") + kArchFactorWarning);
  // A count of 1 at each opening shows that no box came up while another was still waiting.
  for (const auto& box : opened) EXPECT_EQ(box.openBoxes, 1) << box.text;
  EXPECT_TRUE(ResultsForm()) << "Results ran after the warnings";
  // The results window is not owned by the local form, so it is deleted here to keep it out of the
  // next test.
  if (ResultsForm()) delete ResultsForm().data();
}

TEST_F(LwForm, TabWalksOnlyThePageInFront) {
  FillRecords(6, false, 0);
  fill();
  form->show();
  QApplication::setActiveWindow(form.get());
  // Page 3 is left out because it is hidden for a single-seam project.
  for (int page : {0, 1, 2}) {
    SCOPED_TRACE(page);
    tabs()->setCurrentIndex(page);
    // Starts from a button outside the tabs, for which tabOf gives -1, so the walk has to enter
    // the page by Tab alone.
    c().widget("cmdOK")->setFocus();
    std::set<QWidget*> seen;
    for (int step = 0; step < 80; ++step) {
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      // The key goes to whichever widget has the focus at this step, as the previous press has
      // moved it.
      QApplication::sendEvent(QApplication::focusWidget(), &tab);
      QWidget* w = QApplication::focusWidget();
      ASSERT_TRUE(w);
      const int on = c().tabOf(w);
      EXPECT_TRUE(on == -1 || on == page) << w->objectName().toStdString();
      seen.insert(w);
    }
    // Nothing outside the window either (the progress box below the form's edge).
    EXPECT_EQ(test::TabReachesOutsideWindow(form.get(), c().widget("cmdOK")).toStdString(), "");
    // Every box of the page is reached.
    for (const char* name : {"txtEntryHeight", "txtCoalStrength", "txtExtentFirstGob"})
      if (c().tabOf(c().widget(name)) == page) {
        // Each of the three names lies on a different page, so one of them is checked per round.
        // This also shows that 80 steps were enough to get into the page.
        EXPECT_TRUE(seen.count(c().widget(name))) << name;
      }
  }
}

// Pictures of every page in both heights and units, for a look.
TESK_SNAPSHOTS(LwForm) {
  const QString dir = test::PictureFolder();
  QDir().mkpath(dir);
  for (int units : {0, 1})
    for (bool multiple : {false, true}) {
      // Resets the state between combinations, because they share one test and the records of the
      // last one would carry over.
      SetUp();
      FillRecords(6, multiple, units);
      Project().FenuFormData.AdvancedGeometry = 1;
      // With the progress option on, multiple seam alone decides between the tall and the short
      // picture, which the file name records.
      settings().Ruv2DViewProgress = 1;
      fill();
      form->show();
      for (int page = 0; page < 4; ++page) {
        if (!tabs()->isTabVisible(page)) continue;
        tabs()->setCurrentIndex(page);
        // Lets the page just brought to the front finish its layout before it is drawn into the
        // picture.
        QApplication::processEvents();
        form->grab().save(QString("%1/frmFENUParm_%2_%3_page%4.png")
                              .arg(dir, units ? "metric" : "english", multiple ? "tall" : "short")
                              .arg(page));
      }
    }
  // One more picture with the fewest entries, where most columns are hidden and the plain crosscut
  // boxes are in use.
  SetUp();
  FillRecords(2, false, 0);
  fill();
  form->show();
  form->grab().save(dir + "/frmFENUParm_two_entries.png");
}

}  // namespace
}  // namespace tesk
