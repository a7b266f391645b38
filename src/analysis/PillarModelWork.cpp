/*
 * Maps the stress numbers 1 to 5 onto the named fields of the record, and owns the single set of
 * models that the whole process shares, built on the first call of Models().
 */
#include "analysis/PillarModelWork.h"

#include <stdexcept>
#include <string>

namespace tesk {

namespace {
// The record type is deduced, so one switch serves both operators and the pointer is const when
// the record is.
template <typename Rec>
auto* sfSlot(Rec& r, int i) {
  switch (i) {
    case 1:
      return &r.RetreatAbutmentStress;
    case 2:
      return &r.TotalRetreatStress;
    case 3:
      return &r.TotalDevStress;
    case 4:
      return &r.SingleSeamDevStress;
    case 5:
      return &r.DevAbutmentStress;
    default:
      throw std::out_of_range("Subscript out of range: " + std::to_string(i) + " not in 1..5");
  }
}
}  // namespace

float& SFResultsRec::operator()(int i) { return *sfSlot(*this, i); }
float SFResultsRec::operator()(int i) const { return *sfSlot(*this, i); }

PillarModels& Models() {
  static PillarModels models;
  return models;
}

}  // namespace tesk
