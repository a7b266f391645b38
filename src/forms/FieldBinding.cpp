/*
 * Converts between a record's stored number and the text its box shows, and tells whether the two
 * differ. FieldChanged reuses FieldText for two-decimal boxes; for the others it parses the text
 * itself.
 */
#include "forms/FieldBinding.h"

#include "analysis/CheckedMath.h"
#include "services/NumberText.h"

namespace tesk {

std::string FieldText(double stored, FieldType type, TextForm form) {
  if (form == TextForm::TwoDecimals) return Format(stored, "#.##");
  switch (type) {
    case FieldType::Single:
      return DecimalPointText(static_cast<float>(stored));
    case FieldType::Int16:
      return DecimalPointText(static_cast<int>(stored));
    case FieldType::Double:
      break;
  }
  return form == TextForm::Whole ? DecimalPointText(static_cast<int>(stored))
                                 : DecimalPointText(stored);
}

double ReadFieldValue(const std::string& text, FieldType type) {
  const double value = ParseLeadingNumber(text);
  switch (type) {
    case FieldType::Int16:
      return RoundToInt16(value);
    case FieldType::Single:
      return checked::ToSingle(value, "input value");
    case FieldType::Double:
      break;
  }
  return value;
}

bool FieldChanged(const std::string& text, double stored, FieldType type, TextForm form) {
  if (form == TextForm::TwoDecimals) return text != FieldText(stored, type, form);
  const double value = ParseLeadingNumber(text);
  // The stored side has only 32-bit precision, so a typed 0.1 must be narrowed too or it would
  // never match.
  if (type == FieldType::Single) return static_cast<double>(static_cast<float>(value)) != stored;
  // No Int16 rounding here: 4.4 over a stored 4 counts as changed, although ReadFieldValue would
  // store 4 again.
  return value != stored;
}

}  // namespace tesk
