#pragma once
// The shape of a parameter form's record binding: one table row per bound control, in the order
// the form loads them, naming the control, its text form, its unit label and how to reach the
// record field. The form's binder (forms/ui/FormBinder.h) walks the same table to load, store,
// compare and copy to the working records, so every stored field is shown and the reverse.
//
// Declaring a row (R is the form's record set, for example VornaRecordSet):
//   {"txtDepthCover", BoundKind::Box, FieldType::Double, TextForm::General, Group, "Label2",
//    "Depth of cover", kLengthQuantity, false,
//    [](const R& r, int) -> double { return r.vorna->DepthCover; },
//    [](R& r, int, double v) { r.vorna->DepthCover = v; }}
// A per-row row (perRow true) binds the control array "name_i" to rows 1..n-1.
#include <cstdint>
#include <string>
#include <type_traits>

namespace tesk {

enum class BoundKind { Box, Check, Option };
enum class FieldType { Double, Single, Int16 };
// General: the shortest text at the field's precision; TwoDecimals: pattern "#.##" (900 -> "900.");
// Whole: an integer's decimal text.
enum class TextForm { General, TwoDecimals, Whole };

inline constexpr int kNoQuantity = -1;
inline constexpr int kLengthQuantity = 0;      // " (ft)" / " (m)"
inline constexpr int kStrengthQuantity = 1;    // " (psi)" / " (MPa)"
inline constexpr int kUnitWeightQuantity = 2;  // " (pcf)" / " (kN/m3)"

template <class R>
struct FieldBinding {
  const char* control;
  BoundKind kind;
  FieldType type;
  TextForm form;
  int group;          // the form's own step numbering (load order, change-test scope)
  const char* label;  // unit label, or nullptr
  const char* tag;    // the label's text before the unit label
  int quantity;       // UnitLabels quantity of the label
  bool perRow;        // control array over rows 1..n-1
  double (*get)(const R&, int row);
  void (*set)(R&, int row, double value);
};

// Short names the forms' binding tables are written with (`using namespace binding_table;`).
namespace binding_table {
inline constexpr auto Box = BoundKind::Box;
inline constexpr auto Check = BoundKind::Check;
inline constexpr auto Option = BoundKind::Option;
inline constexpr auto Dbl = FieldType::Double;
inline constexpr auto Sgl = FieldType::Single;
inline constexpr auto I16 = FieldType::Int16;
inline constexpr auto Gen = TextForm::General;
inline constexpr auto Two = TextForm::TwoDecimals;
inline constexpr auto Whole = TextForm::Whole;
inline constexpr int Len = kLengthQuantity;
inline constexpr int None = kNoQuantity;
}  // namespace binding_table

// A row's get and set pair for the field `m` of the record the set's pointer `rec` reaches
// (TESK_BIND(yorb, CMRR)), and for element i of a per-row array (TESK_BIND_ROW(vorna,
// EntryCenters)). Captureless generic lambdas, so they convert to the row's function pointers for
// any record set.
#define TESK_BIND(rec, m)                                \
  [](const auto& r, int) -> double { return r.rec->m; }, \
      [](auto& r, int, double v) { r.rec->m = static_cast<decltype(r.rec->m)>(v); }
#define TESK_BIND_ROW(rec, m)                                                                \
  [](const auto& r, int i) -> double { return r.rec->m(i); }, [](auto& r, int i, double v) { \
    r.rec->m(i) = static_cast<std::remove_reference_t<decltype(r.rec->m(i))>>(v);            \
  }

// The text a box shows for a stored value.
std::string FieldText(double stored, FieldType type, TextForm form);
// The value a box's text stores: its leading number (0 when none), an Int16 rounded half to even
// (AppError 6 beyond 16 bits), a Single rounded to 32 bits.
double ReadFieldValue(const std::string& text, FieldType type);
// Whether a box differs from its stored value. A "#.##" box differs only when its text differs
// from the stored value in that pattern (a value shown rounded is not a change until edited); a
// Single compares the value read rounded to 32 bits; others compare the value read exactly.
bool FieldChanged(const std::string& text, double stored, FieldType type, TextForm form);

}  // namespace tesk
