#pragma once
// The longwall form's binding table: which control shows which field of the longwall and its
// multiple-seam records, in which text form and with which unit label, in load order.
#include <vector>

#include "forms/FieldBinding.h"
#include "project/Records.h"

namespace tesk {

// One longwall set: the longwall record and its multiple-seam record (saved or working set).
struct FenuRecordSet {
  FenuData* fenu = nullptr;
  YorbData* yorb = nullptr;
};

// Load steps of the form. The groups also choose what each mover touches: the multiple-seam
// layout, widths and roof rating (layout, values, yorb roof) count as changes only with
// "Multiple seam" ticked; region, option and the first manual box always do.
enum FenuBindGroup : int {
  kFenuGeometry = 1,     // entry height .. crosscut spacing
  kFenuCount = 2,        // number of entries
  kFenuFlags = 3,        // advanced geometry, multiple seam
  kFenuDefaults = 4,     // coal strength .. arch flag
  kFenuRows = 5,         // entry centres, advanced spacings, advanced angles
  kFenuRoof = 6,         // longwall roof rating, suggested tailgate stability factor
  kFenuYorbRoof = 7,     // multiple-seam roof rating
  kFenuPanels = 8,       // first and second panel
  kFenuYorbLayout = 9,   // previous-mining layout, vertical position
  kFenuYorbValues = 10,  // the six multiple-seam widths and thicknesses
  kFenuRoofIndex = 11,   // roof-rating region and rock type
  kFenuManual1 = 12,     // manual roof rating, from the retreat page's box
  kFenuManual2 = 13,     // the same flag, from the multiple-seam page's box
};

// Groups that hold multiple-seam values compared only while "Multiple seam" is ticked.
inline bool IsFenuMultipleSeamGroup(int group) {
  return group == kFenuYorbRoof || group == kFenuYorbLayout || group == kFenuYorbValues;
}
// Groups whose fields live in the multiple-seam record.
inline bool IsFenuYorbGroup(int group) {
  return IsFenuMultipleSeamGroup(group) || group == kFenuRoofIndex || group == kFenuManual1 ||
         group == kFenuManual2;
}

const std::vector<FieldBinding<FenuRecordSet>>& FenuBindings();

}  // namespace tesk
