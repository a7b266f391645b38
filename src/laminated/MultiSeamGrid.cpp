#include "laminated/MultiSeamGrid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "services/Messages.h"
#include "services/NumberText.h"

namespace tesk {

namespace {

constexpr float kMinSideWidth = 200.0f;         // ft of solid ground on each side of the workings
constexpr float kDoubleElementWidth = 2000.0f;  // ft of grid from which elements are doubled

const char* const kInvalidWidth =
    "Grid Generation Error: Invalid width of grid. Check the input data.";
const char* const kInvalidEntries =
    "Grid Generation Error: Invalid number of entries. Check the input data.";
const char* const kInvalidLayout =
    "Grid Generation Error: Entries and pillars do not fit the elements of the grid. Check the "
    "input "
    "data.";
const char* const kInterburdenTooLarge = "Interburden must be less than the depth of cover";

std::string SpacingMessage(bool development) {
  return std::string("Grid Generation Error: (") + (development ? "VORNA" : "FENU") +
         ") Invalid Crosscut Spacing or Center-to-Center Distance.";
}

bool Refuse(const std::string& message) {
  ShowMessage(message);
  return false;
}

// Working values of one build are 32-bit; record fields are used at full precision and rounded
// only when stored into them.
float F32(double x) { return static_cast<float>(x); }

template <typename Record>
GridInput CommonGridInput(const Record& r, const YorbData& y, const RowGeomRec& rows) {
  GridInput in;
  in.PrevMining = y.PrevMining;
  in.Vertical = y.Vertical;
  in.Interburden = y.Interburden;
  in.OtherThickness = y.SeamThickness;
  in.GobWidth = y.GobWidth;
  in.RemnantWidth = y.RemnantWidth;
  in.GobWidth1 = y.GobWidth1;
  in.GobWidth2 = y.GobWidth2;
  in.EntryHeight = r.EntryHeight;
  in.DepthCover = r.DepthCover;
  in.EntryWidth = r.EntryWidth;
  in.XcutSpacing = r.XcutSpacing;
  in.NumberEntries = r.NumberEntries;
  for (int k = decltype(r.EntryCenters)::kLow; k <= decltype(r.EntryCenters)::kHigh; ++k) {
    in.EntryCenters(k) = r.EntryCenters(k);
  }
  in.AdvancedGeometry = r.AdvancedGeometry;
  in.RowXcutSpacing = rows.RowXcutSpacing;
  return in;
}

// Lays the active row's entries ("1", e elements) and pillars ("A", p elements) out from the
// critical element c: to the right starting after c, to the left ending at c. Needs e or p > 0.
void LayActiveRow(SeamCodeGrid& codes, int seam, int n, int c, int e, int p) {
  int q = c;
  auto right = [&](int count, char code) {
    for (int k = 0; k < count; ++k) {
      if (++q > n) return false;
      codes.set(seam, q, code);
    }
    return true;
  };
  while (q < n) {
    if (!right(e, kCodeOpening) || !right(p, kCodeActiveCoal)) break;
  }
  q = c + 1;
  auto left = [&](int count, char code) {
    for (int k = 0; k < count; ++k) {
      if (--q < 1) return false;
      codes.set(seam, q, code);
    }
    return true;
  };
  while (q >= 2) {
    if (!left(p, kCodeActiveCoal) || !left(e, kCodeOpening)) break;
  }
}

}  // namespace

void SeamCodeGrid::resize(int n) {
  for (auto& r : rows_) r.assign(static_cast<size_t>(n > 0 ? n : 0), ' ');
}

const std::string& SeamCodeGrid::row(int seam) const {
  if (seam < 1 || seam > 2)
    throw std::out_of_range("Subscript out of range: seam " + std::to_string(seam));
  return rows_[seam - 1];
}

char SeamCodeGrid::operator()(int seam, int element) const {
  const std::string& r = row(seam);
  if (element < 1 || element > static_cast<int>(r.size())) {
    throw std::out_of_range("Subscript out of range: element " + std::to_string(element));
  }
  return r[static_cast<size_t>(element - 1)];
}

void SeamCodeGrid::set(int seam, int element, char code) {
  (void)(*this)(seam, element);  // bounds check
  rows_[seam - 1][static_cast<size_t>(element - 1)] = code;
}

GridInput GridInputOf(const VornaData& v, const YorbData& y, const RowGeomRec& rows) {
  GridInput in = CommonGridInput(v, y, rows);
  in.Development = true;
  return in;
}

GridInput GridInputOf(const FenuData& f, const YorbData& y, const RowGeomRec& rows) {
  GridInput in = CommonGridInput(f, y, rows);
  in.Development = false;
  return in;
}

int16_t NearestCount(double x) { return RoundToInt16(x); }

bool CreateMultiSeamGrid(const GridInput& in, int16_t& cellSizeEnglish, GridParams& grid,
                         SeamCodeGrid& codes, RowSpacingTable& rowSpacing) {
  // With the active seam below, the other seam would lie at or above the surface.
  if (in.Vertical != 0 && in.Interburden >= in.DepthCover) return Refuse(kInterburdenTooLarge);

  // 1. Side and total width.
  const bool gobSolid = in.PrevMining == 0;
  float side = 0;
  float total = 0;
  if (gobSolid) {
    side = std::max(F32(2.0 * in.Interburden), kMinSideWidth);
    total = F32(double(side) + in.GobWidth + side);
  } else {
    side = std::max(in.Interburden, kMinSideWidth);
    total = F32(double(in.GobWidth1) + side + in.RemnantWidth + in.GobWidth2 + side);
  }

  // 2., 3. Element width and count.
  if (cellSizeEnglish == 0) cellSizeEnglish = 2;
  grid.ElementWidth = F32(total >= kDoubleElementWidth ? 2 * cellSizeEnglish : cellSizeEnglish);
  const double ew = grid.ElementWidth;
  const int16_t n = total == 0 || ew == 0 ? 0 : NearestCount(total / ew);
  grid.NumElements = n;
  if (n <= 0) return Refuse(kInvalidWidth);

  // 4.
  codes.resize(n);

  // 5., 6. Average geometry of the pillar rows.
  const int k = in.NumberEntries - 1;
  if (k < 1 || k > decltype(in.EntryCenters)::kHigh) return Refuse(kInvalidEntries);
  float sumCentres = 0;
  float weighted = 0;
  for (int i = 1; i <= k; ++i) {
    const float spacing = in.AdvancedGeometry != 0 ? in.RowXcutSpacing(i) : F32(in.XcutSpacing);
    rowSpacing(i) = spacing;
    sumCentres = F32(double(sumCentres) + in.EntryCenters(i));
    weighted = F32(double(weighted) + double(spacing) * in.EntryCenters(i));
  }
  if (sumCentres == 0) return Refuse(SpacingMessage(in.Development));
  const float avgSpacing = F32(double(weighted) / sumCentres);
  const float avgCentre = F32(double(sumCentres) / k);
  const float pillarLength = F32(avgSpacing - in.EntryWidth);
  if (F32(double(avgCentre) * avgSpacing) == 0) return Refuse(SpacingMessage(in.Development));

  // 7., 8. Extraction ratio and the two seams.
  const float er = F32(in.EntryWidth / avgCentre);
  const int active = in.Vertical == 0 ? 1 : 2;
  const int other = 3 - active;
  grid.CriticalSeam = static_cast<int16_t>(active);
  grid.SeamER(active) = er;
  grid.SeamDepth(active) = F32(in.DepthCover);
  grid.SeamDepth(other) =
      active == 1 ? F32(in.DepthCover + in.Interburden) : F32(in.DepthCover - in.Interburden);
  grid.SeamThickness(active) = F32(in.EntryHeight);
  grid.SeamThickness(other) = in.OtherThickness;

  // 9. The other seam's row: the old workings.
  const int ns = NearestCount(side / ew);
  const int h = NearestCount(in.EntryWidth / ew / 2);
  int c = 0;
  int g1 = 0;
  int r = 0;
  if (gobSolid) {
    c = ns - h;
  } else {
    g1 = NearestCount(in.GobWidth1 / ew);
    r = NearestCount(in.RemnantWidth / ew);
    c = g1 + ns + r - h;
  }
  // Every place the rows are written must lie inside them.
  auto inRow = [n](int q) { return q >= 1 && q <= n; };
  bool fits = ns >= 0 && inRow(ns + 1) && inRow(n - ns);
  if (!gobSolid) {
    fits = fits && inRow(g1 + ns) && inRow(g1 + ns + r + 1) && (r <= 0 || inRow(g1 + ns + r));
  }
  if (!fits || !inRow(c)) return Refuse(kInvalidLayout);
  // Entry and pillar elements of the active row; with neither the layout would make no progress.
  const int e = NearestCount(in.EntryWidth / ew);
  const int p = NearestCount(pillarLength / ew);
  if (e <= 0 && p <= 0) return Refuse(kInvalidLayout);

  for (int q = 1; q <= n; ++q) codes.set(other, q, kCodeOtherCoal);
  for (int q = ns + 1; q <= n - ns; ++q) codes.set(other, q, kCodeGob);
  if (!gobSolid) {
    for (int q = g1 + ns + 1; q <= g1 + ns + r; ++q) codes.set(other, q, kCodeOtherCoal);
  }
  codes.set(other, ns + 1, kCodeOpening);
  codes.set(other, n - ns, kCodeOpening);
  if (!gobSolid) {
    codes.set(other, g1 + ns, kCodeOpening);
    codes.set(other, g1 + ns + r + 1, kCodeOpening);
  }
  grid.CriticalElement = static_cast<int16_t>(c);

  // 10.
  grid.SeamER(other) = 0;
  grid.OneMinusER = F32(1.0 - er);

  // 11. The active seam's row.
  LayActiveRow(codes, active, n, c, e, p);
  return true;
}

}  // namespace tesk
