#pragma once

#include <string>

#include "laminated/SolverInputFile.h"

namespace tesk::test {

// A two-seam grid laid out as the program lays it out: the old workings (solid coal "J" with a
// gob "S" edged by openings "1") in one row, the active seam's entries "1" and pillars "A" in the
// other, laid out from the critical element that ends a pillar beside the gob edge.
struct GobBesideSolidCase {
  float elementWidth = 2;  // ft
  int sideElements = 100;
  int gobElements = 300;
  int entryElements = 10;
  int pillarElements = 30;
  float depth = 600;        // ft, active seam
  float interburden = 50;   // ft
  float activeHeight = 6;   // ft
  float otherHeight = 6;    // ft
  bool activeAbove = true;  // active seam is seam 1
  float extractionRatio = 0.25f;

  SolverInputFile Build() const {
    const int n = 2 * sideElements + gobElements;
    std::string other(static_cast<size_t>(n), 'J');
    for (int i = sideElements + 1; i <= n - sideElements; ++i) other[i - 1] = 'S';
    other[sideElements] = '1';
    other[n - sideElements - 1] = '1';
    const int halfEntry = entryElements / 2;  // even entry counts in these cases
    const int critical = sideElements - halfEntry;
    std::string active(static_cast<size_t>(n), 'A');
    for (int q = critical; q < n;) {
      for (int k = 0; k < entryElements && q < n; ++k) active[q++] = '1';
      q += pillarElements;
    }
    for (int q = critical - pillarElements; q >= 1;) {
      for (int k = 0; k < entryElements && q >= 1; ++k) active[--q] = '1';
      q -= pillarElements;
    }
    SolverInputFile input;
    input.unitSystem = 1;
    input.elementWidth = elementWidth;
    input.elementCount = static_cast<short>(n);
    input.criticalElement = static_cast<short>(critical);
    input.criticalSeam = activeAbove ? 1 : 2;
    const float otherDepth = activeAbove ? depth + interburden : depth - interburden;
    input.depth1 = activeAbove ? depth : otherDepth;
    input.depth2 = activeAbove ? otherDepth : depth;
    input.thickness1 = activeAbove ? activeHeight : otherHeight;
    input.thickness2 = activeAbove ? otherHeight : activeHeight;
    input.extractionRatio1 = activeAbove ? extractionRatio : 0.0f;
    input.extractionRatio2 = activeAbove ? 0.0f : extractionRatio;
    input.seam1Codes = activeAbove ? active : other;
    input.seam2Codes = activeAbove ? other : active;
    return input;
  }
};

}  // namespace tesk::test
