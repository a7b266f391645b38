#pragma once
// What the element-grid window shows of the two-seam grid: which elements, how wide its columns
// are and where the marker of the critical element goes. Widths in twips (15 per pixel).

namespace tesk {

// Rows of the window's table: seam 1 in row 10, seam 2 in row 19, 22 rows in all.
inline constexpr int kGridRows = 22;
inline constexpr int kGridSeam1Row = 10;
inline constexpr int kGridSeam2Row = 19;

struct GridViewRange {
  int First = 1;  // first element shown, in column 0
  int Last = 0;   // last element shown
  int columns() const { return Last >= First ? Last - First + 1 : 0; }
  bool operator==(const GridViewRange&) const = default;
};

// Full view: elements 1..n. Detail view around the critical element c: c/2 .. 3c/2, each rounded
// half to even, starting at element 1 or later and ending at n or earlier.
GridViewRange GridViewBounds(bool detail, int n, int c);

// Column width for the view at `fontSize` points: 15 x (digits of the view's last element, or of
// 10 for a view of at most 10 elements) x fontSize, rounded half to even; 4 for a font of 1 point
// or less.
int DoCalcColWidth(const GridViewRange& view, int fontSize);

// The marker of the critical element: a shaft of cells in the marker column above the seam row
// (rows 0..9 over seam 1, rows 11..18 over seam 2) and an arrowhead beside the shaft's last row.
struct GridMarker {
  bool Shown = false;  // false when c is not an element 1..n or lies outside the view
  int Column = -1;     // the column that holds element c
  int FirstRow = 0;    // 0 or 11
  int LastRow = 9;     // 9 or 18
  int HeadRow() const { return LastRow - 1; }  // the row of the arrowhead cells
};
GridMarker CriticalMarker(const GridViewRange& view, int n, int c, int criticalSeam);

}  // namespace tesk
