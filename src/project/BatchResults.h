#pragma once
// Result slots of the hidden CSV batch run, filled by the report writers on every run, batch or
// not. The slot meanings and the results-line column order are the batch run's: slot 14 holds
// the retreat capacity and slot 15 the extraction ratio, and the line writes 15 before 14 so that
// each column carries what its header names.
//
// Kept beside the project records, below every report writer: the input-data report, the
// analysis and multiple-seam reports and the batch run all reach it from beneath.
#include <array>

#include "project/Records.h"

namespace tesk {

enum BatchSlot : int {
  BatchMultiSeamSFDev = 1,
  BatchMultiSeamSFRet = 2,
  BatchSingleSeamDevStress = 3,
  BatchMultiSeamStress = 4,
  BatchTotalStressDev = 5,
  BatchRetreatAbutmentStress = 6,
  BatchTotalStressRet = 7,
  BatchCriticalIBDev = 8,
  BatchCriticalIBDevSupport = 9,
  BatchCriticalIBRet = 10,
  BatchCriticalIBRetSupport = 11,
  BatchSingleSeamSFDev = 12,  // development stability-factor page
  BatchSingleSeamSFRet = 13,  // the same, when the retreat line is shown
  BatchRetreatCapacity = 14,  // pillar parameters page, with pillar recovery
  BatchExtractionRatio = 15,  // pillar-system data page
  BatchArchFactor = 16,       // development input-data report
  BatchDevAbutmentStress = 17,
};

// Slots of the 17 result columns of a batch results line, in column order.
inline constexpr std::array<int, 17> BatchResultColumns = {1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                           10, 11, 12, 13, 15, 14, 16, 17};

struct BatchState {
  IndexedArray<float, 1, 20> BatchResults;  // slots 1..17 used
  void reset() { BatchResults.fill(0.0f); }
  // Before each batch case: slots 1..17 back to 0.
  void ClearCaseSlots() {
    for (int i = 1; i <= 17; ++i) BatchResults(i) = 0.0f;
  }
};

inline BatchState& Batch() {
  static BatchState state;
  return state;
}

inline void BatchResultsStore(int slot, float value) { Batch().BatchResults(slot) = value; }

}  // namespace tesk
