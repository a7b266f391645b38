#pragma once
// The development form's binding table: which control shows which field of the development and
// multiple-seam records, in which text form and with which unit label, in load order.
#include <vector>

#include "forms/FieldBinding.h"
#include "project/Records.h"

namespace tesk {

// One development set: the development record with its sub-records and its multiple-seam record
// (saved set or working set).
struct VornaRecordSet {
  VornaData* vorna = nullptr;
  YorbData* yorb = nullptr;
};

// Load steps of the form; a group is loaded as one piece between the form's own calls.
enum VornaBindGroup : int {
  kVornaGeometry = 1,      // entry height .. crosscut spacing
  kVornaCount = 2,         // number of entries
  kVornaFlags = 3,         // advanced geometry, retreat, multiple seam
  kVornaDefaults = 4,      // coal strength .. arch flag
  kVornaRows = 5,          // entry centres, advanced spacings, advanced angles
  kVornaOptions = 7,       // loading model, loading condition
  kVornaGob = 8,           // active and side gobs
  kVornaRowsAB = 9,        // rows A/B left in the side gobs and their widths
  kVornaPillarLeft = 10,   // pillars left in the active panel
  kVornaYorbOptions = 11,  // previous-mining layout, vertical position
  kVornaYorbValues = 12,   // multiple-seam values
};

inline bool IsVornaYorbGroup(int group) {
  return group == kVornaYorbOptions || group == kVornaYorbValues;
}

const std::vector<FieldBinding<VornaRecordSet>>& VornaBindings();

}  // namespace tesk
