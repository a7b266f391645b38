#include "forms/FormOpening.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "forms/FenuFormRules.h"
#include "forms/FormCalcs.h"
#include "forms/VornaFormRules.h"
#include "services/InputChecks.h"
#include "services/Messages.h"
#include "services/NumberText.h"

namespace tesk {

namespace {

// Every bound field through its control: a box's text read back, a check box 0 or 1. Rows
// 1..rows of the per-row fields, as the form loads them.
template <class R>
void ThroughControls(const std::vector<FieldBinding<R>>& table, R& set, int rows) {
  for (const FieldBinding<R>& b : table) {
    const int first = b.perRow ? 1 : 0;
    const int last = b.perRow ? rows : 0;
    for (int i = first; i <= last; ++i) {
      const double stored = b.get(set, i);
      if (b.kind == BoundKind::Box)
        b.set(set, i, ReadFieldValue(FieldText(stored, b.type, b.form), b.type));
      else if (b.kind == BoundKind::Check)
        b.set(set, i, stored != 0 ? 1 : 0);
    }
  }
}

// A value the form writes into a box and later reads back.
double Shown(double value, FieldType type) {
  return ReadFieldValue(FieldText(value, type, TextForm::General), type);
}

// A stored 64-bit field as the form's rules read its box: the number its text begins with.
double BoxValue(double stored) {
  return ParseLeadingNumber(FieldText(stored, FieldType::Double, TextForm::General));
}

// The per-row boxes of rows 2..rows that the form fills from row 1 once it has loaded them.
template <class Record>
void FillRowsFromFirst(Record& r, int rows) {
  for (auto* array : {&r.EntryCenters, &r.AdvXcutSpacing, &r.AdvXcutAngles})
    for (int i = 2; i <= rows; ++i)
      if (TakesFirstRowValue(BoxValue((*array)(1)), BoxValue((*array)(i))))
        (*array)(i) = (*array)(1);
}

// With "Advanced geometry" ticked, the advanced rows of 0 the form fills once it has loaded them
// (after the rows taken from row 1).
template <class Record>
void FillAdvancedRows(Record& r, int rows) {
  if (r.AdvancedGeometry == 0) return;
  for (int i = 1; i <= rows; ++i) {
    if (AdvancedRowValueReplaced(BoxValue(r.AdvXcutAngles(i))))
      r.AdvXcutAngles(i) = ReadFieldValue(kAdvancedAngleOfZero, FieldType::Double);
    if (AdvancedRowValueReplaced(BoxValue(r.AdvXcutSpacing(i))))
      r.AdvXcutSpacing(i) = Shown(r.XcutSpacing, FieldType::Double);
  }
}

// What each bound control shows, as the form's checks read it.
template <class R>
FormSnapshot ShownValues(const std::vector<FieldBinding<R>>& table, const R& set, int rows) {
  FormSnapshot s;
  for (const FieldBinding<R>& b : table) {
    const auto shown = [&](int i) {
      const double stored = b.get(set, i);
      switch (b.kind) {
        case BoundKind::Box:
          return ParseLeadingNumber(FieldText(stored, b.type, b.form));
        case BoundKind::Check:
          return stored != 0 ? 1.0 : 0.0;
        case BoundKind::Option:
          break;
      }
      return stored;
    };
    if (!b.perRow)
      s.set(b.control, shown(0));
    else
      for (int i = 1; i <= rows; ++i) s.set(b.control, i, shown(i));
  }
  return s;
}

// The form's check of its boxes' texts before its rules (CheckTypedNumber), over the texts the
// boxes show for the set; the field is named as the box's label names it.
template <class R>
bool ShownBoxesAreNumbers(const std::vector<FieldBinding<R>>& table, const R& set, int rows) {
  for (const FieldBinding<R>& b : table) {
    if (b.kind != BoundKind::Box) continue;
    for (int i = b.perRow ? 1 : 0; i <= (b.perRow ? rows : 0); ++i)
      if (!CheckTypedNumber(FieldText(b.get(set, i), b.type, b.form), b.tag ? b.tag : ""))
        return false;
  }
  return true;
}

// A side-gob row the rule clears unticks its box once the form has loaded, and that redraws the
// leave-pillar diagram, which checks the pillars left in the active panel as a click would: each
// one left apart from both barriers is cleared, with its message.
void ClearStrayLeavePillars(IndexedArray<int16_t, 1, 10>& pillarLeft, int rows) {
  for (;;) {
    std::vector<bool> left(static_cast<size_t>(rows) + 1, false);
    for (int k = 1; k <= rows; ++k) left[static_cast<size_t>(k)] = pillarLeft(k) != 0;
    const int stray = ValidateLeavePillars(rows, left).clearBox;
    if (stray <= 0) return;
    ShowMessage("Invalid Leave Pillar", MbOk, "");
    pillarLeft(stray) = 0;
  }
}

}  // namespace

void VornaAsOpened(VornaRecordSet set, int unitSystem) {
  VornaData& v = *set.vorna;
  // The entries list offers 2 to 10; another stored count shows as 2.
  if (v.NumberEntries < 2 || v.NumberEntries > kVornaMaxEntries) v.NumberEntries = 2;
  const int rows = v.NumberEntries - 1;
  ThroughControls(VornaBindings(), set, rows);
  FillRowsFromFirst(v, rows);
  FillAdvancedRows(v, rows);
  VornaPillarsLeftRec& left = v.PillarsLeft;
  bool cleared = false;
  for (auto [row, barrier] : {std::pair{&left.FirstRowLeft, v.SideGob1.BarrierWidth},
                              std::pair{&left.LastRowLeft, v.SideGob2.BarrierWidth}})
    if (*row != 0 && !SideGobRowOffered(BoxValue(barrier))) {
      *row = 0;
      cleared = true;
    }
  if (cleared) ClearStrayLeavePillars(left.PillarLeft, rows);
  DeriveAutomaticInputs(v, unitSystem);
}

void FenuAsOpened(FenuRecordSet set, int unitSystem) {
  FenuData& f = *set.fenu;
  f.NumberEntries = static_cast<int16_t>(std::clamp<int>(f.NumberEntries, 2, kFenuMaxEntries));
  const int rows = f.NumberEntries - 1;
  ThroughControls(FenuBindings(), set, rows);
  FillRowsFromFirst(f, rows);
  FillAdvancedRows(f, rows);
  DeriveAutomaticInputs(f, unitSystem);
  // The two CMRR boxes mirror each other and the box of the tab shown decides: the multiple-seam
  // rating with "Multiple seam" ticked, else the longwall rating. A rating outside 0..100 empties
  // both, which reads as 0. The form's load does the same with its boxes (the example forms' test
  // runs both over projects whose two ratings differ).
  std::string rating = f.MultipleSeam != 0
                           ? FieldText(set.yorb->CMRR, FieldType::Single, TextForm::General)
                           : FieldText(f.CMRR, FieldType::Int16, TextForm::General);
  const double v = ParseLeadingNumber(rating);
  if (v < 0 || v > 100) rating.clear();
  f.CMRR = static_cast<int16_t>(ReadFieldValue(rating, FieldType::Int16));
  set.yorb->CMRR = static_cast<float>(ReadFieldValue(rating, FieldType::Single));
  f.SuggestedTailgateSF =
      static_cast<float>(Shown(SuggestedTailgateSF(ParseLeadingNumber(rating)), FieldType::Single));
  if (!SecondPanelOffered(BoxValue(f.SideGob1.Extent))) f.SideGob2.Extent = 0;
}

bool TakesFirstRowValue(double first, double value) { return first != 0 && value == 0; }

bool AdvancedRowValueReplaced(double value) { return value == 0; }

bool SideGobRowOffered(double barrierWidth) { return barrierWidth != 0; }

bool SecondPanelOffered(double firstPanelWidth) { return firstPanelWidth > 0; }

FormSnapshot VornaShownValues(const VornaRecordSet& opened) {
  return ShownValues(VornaBindings(), opened, opened.vorna->NumberEntries - 1);
}

FormSnapshot FenuShownValues(const FenuRecordSet& opened) {
  return ShownValues(FenuBindings(), opened, opened.fenu->NumberEntries - 1);
}

VornaFormCheck VornaResultsCheck(const FormSnapshot& shown) {
  VornaFormCheck check = VORNA_ValidateForm(shown);
  if (!check.failure && shown("optRuv") == 0 && shown.checked("chkMultiple"))
    check.failure = VORNA_ValidateYORB(shown);
  return check;
}

std::optional<RuleFailure> FenuResultsCheck(const FormSnapshot& shown) {
  if (auto failure = FENU_ValidateForm(shown)) return failure;
  if (shown.checked("chkMultiple")) return FENU_ValidateYORB(shown);
  return std::nullopt;
}

bool VornaResultsChecked(const VornaRecordSet& opened) {
  if (!ShownBoxesAreNumbers(VornaBindings(), opened, opened.vorna->NumberEntries - 1)) return false;
  const std::optional<RuleFailure> failure = VornaResultsCheck(VornaShownValues(opened)).failure;
  if (failure) ShowRuleFailure(*failure);
  return !failure;
}

bool FenuResultsChecked(const FenuRecordSet& opened) {
  if (!ShownBoxesAreNumbers(FenuBindings(), opened, opened.fenu->NumberEntries - 1)) return false;
  const std::optional<RuleFailure> failure = FenuResultsCheck(FenuShownValues(opened));
  if (failure) ShowRuleFailure(*failure);
  return !failure;
}

void VornaRowsLeftForModels(VornaData& working) {
  VornaPillarsLeftRec& left = working.PillarsLeft;
  left.RowA = left.FirstRowLeft;
  left.RowB = left.LastRowLeft;
  left.RibToRibA = left.WidthA;
  left.RibToRibB = left.WidthB;
}

void VornaRunSettings(VornaData& working) {
  VornaRowsLeftForModels(working);
  if (working.PillarRecovery == 0) working.LoadingCondition = 0;
}

void FenuRunSettings(FenuData& working, const FenuData& saved, bool results) {
  working.LoadingSelection = 3;
  working.ActiveGob.AbutmentAngle = saved.ActiveGob.AbutmentAngle;  // no box for it
  // Multiple-seam conditions apply to development only: no retreat panels in the working record.
  if (working.MultipleSeam == 1) {
    working.SideGob1.Extent = 0;
    working.SideGob2.Extent = 0;
    if (results) working.LoadingSelection = 0;
  }
}

}  // namespace tesk
