#include "forms/ui/frmFENUParm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "forms/FenuFormRules.h"
#include "forms/FormCalcs.h"
#include "forms/FormOpening.h"
#include "forms/FormsState.h"
#include "forms/VornaFormRules.h"
#include "forms/ui/FormPictures.h"
#include "forms/ui/ParameterFormRows.h"
#include "plots/PlanCoords.h"
#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Settings.h"
#include "services/ui/WindowServices.h"

namespace tesk {

namespace {

constexpr int kMaxRows = kFenuMaxEntries - 1;
constexpr int kLongwallPictures = 4;
const char* const kRowArrays[] = {"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles"};

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

frmFENUParm::frmFENUParm(QWidget* parent)
    : ParameterForm({"Error FENUParm: ",
                     "frmFENU",
                     2,
                     "Editing Longwall Gate Parameters",
                     "Input Longwall Gate Parameters",
                     kFenuMaxEntries,
                     {"optPrevMining", "optVertical"},
                     PlanAnalysis::Fenu},
                    parent),
      binder_(form_, FenuBindings()) {
  build();
  startGuard({[this] { return FENU_FormChanged(); }, [this] { FENU_SaveForm(); },
              [this] { return binder_.editedOnly([this] { return FENU_FormChanged(); }); }});
  Timer1 = guard_->Timer1;
  connectHandlers();
  connectButtons();
}

void frmFENUParm::build() {
  setObjectName("frmFENUParm");
  setWindowTitle("Input Longwall Gate Parameters");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  buildForm(Layout(), kLongwallPictures);
  setControlVisible("Frame8", false);
  setControlEnabled("txtSF", false);
  for (const char* message : {"lblMessage1", "lblMessage"}) setControlVisible(message, false);
  for (const char* under : {"lblXcutSpacingB", "Label20"})
    form_.label(under)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // "Set ... automatically": the caption stands left of its box.
  for (const char* automatic : {"chkArch", "chkAMZ"})
    form_.check(automatic)->setLayoutDirection(Qt::RightToLeft);
  for (int i = 1; i <= kMaxRows; ++i) form_.box("Text15", i)->setFocusPolicy(Qt::NoFocus);
  QLineEdit* ratio = form_.box("Text10");
  QPalette black = ratio->palette();
  black.setColor(QPalette::Text, Qt::black);
  ratio->setPalette(black);
  for (int i = 0; i < kLongwallPictures; ++i) {
    auto* picture = form_.get<PictureBox>(FormSnapshot::ElementName("Picture1", i));
    picture->setPainter([i](QPainter& p, const QRect& r) { PaintConfigurationPicture(p, r, i); });
    picture->setVisible(i == 0);
  }
  SetFormHeight();
}

void frmFENUParm::connectHandlers() {
  auto onCheck = [this](const char* name, std::function<void()> handler) {
    connect(form_.check(name), &QCheckBox::toggled, this, [this, handler] { guarded(handler); });
  };

  connect(form_.get<QComboBox>("Combo1"), &QComboBox::currentIndexChanged, this,
          [this] { guarded([this] { Combo1_Click(); }); });
  connectDerivedValues();
  // These run also while the form loads.
  auto always = [this](const char* name, std::function<void()> handler) {
    connect(form_.box(name), &QLineEdit::textChanged, this, [this, handler] { guarded(handler); });
  };
  always("txtExtentFirstGob", [this] { SetSecondPanelState(); });
  always("txtCMRR1", [this] { ShowSuggestedTailgateSF(); });
  always("txtCMRR2", [this] { setIfDifferent("txtCMRR1", form_.box("txtCMRR2")->text()); });
  onCheck("chkMultiple", [this] {
    SetMultiSeamTabs();
    SetFormHeight();
  });
  onCheck("chkCMRRManual1", [this] { manualClick(1); });
  onCheck("chkCMRRManual2", [this] { manualClick(2); });
  OnOptionClick(form_.group("optVertical"),
                [this](int) { guarded([this] { FENU_SetYORBPicture(); }); });
  OnOptionClick(form_.group("optPrevMining"), [this](int) {
    guarded([this] {
      FENU_SetYORBPicture();
      SetYORBRemnantState();
    });
  });

  selectAllOnFocus();
}

// ---- Reading controls ----

int frmFENUParm::storedRows() const {
  return std::clamp(Project().FenuFormData.NumberEntries - 1, 0, kMaxRows);
}

// ---- Load steps ----

void frmFENUParm::FillControls() {
  selectEntryItem(0, [this] { Combo1_Click(); });
  {
    FormLoadingScope loading(FormLoading);
    ParametersSaved = false;
    FENU_LoadForm();
    SetMultiSeamTabs();
    QTabWidget* tabs = form_.tabs("SSTab1");
    if (tabs->currentIndex() != 0)
      tabs->setCurrentIndex(0);
    else
      SSTab1_Click(0);
    guarded([this] {
      Calc_Ext_Ratio();
      SetAdvancedGeometry();
    });
  }
  guarded([this] {
    automaticArch();
    automaticBreadth();
    ShowSuggestedTailgateSF();
  });
  guarded([this] { SetSecondPanelState(); });
  SetFormHeight();
  binder_.noteLoaded();
}

void frmFENUParm::FENU_LoadForm() {
  ProjectState& p = Project();
  const FenuRecordSet saved{&p.FenuFormData, &p.FenuYorbFormData};
  // One load step: a group of the binding table from the saved records.
  const auto load = [&, rows = storedRows()](int group) {
    binder_.load(saved, group, rows, Units().UnitSystem);
  };
  load(kFenuGeometry);
  load(kFenuCount);
  // The list offers 2 to 6 and accepts only its items; a stored count outside (files may hold 1)
  // takes the nearest item, and the hidden box follows, so the count shown is the one used.
  const int item =
      std::clamp(static_cast<int>(p.FenuFormData.NumberEntries), 2, kFenuMaxEntries) - 2;
  selectEntryItem(item, [this] { Combo1_Click(); });
  load(kFenuFlags);
  load(kFenuDefaults);
  load(kFenuRows);
  // The two CMRR boxes mirror each other; the box of the tab the user sees decides which stored
  // rating the form shows. The longwall box copies itself into the multiple-seam box, so the
  // multiple-seam rating is loaded over it only when "Multiple seam" is checked.
  load(kFenuRoof);
  if (form_.check("chkMultiple")->isChecked()) load(kFenuYorbRoof);
  guarded([this] { FENU_SetEntryCount(entryCount()); });
  load(kFenuPanels);
  load(kFenuYorbLayout);
  load(kFenuYorbValues);
  load(kFenuRoofIndex);
  // The manual boxes' click handlers run even when the box already showed the value.
  load(kFenuManual1);
  guarded([this] { manualClick(1); });
  load(kFenuManual2);
  guarded([this] { manualClick(2); });
}

void frmFENUParm::FENU_SaveForm() {
  ProjectState& p = Project();
  FenuRecordSet saved{&p.FenuFormData, &p.FenuYorbFormData};
  binder_.store(saved, rowsInUse(),
                [](const FieldBinding<FenuRecordSet>& b) { return b.group != kFenuManual2; });
  p.FenuFormData.LoadingSelection = 3;
  noteStored();
}

bool frmFENUParm::FENU_FormChanged() const {
  ProjectState& p = Project();
  const FenuRecordSet saved{&p.FenuFormData, &p.FenuYorbFormData};
  const bool multiple = form_.check("chkMultiple")->isChecked();
  // Of the two mirrored CMRR boxes only the one on the tab shown counts: the other (with the
  // tailgate factor that follows the longwall box) merely follows it.
  return binder_.changed(saved, storedRows(), [multiple](const FieldBinding<FenuRecordSet>& b) {
    return b.group != kFenuManual2 &&
           (multiple ? b.group != kFenuRoof : !IsFenuMultipleSeamGroup(b.group));
  });
}

void frmFENUParm::FENU_FormToInput() {
  ProjectState& p = Project();
  FenuData& in = p.FenuInput;
  FenuRecordSet working{&in, &p.FenuYorbInput};
  const int rows = rowsInUse();
  // The layout and widths go with the multiple-seam run; the roof rating, its region and option
  // and the manual flag (second box last) always.
  binder_.store(working, rows, [](const FieldBinding<FenuRecordSet>& b) {
    return b.group != kFenuYorbLayout && b.group != kFenuYorbValues;
  });
  RowGeomRec& geom = Plan().FenuRowGeom;
  const bool advanced = in.AdvancedGeometry != 0;
  for (int i = 1; i <= rows; ++i) {
    geom.RowXcutSpacing(i) = static_cast<float>(advanced ? in.AdvXcutSpacing(i) : in.XcutSpacing);
    geom.RowXcutAngle(i) = static_cast<float>(advanced ? in.AdvXcutAngles(i) : in.XcutAngle);
  }
  FenuRunSettings(in, p.FenuFormData, false);
}

void frmFENUParm::FENU_FormToYORB() {
  ProjectState& p = Project();
  FenuRecordSet working{&p.FenuInput, &p.FenuYorbInput};
  binder_.store(working, 0, [](const FieldBinding<FenuRecordSet>& b) {
    return IsFenuYorbGroup(b.group) && b.group != kFenuManual1;
  });
}

// ---- Validation ----

// The breadth lives in a frame that is otherwise never shown: bring it up so the box can take the
// focus the message points at.
void frmFENUParm::revealForFocus(QWidget* w) {
  QTabWidget* tabs = form_.tabs("SSTab1");
  for (QWidget* up = w->parentWidget(); up && up != tabs; up = up->parentWidget())
    if (up->isHidden() && up->objectName() == "Frame8") up->setVisible(true);
}

bool frmFENUParm::FENU_ValidateForm() {
  // A value typed as no number (a comma for the decimal point, letters) is refused before the
  // ranges are checked, so no value is silently cut to its leading number.
  if (!binder_.checkTypedNumbers(rowsInUse())) return false;
  const auto failure = tesk::FENU_ValidateForm(snapshot());
  if (failure) showFailure(*failure);
  return !failure;
}

bool frmFENUParm::FENU_ValidateYORB() {
  const auto failure = tesk::FENU_ValidateYORB(snapshot());
  if (failure) showFailure(*failure);
  return !failure;
}

// ---- Layout and derived values ----

void frmFENUParm::FENU_SetEntryCount(int count) {
  const int n = std::clamp(count, 2, kFenuMaxEntries);
  for (int i = 1; i <= kFenuMaxEntries; ++i) {
    for (const char* line : {"Line1", "Line2"})
      setControlVisible(FormSnapshot::ElementName(line, i), i <= n);
    if (i > kMaxRows) continue;
    setControlVisible(FormSnapshot::ElementName("Text15", i), i <= n - 1);
    for (const char* array : kRowArrays)
      setControlVisible(FormSnapshot::ElementName(array, i), i <= n - 1);
  }
  fillEmptyRows({"txtEntryCenters", "txtAdvXcutSpacing", "txtAdvXcutAngles"}, n);
}

void frmFENUParm::SetMultiSeamTabs() {
  const bool multiple = form_.check("chkMultiple")->isChecked();
  QTabWidget* tabs = form_.tabs("SSTab1");
  tabs->setTabVisible(2, !multiple);
  tabs->setTabVisible(3, multiple);
  setControlVisible("lblMessage1", multiple);
}

void frmFENUParm::SetFormHeightSolve() { setHeightFor(Project().FenuInput.MultipleSeam != 0); }

void frmFENUParm::FENU_SetYORBPicture() {
  const int index = YorbPictureIndexOf(GetArrayIndex(form_.group("optVertical")),
                                       GetArrayIndex(form_.group("optPrevMining")), false);
  for (int i = 0; i < kLongwallPictures; ++i)
    setControlVisible(FormSnapshot::ElementName("Picture1", i), i == index);
  Forms().YorbPictureIndex = static_cast<int16_t>(index);
}

void frmFENUParm::SetYORBRemnantState() { SetPrevMiningState(form_); }

void frmFENUParm::SetSecondPanelState() {
  const bool second = SecondPanelOffered(value("txtExtentFirstGob"));
  if (!second) form_.box("txtExtentSecondGob")->setText("0");
  for (const char* name : {"txtExtentSecondGob", "txtAbutmentAngleSecondGob"})
    setControlEnabled(name, second);
  setControlVisible("lblMessage", !second);
}

void frmFENUParm::ShowSuggestedTailgateSF() {
  setIfDifferent("txtCMRR2", form_.box("txtCMRR1")->text());
  const double v = value("txtCMRR1");
  if (v < 0 || v > 100) {
    ShowMessage("Invalid CMRR", MbOk | MbIconStop, Titles().RangeErrorTitle);
    // Emptying the box runs this again on the empty text: both boxes empty, the factor 2.
    form_.box("txtCMRR1")->setText("");
    return;
  }
  form_.box("txtSF")->setText(q(DecimalPointText(tesk::SuggestedTailgateSF(v))));
}

// A text assigned from code raises a change only when it differs; that ends the mirroring.
void frmFENUParm::setIfDifferent(const char* name, const QString& text) {
  if (form_.box(name)->text() != text) form_.box(name)->setText(text);
}

void frmFENUParm::Calc_Ext_Ratio() { showExtRatio(); }

void frmFENUParm::Combo1_Click() {
  form_.box("txtNumberEntries")->setText(form_.get<QComboBox>("Combo1")->currentText());
  FENU_SetEntryCount(entryCount());
  entryCountChanged();
}

void frmFENUParm::manualClick(int box) {
  const bool manual = form_.check(box == 1 ? "chkCMRRManual1" : "chkCMRRManual2")->isChecked();
  // The two manual boxes are one setting shown on two pages.
  QCheckBox* other = form_.check(box == 1 ? "chkCMRRManual2" : "chkCMRRManual1");
  if (other->isChecked() != manual) other->setChecked(manual);
  setControlEnabled(box == 1 ? "txtCMRR1" : "txtCMRR2", manual);
  setControlEnabled(box == 1 ? "cmdCMRR1" : "cmdCMRR2", !manual);
}

}  // namespace tesk
