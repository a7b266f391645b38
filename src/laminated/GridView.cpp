/*
 * Works out which elements the grid window shows, how wide its columns are and where the critical
 * marker stands, from plain numbers and without touching the window.
 */
#include "laminated/GridView.h"

#include <algorithm>
#include <string>

#include "services/NumberText.h"

namespace tesk {

GridViewRange GridViewBounds(bool detail, int n, int c) {
  if (!detail) return {1, n};
  // For c = 25 the halves 12.5 and 37.5 round to the even neighbours 12 and 38.
  const int first = static_cast<int>(RoundHalfEven(c / 2.0, 0));
  const int last = static_cast<int>(RoundHalfEven(3.0 * c / 2.0, 0));
  return {std::max(first, 1), std::min(last, n)};
}

int DoCalcColWidth(const GridViewRange& view, int fontSize) {
  const int widest = view.Last - view.First > 9 ? view.Last : 10;
  const int digits = static_cast<int>(std::to_string(std::abs(widest)).size());
  if (fontSize <= 1) return 4;
  return static_cast<int>(RoundHalfEven(15.0 * digits * fontSize, 0));
}

GridMarker CriticalMarker(const GridViewRange& view, int n, int c, int criticalSeam) {
  GridMarker m;
  m.FirstRow = criticalSeam == 2 ? 11 : 0;
  m.LastRow = criticalSeam == 2 ? 18 : 9;
  // The shaft rows are already set here, even for a hidden marker.
  if (c < 1 || c > n || c < view.First || c > view.Last) return m;
  m.Shown = true;
  m.Column = c - view.First;
  return m;
}

}  // namespace tesk
