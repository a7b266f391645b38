#pragma once
// The roof-rating estimator's hand-over record: the window that opens the estimator fills it,
// the estimator writes the estimate back on OK. Process-wide, as its callers share it.
#include <cstdint>

namespace tesk {

struct CMRREstState {
  int16_t CMRREstValue = 0;     // the CMRR taken; the caller sets 0 before opening
  int16_t CMRREstRegion = 0;    // coal region 0..5, read on opening, written on OK
  int16_t CMRREstRockType = 0;  // row of the region's table, read on opening, written on OK
  int16_t CMRREstManual = 0;    // -1 while the table's last row ("Manual Setting") is selected
  int16_t CMRREstInput = 0;     // the caller's current CMRR, 0 for none; shown as the manual value
  void reset() { *this = CMRREstState{}; }
};
CMRREstState& CMRREst();

}  // namespace tesk
