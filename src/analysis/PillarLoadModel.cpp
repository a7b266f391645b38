/*
 * Computes the loads, strengths and stability factors of a pillar system for one analysis stage
 * and one loading case. VORNA_Calc and FENU_Calc pack their settings into a StageCall and pass
 * their own block, the shared block and the results to computeStage. That runs the steps in a
 * fixed order, because each step reads fields written by earlier ones: geometry and capacity, gob
 * loads, remnants, barriers, cumulative loads, then multiple-seam stresses. Case 1 has only the
 * development load, case 2 adds the active gob, and cases 3 and 4 add the first and second side
 * gob. Development stage 2 also reads results of stage 1, so stage 1 must run first.
 */
#include "analysis/PillarLoadModel.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "analysis/CheckedMath.h"
#include "analysis/PillarStrengthFormula.h"
#include "services/Messages.h"
#include "services/NumberText.h"
#include "services/Progress.h"

namespace tesk {
namespace {

using checked::Div;
using checked::Pow;
using checked::ToSingle;

constexpr double kFeetPerMetre = 3.280839895013123;

// Names of the inputs a fault points at.
constexpr const char* kRowAngle = "crosscut angle of a pillar row";
constexpr const char* kRowSpacing = "crosscut spacing of a pillar row";
constexpr const char* kSystemSize = "breadth or width of the pillar system";
constexpr const char* kAllRowsLeft = "the pillars of every row are left in place";
constexpr const char* kDepth = "depth of cover";
constexpr const char* kLeftPillar = "width of the pillars left beside a side gob";
constexpr const char* kStageLoad = "the stage load is 0 (pressure-arch factor 0)";
constexpr const char* kMultiSeam = "pillar widths of the multiple-seam stress";
constexpr const char* kSecondStageSF = "the retreat stability factor is 0";

// Gobs are numbered 2 for the active gob and 3 and 4 for the side gobs. Tables kept per side use s
// = g - 2, so gob 3 is side 1 and gob 4 is side 2.
const char* gobAngleName(int g) {
  switch (g) {
    case 2:
      return "abutment angle of the active gob is 0";
    case 3:
      return "abutment angle of the first side gob is 0";
    default:
      return "abutment angle of the second side gob is 0";
  }
}

const char* barrierLoadName(int s) {
  return s == 1 ? "load on the barrier of the first side gob is 0"
                : "load on the barrier of the second side gob is 0";
}

double cube(double x, const char* what) { return Pow(x, 3.0, what); }
double sq(double x, const char* what) { return Pow(x, 2.0, what); }

// Everything a stage reads besides the blocks.
struct StageCall {
  int st = 1;                            // AnalysisStage
  int k = 1;                             // loading case (development) or GobLayout (longwall)
  const PillarModelWork* dev = nullptr;  // development block: edge rows; null for longwall
  int16_t loadingStage = 0;              // longwall stage slot
  float sideLoadFraction = 1.0f;         // longwall share of the last gob's side load
  bool archPass = false;                 // recording pass of a multiple-seam run
  bool multipleSeam = false;
  double inputEntryWidth = 0;  // the working record's entry width (step 15)
  int16_t unitSystem = 0;
  // May be null, in which case no stress lines are shown.
  ProgressSink* progress = nullptr;
  // Stays null for development, whose path leaves stageLoads before the pointer is used.
  IndexedArray<double, 1, 5>* designLoad = nullptr;  // longwall FenuDesignLoad
};

// Loads, shares and transfers of the geometry below can come out below 0 at its edges (shallow
// cover, small abutment angles, short gobs, wide slab cuts); such a load carries nothing, so it
// is 0, never a negative load that would lighten the pillar system.
double notBelowZero(double load) { return load < 0 ? 0 : load; }

// Side abutment load per unit length of a gob of extent e with tan of its angle t. A gob of no
// extent carries none, whatever its angle (the formula would divide 0 by 0 at an angle of 0).
double sideAbutmentLoad(double H, double t, double e, double gamma, const char* what) {
  if (e == 0) return 0;
  const double c = H * t;
  // Once half the extent passes H * t the load stops growing with the extent. With H = 1000, t =
  // 0.4 and gamma = 162 the limit is an extent of 800: a gob of 1000 gives 32,400,000 per unit
  // length, and one of 600 gives (300,000 - 112,500) * 162 = 30,375,000. Both formulas give the
  // same load at 800, so there is no jump.
  if (e / 2 > c) return sq(H, kDepth) * t * gamma / 2;
  return (H * e / 2 - Div(sq(e, what), 8 * t, what)) * gamma;
}

// Gives the fraction of a side load that falls within offset of the gob edge, when the load fades
// out at distance D. With D = 300 and offset = 75 it is 1 - 0.75^3 = 0.578. An offset beyond D
// makes the cube negative and the result more than 1, hence the cap.
double barrierRFactor(double D, double offset) {
  double r = 1 - cube(Div(D - offset, D, kDepth), kDepth);
  return r > 1 ? 1 : r;
}

void rowsAndZone(PillarBlock& m, PillarShared& sh, IndexedArray<double, 1, 9>& cap) {
  const double We = m.ModelEntryWidth, B = m.ModelBreadth, W = m.SystemWidth;
  const double h = sh.MineHeight, S1 = m.ModelCoalStrength;
  const int rows = m.ModelRows;

  // Step 1: pillar rows and the zone.
  m.AMZPillarArea = 0;
  // The perpendicular length works out as spacing * sin(angle) - We. With spacing 80, centres 60,
  // entry width 20 and a 60 degree crosscut, it is 49.28, the width along the crosscut is 40 /
  // 0.866 = 46.19 and the area about 2276. The length is positive only while spacing * sin(angle)
  // exceeds the entry width.
  for (int i = 1; i <= rows; ++i) {
    const double s = std::sin(sh.RowXcutAngle(i));
    m.RowPillarLengthPerp(i) = (sh.RowXcutSpacing(i) - Div(We, s, kRowAngle)) * s;
    m.RowPillarWidthAlong(i) = (m.RowEntryCenters(i) - We) * Div(1, s, kRowAngle);
    m.RowPillarArea(i) = m.RowPillarWidthAlong(i) * m.RowPillarLengthPerp(i);
  }
  m.AMZArea = B * W;
  for (int i = 1; i <= rows; ++i) {
    // A row has B / spacing pillars inside the zone, and fractions count: a breadth of 90 at a
    // spacing of 60 is 1.5 pillars.
    m.AMZPillarArea += Div(B * m.RowPillarArea(i), sh.RowXcutSpacing(i), kRowSpacing);
  }
  m.ExtractionRatio = Div(m.AMZArea - m.AMZPillarArea, m.AMZArea, kSystemSize);

  // Step 2: strength and capacity; equal sides take the swapped branch.
  m.SystemCapacity = 0;
  for (int i = 1; i <= rows; ++i) {
    const double s = std::sin(sh.RowXcutAngle(i));
    m.StrengthLength(i) = Div(m.RowPillarLengthPerp(i), s, kRowAngle);
    // The smaller of the two dimensions goes into the strength formula as the width, and the other
    // side, measured along the slanted edge, as the length.
    if (m.RowPillarLengthPerp(i) > m.RowPillarWidth(i)) {
      m.StrengthWidth(i) = m.RowPillarWidth(i);
    } else {
      m.StrengthWidth(i) = m.RowPillarLengthPerp(i);
      m.StrengthLength(i) = m.RowPillarWidthAlong(i);
    }
    // A pillar of no width gets strength 0 without entering the formula.
    const double w = m.StrengthWidth(i);
    sh.PillarStrength(i) =
        w == 0 ? 0 : PillarUnitStrength(S1, w, h, m.StrengthLength(i), kRowSpacing);
    sh.PillarCapacity(i) = sh.PillarStrength(i) * m.RowPillarArea(i);
    // The capacity of one pillar is scaled to the zone's breadth and kept per row, so that
    // activeRows can add up just the rows that are not left in place.
    cap(i) = Div(B, sh.RowXcutSpacing(i), kRowSpacing) * sh.PillarCapacity(i);
    m.SystemCapacity += cap(i);
  }
  m.RowIndex = static_cast<int16_t>(rows + 1);
}

// Step 3: the rows whose pillars are not left in place.
void activeRows(PillarBlock& m, const PillarShared& sh, const IndexedArray<double, 1, 9>& cap,
                int k) {
  const double B = m.ModelBreadth;
  m.ActiveWidth = 0;
  m.ActiveCapacity = 0;
  m.ActivePillarArea = 0;
  // Rows up to LeftRowsFirst and from LeftRowsLastStart onward are left in place. With 6 rows,
  // values 1 and 6 sum rows 2 to 5, while 0 and 7 sum all of them.
  for (int i = m.LeftRowsFirst + 1; i <= m.LeftRowsLastStart - 1; ++i) {
    m.ActiveWidth += m.RowEntryCenters(i);
    m.ActiveCapacity += cap(i);
    m.ActivePillarArea += Div(B * m.RowPillarArea(i), sh.RowXcutSpacing(i), kRowSpacing);
  }
  m.ActiveArea = m.ActiveWidth * B;
  // This comes before the whole-zone fallback below, so an active area of 0 is reported as every
  // row being left in place.
  m.ActiveExtractionRatio = Div(m.ActiveArea - m.ActivePillarArea, m.ActiveArea, kAllRowsLeft);
  const bool noRowLeft = m.LeftRowsFirst == 0 && m.LeftRowsLastStart == m.ModelRows + 1;
  // With no row left, or with an active gob of no extent in cases 3 and 4, the whole zone carries
  // the load, so width, capacity and area are taken from the full system.
  if (noRowLeft || (m.GobExtent(2) == 0 && (k == 3 || k == 4))) {
    m.ActiveWidth = m.SystemWidth;
    m.ActiveCapacity = m.SystemCapacity;
    m.ActiveArea = m.AMZArea;
  }
}

// Crosscut spacing that spreads the spare capacity of the pillars left beside side gob s.
double leftRowSpacing(const PillarShared& sh, const StageCall& c, int s) {
  return c.dev ? c.dev->EdgeXcutSpacing(s) : sh.RowXcutSpacing(1);
}

// Steps 4 and 5: pillars left in the side gobs, barrier pillars.
void leftPillarsAndBarriers(PillarBlock& m, const PillarShared& sh, const StageCall& c) {
  const double We = m.ModelEntryWidth, B = m.ModelBreadth, h = sh.MineHeight;
  const double H = sh.CoverDepth, gamma = m.ModelUnitWeight, S1 = m.ModelCoalStrength;
  for (int s = 1; s <= 2; ++s) {
    // Slots 13 and 14 of the flags mark the pillars left beside side gobs 1 and 2. Without the
    // flag, capacity and load are both 0 and so is the spare.
    if (m.RowLeftFlag(12 + s) == 1.0) {
      const double wl = m.LeftPillarWidth(s);
      if (c.dev) {
        // The narrower side is the width; equal sides take the edge pillar length.
        const double el = c.dev->EdgePillarLength(s);
        const double w = wl < el ? wl : el;
        const double l = wl < el ? el : wl;
        m.LeftPillarStrength(s) = PillarUnitStrength(S1, w, h, l, kLeftPillar);
        m.LeftPillarCapacity(s) = m.LeftPillarStrength(s) * el * wl;
        // Each pillar carries the cover over itself plus one entry width in both directions: a 60
        // by 40 pillar with 20 wide entries carries 80 * 60 = 4800 units of area.
        m.LeftPillarTribLoad(s) = (We + el) * (We + wl) * H * gamma;
      } else {
        // Longwall: as long as row 1's pillars and as wide as entered.
        const double l1 = sh.RowPillarLength(1), x1 = sh.RowXcutSpacing(1);
        m.LeftPillarStrength(s) = PillarUnitStrength(S1, wl, h, l1, kLeftPillar);
        m.LeftPillarCapacity(s) = wl * m.LeftPillarStrength(s) * l1;
        // The crosscut spacing stands where the development formula has entry width plus pillar
        // length.
        m.LeftPillarTribLoad(s) = (We + wl) * x1 * H * gamma;
      }
    } else {
      m.LeftPillarCapacity(s) = 0;
      m.LeftPillarTribLoad(s) = 0;
    }
    // The spare of one pillar is multiplied by the number of pillars along the breadth: a spare of
    // 2,000,000 with B = 90 and spacing 60 gives 3,000,000. An overloaded pillar comes out
    // negative and is set to 0 below, so that it cannot reduce the barrier's capacity.
    const double spare = Div((m.LeftPillarCapacity(s) - m.LeftPillarTribLoad(s)) * B,
                             leftRowSpacing(sh, c, s), kRowSpacing);
    m.LeftPillarSpare(s) = spare < 0.01 ? 0 : spare;
  }
  for (int s = 1; s <= 2; ++s) {
    const double wb = sh.ModelBarrierWidth(s);
    // A barrier narrower than the entry height counts as having no strength, which also covers a
    // barrier of width 0. A width ten times the height gives (0.64 + 5.4) = 6.04 times the coal
    // strength.
    m.BarrierStrength(s) = wb < h ? 0 : S1 * (0.64 + Div(0.54 * wb, h, "entry height"));
    m.BarrierCapacity(s) = m.BarrierStrength(s) * wb * B + m.LeftPillarSpare(s);
  }
}

// Step 7: the active gob; returns whether the narrow-panel shape was taken.
bool activeGob(PillarBlock& m, const PillarShared& sh, const StageCall& c) {
  const int st = c.st, k = c.k;
  const double H = sh.CoverDepth, B = m.ModelBreadth, gamma = m.ModelUnitWeight;
  const double D = AbutmentExtentOf(H, c.unitSystem);
  m.AbutmentExtent = D;
  // This is the fraction of the front load that falls within the zone's breadth. With D = 300 and
  // B = 90 it is 1 - 0.7^3 = 0.657, and a breadth beyond D is capped at 1.
  double R = 1 - cube(Div(D - B, D, kDepth), kDepth);
  if (R > 1) R = 1;
  m.AMZRFactor = R;
  const double tb = std::tan(m.AbutmentAngleRad(2));
  const char* angleName = gobAngleName(2);
  m.TanActiveAngle = tb;
  const double crit = H * tb;
  m.CriticalHalfWidth = crit;
  const double E = m.GobExtent(2);
  m.SideAbutmentLoad(2) = sideAbutmentLoad(H, tb, E, gamma, angleName);

  // The front spans the active rows plus the slab cuts taken so far: 300 wide with cuts of 40 and
  // 30 is 340 in case 3 and 370 in case 4.
  double X = m.ActiveWidth;
  if (k >= 3) X += m.ModelSlabCut(3);
  if (k == 4) X += m.ModelSlabCut(4);
  m.FrontWidth = X;

  const double a = X / 2, b = E / 2;
  bool narrow = false;
  double load;
  // The load shape depends on whether the gob is wide enough in both directions to reach the
  // critical half width. With H = 1000 and tan 0.4 that is 400: X = 900 with E = 1000 takes this
  // branch, X = 300 with E = 1000 the narrow one and X = 900 with E = 600 the last. In the two
  // lower branches the smaller half span is below the critical one, so h1 stays positive. An angle
  // of 0 makes the critical value 0 and lands here, clear of the divisions by the tangent.
  if (a >= crit && b >= crit) {
    const double mid = X - 2 * crit;
    const double v1 = (mid * H * crit) / 2 * gamma;
    const double v2 = (crit * H * crit) / 3 * gamma;
    load = (2 * v2 + v1) * R;
    m.FrontHalfBase = crit;
  } else if (X < E) {
    narrow = true;
    // The height splits where the two sloping sides meet: a = 150 with tan 0.4 gives h2 = 375 and
    // h1 = 625 under 1000 of cover.
    const double h1 = H - Div(a, tb, angleName), h2 = Div(a, tb, angleName);
    const double v1 = (a * h1 * a) / 2 * gamma;
    const double v2 = (a * h2 * a) / 3 * gamma;
    load = 2 * (v1 + v2) * R;
    m.FrontHalfBase = a;
  } else {
    const double h1 = H - Div(b, tb, angleName), h2 = Div(b, tb, angleName);
    const double mid = X - E;
    const double v3 = mid * h1 * b * gamma;
    const double v4 = (mid * h2 * b) / 2 * gamma;
    const double v1 = (b * h1 * b) / 2 * gamma;
    const double v2 = (b * h2 * b) / 3 * gamma;
    load = (2 * (v1 + v2) + (v3 + v4)) * R;
    // A gob of no extent leaves this at 0, and remnants() then computes no remnant load.
    m.FrontHalfBase = b;
  }
  m.AbutmentLoad(st)(2) = load;

  // The load on each slab cut uses the same narrow-panel shape with half the cut as its half span.
  // It is taken off the front load because the barrier carries it in archAndBarriers. Case 2 skips
  // the loop.
  for (int g = 3; g <= k; ++g) {
    const int s = g - 2;
    const double half = m.ModelSlabCut(g) / 2;
    const double h1 = H - Div(half, tb, angleName);
    const double h2 = H - h1;
    m.SlabCutLoad(st)(s) =
        notBelowZero(((half * h1 * half) / 2 * gamma + (half * h2 * half) / 3 * gamma) * R);
    m.AbutmentLoad(st)(2) -= m.SlabCutLoad(st)(s);
  }
  // The slab cuts take no more than the front abutment brings (nothing without an active gob).
  m.AbutmentLoad(st)(2) = notBelowZero(m.AbutmentLoad(st)(2));

  // Each side gets half of what the side load along the system exceeds the front load by. If the
  // side load is 10 million and the front load 4 million, the share is 5 - 2 = 3 million; in the
  // narrow shape it is half the front load, 2 million.
  if (k >= 3) {
    // A front abutment larger than the active gob's side load along the system leaves no share.
    double share = (m.SystemWidth * m.SideAbutmentLoad(2) * R) / 2 - m.AbutmentLoad(st)(2) / 2;
    if (narrow) share = m.AbutmentLoad(st)(2) / 2;
    share = notBelowZero(share);
    m.ActiveSideShare(st)(1) = share;
    if (k == 4) m.ActiveSideShare(st)(2) = share;
  }
  return narrow;
}

// Step 8: side gobs.
void sideGobs(PillarBlock& m, const PillarShared& sh, const StageCall& c) {
  const int st = c.st, k = c.k;
  const double H = sh.CoverDepth, B = m.ModelBreadth, W = m.SystemWidth;
  const double We = m.ModelEntryWidth, D = m.AbutmentExtent;
  for (int g = 3; g <= k; ++g) {
    const int s = g - 2;
    const double t = std::tan(m.AbutmentAngleRad(g));
    m.SideAbutmentLoad(g) =
        sideAbutmentLoad(H, t, m.GobExtent(g), m.ModelUnitWeight, gobAngleName(g));
    // Stays 0 when there is no barrier; the branches below overwrite it when there is one.
    m.BarrierRFactor(s) = 0;
    const double wb = sh.ModelBarrierWidth(s);
    if (k == 3) {
      if (wb == 0) {
        // No barrier: the side load reaches the zone reduced by the system width's R-factor.
        float rs = ToSingle(1 - cube(Div(D - W, D, kDepth), kDepth), kDepth);
        if (rs > 1) rs = 1;
        m.AbutmentLoad(st)(3) = B * m.SideAbutmentLoad(3) * rs;
      } else {
        // The barrier and half the entry beside it take the part of the load nearest the gob, and
        // the rest goes on to the zone. With a 50 wide barrier, a 20 wide entry and D = 300, the
        // offset is 60, the barrier takes 1 - 0.8^3 = 0.488 and the zone gets 0.512.
        m.BarrierRFactor(1) = barrierRFactor(D, We / 2 + wb);
        m.AbutmentLoad(st)(3) = (1 - m.BarrierRFactor(1)) * B * m.SideAbutmentLoad(3);
      }
    } else if (k == 4) {
      // Unlike case 3, a side without a barrier passes its full load here, with no reduction for
      // the system width.
      if (wb == 0) {
        m.AbutmentLoad(st)(g) = B * m.SideAbutmentLoad(g);
      } else {
        m.BarrierRFactor(s) = barrierRFactor(D, We / 2 + wb);
        m.AbutmentLoad(st)(g) = (1 - m.BarrierRFactor(s)) * B * m.SideAbutmentLoad(g);
      }
    }
  }
  // Only the last gob in the layout is scaled, so in case 4 the first side keeps its full load.
  // This has to follow the loop that sets the loads.
  if (!c.dev) m.AbutmentLoad(st)(k) *= c.sideLoadFraction;
}

// Step 9: remnant barriers beside the active gob and the load they pass on.
void remnants(PillarBlock& m, const PillarShared& sh, const StageCall& c) {
  const int st = c.st, k = c.k;
  const double H = sh.CoverDepth, h = sh.MineHeight, gamma = m.ModelUnitWeight;
  const double We = m.ModelEntryWidth, S1 = m.ModelCoalStrength, fhb = m.FrontHalfBase;
  for (int g = 3; g <= k; ++g) {
    const int s = g - 2;
    const double wb = sh.ModelBarrierWidth(s);
    const double wr = wb - m.ModelSlabCut(g);
    m.RemnantBarrierWidth(s) = wr;
    // When either factor is 0, RemnantLoad keeps the value the block already held.
    if (fhb != 0 && wr != 0) {
      m.RemnantLoad(st)(s) =
          fhb * m.SideAbutmentLoad(g) + m.ActiveSideShare(st)(s) + gamma * H * wr * fhb;
    }
    m.RemnantStrength(s) = wr < h ? 0 : S1 * (0.64 + Div(0.54 * wr, h, "entry height"));
    m.RemnantOwnCapacity(s) = fhb * m.RemnantStrength(s) * wr;
    m.RemnantCapacity(s) = Div(fhb * m.LeftPillarSpare(s), leftRowSpacing(sh, c, s), kRowSpacing) +
                           m.RemnantOwnCapacity(s);
    if (m.RemnantLoad(st)(s) != 0) {
      m.RemnantSF(s) = Div(m.RemnantCapacity(s), m.RemnantLoad(st)(s), "remnant barrier load");
    }
    double& zone = m.RemnantTransferZone(st)(g);
    const double share = m.ActiveSideShare(st)(s);
    if (wr > 0) {
      // At a stability factor of 0 the passed fraction is 1.5 * 0.67 = 1.005, slightly more than
      // the whole, so the cap below is needed.
      zone += RemnantPassedShare(m.RemnantSF(s), share, true);
      if (zone > share) zone = share;
    } else {
      // A barrier slabbed away completely passes on its full share. Its factor of 0 also makes the
      // test further down hand the barrier load on.
      zone = share;
      m.RemnantSF(s) = 0;
    }
    m.RemnantToBarrier(st)(s) = 0;
    // The load is taken over the barrier and half an entry, less what the slab cut already
    // accounts for. Without a barrier it is cleared, since nothing is there to receive it.
    double t =
        notBelowZero((We / 2 + wb) * m.SideAbutmentLoad(2) * m.AMZRFactor - m.SlabCutLoad(st)(s));
    if (wb == 0) t = 0;
    if (m.RemnantSF(s) < 1.5)
      m.RemnantToBarrier(st)(s) = RemnantPassedShare(m.RemnantSF(s), t, false);
  }
}

// Steps 10 to 13: pressure-arch shed load, barrier loads, barrier stability and transfer,
// retreat scaling.
void archAndBarriers(PillarBlock& m, PillarShared& sh, const StageCall& c) {
  const int st = c.st, k = c.k;
  const double H = sh.CoverDepth, W = m.SystemWidth, B = m.ModelBreadth;
  const double gamma = m.ModelUnitWeight, We = m.ModelEntryWidth;
  const double fpa = m.ModelArchFactor;

  const float ratio = ToSingle(Div(H, W, kSystemSize), kSystemSize);
  for (int s = 1; s <= 2; ++s) {
    // Side 1 takes part from case 3 on, side 2 only in case 4.
    if (!(s == 1 ? k >= 3 : k == 4)) continue;
    const int g = s + 2;
    double& shed = m.ArchShedLoad(st)(s);
    // A ratio of exactly 2.7 takes the shallow branch. With an arch factor of 0.8, deep cover
    // sheds 0.1 of both the development and front loads to each side. At a ratio of 2 the
    // development part is instead 0.37 * 2 * 0.139 = 0.103, which does not depend on the arch
    // factor.
    if (ratio > 2.7f) {
      shed = ((1 - fpa) / 2) * (m.DevelopmentLoad + m.AbutmentLoad(st)(2));
    } else {
      shed = ((1 - fpa) / 2) * m.AbutmentLoad(st)(2) +
             Div(0.37 * H, W, kSystemSize) * 0.139 * m.DevelopmentLoad;
    }
    // The pillars receive the remaining fpa part of these two loads in stageLoads, so the two
    // shares must keep adding up to the whole.
    shed += (m.RemnantTransferZone(st)(g) + m.AbutmentLoad(st)(g)) * (1 - fpa);
  }

  for (int g = 3; g <= 4; ++g) {
    const int s = g - 2;
    const double wb = sh.ModelBarrierWidth(s);
    if (k < g || wb == 0) continue;
    m.BarrierTribLoad(st)(s) = (We / 2 + wb) * gamma * H * B;
    m.BarrierAbutLoad(st)(s) = m.BarrierRFactor(s) * m.SideAbutmentLoad(g) * B;
    m.BarrierLoad(st)(s) = m.BarrierTribLoad(st)(s) + m.RemnantToBarrier(st)(s) +
                           m.BarrierAbutLoad(st)(s) + m.ArchShedLoad(st)(s) + m.SlabCutLoad(st)(s);
  }

  for (int g = 3; g <= 4; ++g) {
    const int s = g - 2;
    double& sf = sh.BarrierSF(st)(s);
    double& transfer = m.BarrierTransfer(st)(g);
    // A side without a barrier keeps a factor of 0, so the last test passes its whole load on to
    // the zone.
    sf = 0;
    transfer = 0;
    if (k < g) continue;
    const double passed = m.BarrierAbutLoad(st)(s) + m.ArchShedLoad(st)(s);
    if (sh.ModelBarrierWidth(s) != 0) {
      sf = Div(m.BarrierCapacity(s), m.BarrierLoad(st)(s), barrierLoadName(s));
      // The passed part falls as the barrier gets stronger: all of it at a factor of 0.5, half at
      // 1.0 and none at 1.5. Below 0.5 the formula would exceed the load, so the whole load is
      // used instead.
      transfer = passed * (1.5 - sf);
      if (sf > 1.5) transfer = 0;
    }
    if (sf < 0.5) transfer = passed;
  }

  // The retreat stage keeps only the part of the side loads that matches the active area, 0.75
  // when 300 of 400 width is active. This must come last, because the barrier steps above need the
  // unscaled loads. The front load is not scaled.
  if (st == 2) {
    const double share = Div(m.ActiveArea, m.AMZArea, kSystemSize);
    for (int g = 3; g <= 4; ++g) {
      m.AbutmentLoad(2)(g) *= share;
      m.RemnantTransferZone(2)(g) *= share;
      m.BarrierTransfer(2)(g) *= share;
    }
  }
}

// Step 14: cumulative stage loads and the stability factor.
void stageLoads(PillarBlock& m, PillarModelResults& res, const StageCall& c) {
  const int st = c.st, k = c.k;
  const double fpa = m.ModelArchFactor;
  // Each entry includes the ones before it. With an arch factor of 0.9, a development load of 100,
  // a front load of 50, a side load of 20 and a barrier transfer of 5, the loads are 90, 135 and
  // 135 + 18 + 5 = 158. The transfer is added in full, since it already contains the load shed by
  // the arch.
  auto& load = m.StageLoad(st);
  load(1) = fpa * (st == 1 ? m.DevelopmentLoad : m.ActiveDevLoad);
  if (k >= 2) load(2) = fpa * m.AbutmentLoad(st)(2) + load(1);
  if (k >= 3) {
    load(3) = (m.RemnantTransferZone(st)(3) + m.AbutmentLoad(st)(3)) * fpa + load(2) +
              m.BarrierTransfer(st)(3);
  }
  if (k == 4) {
    load(4) = (m.RemnantTransferZone(st)(4) + m.AbutmentLoad(st)(4)) * fpa + load(3) +
              m.BarrierTransfer(st)(4);
  }
  m.StageCapacity(1) = m.SystemCapacity;
  m.StageCapacity(2) = m.ActiveCapacity;
  if (c.dev) {
    res.StageSF(st) = Div(m.StageCapacity(st), load(k), kStageLoad);
    return;
  }
  // Longwall: the stage slot decides which cumulative load applies.
  static constexpr int kCaseOfStage[6] = {0, 1, 3, 3, 4, 4};
  const int ls = c.loadingStage;
  // Slots 2 and 3 read the case 3 load and slots 4 and 5 the case 4 load, so the gob layout must
  // reach at least that case for the load to have been computed in this call. A slot outside 1 to
  // 5 stores nothing.
  if (ls < 1 || ls > 5) return;
  const double stageLoad = load(kCaseOfStage[ls]);
  res.FenuStageSF(ls) = Div(m.ActiveCapacity, stageLoad, kStageLoad);
  (*c.designLoad)(ls) = Div(stageLoad, m.ModelBreadth, kSystemSize);
}

// Step 15: single-seam stresses (psi) and multiple-seam stability factors.
void multipleSeamStresses(PillarBlock& m, PillarModelResults& res, const StageCall& c) {
  const int st = c.st, k = c.k;
  const int rows = m.ModelRows;
  float widthSum = 0;
  // The running sum is rounded to single precision after each row, so the order of the rows can
  // affect the last digits.
  for (int i = 1; i <= rows; ++i) widthSum = ToSingle(widthSum + m.StrengthWidth(i), kMultiSeam);
  const double wavg = Div(widthSum, rows, kMultiSeam);
  const double we = c.inputEntryWidth;
  const double fpa = m.ModelArchFactor;
  const double avg2 = res.AvgStresses(2);
  IndexedArray<float, 1, 4> S;  // this call's stresses; zero until reached
  auto& sf = res.SFResults;
  // The gobs' stress over the development stress. The full load is spread by the extraction ratio
  // of the rows not left in place, so with rows left it can come out below the development
  // stress; the gobs then add none.
  const auto abutmentStress = [&] {
    // S(k) is filled only when the loop reaches j = k, so this may be called only then.
    return ToSingle(notBelowZero(static_cast<double>(S(k)) - S(1)), kMultiSeam);
  };

  for (int j = 1; j <= k; ++j) {
    const double e = j == 1 ? m.ExtractionRatio : m.ActiveExtractionRatio;
    // Replaces the rows by one pillar of average width whose length gives the same extraction
    // ratio. For width 40, entry 20 and ratio 0.5, q = 60 * 0.5 / 40 = 0.75 and the length is 20 *
    // 0.75 / 0.25 = 60; a 40 by 60 pillar on a 60 by 80 grid does leave half the area.
    const double q = Div((wavg + we) * (1 - e), wavg, kMultiSeam);
    const float leq = ToSingle(Div(we * q, 1 - q, kMultiSeam), kMultiSeam);
    const double area = j == 1 ? m.AMZArea : m.ActiveArea;
    const double perArea = Div(m.StageLoad(st)(j), area, kSystemSize);
    // The load per area is concentrated on the pillar and then divided by 144 to turn psf into
    // psi. For that 40 by 60 pillar the concentration is 2, so 162,000 psf becomes 2250 psi.
    S(j) = ToSingle(
        Div(Div((leq + we) * (wavg + we) * perArea, leq * wavg, kMultiSeam), 144, kMultiSeam),
        kMultiSeam);
    if (c.progress)
      c.progress->addLine("SS Stress (i=" + std::to_string(j) + ") = " + DecimalPointText(S(j)));
    // The stability factor shrinks by the single-seam part of the total stress. With S = 2250, fpa
    // = 1 and an added stress of 750, r is 0.75 and a factor of 2.0 drops to 1.5; without added
    // stress r is 1.
    const float r = ToSingle(Div(S(j), fpa * avg2 + S(j), kMultiSeam), kMultiSeam);
    AddHistory(std::to_string(st) + " " + DecimalPointText(S(k)));

    if (c.dev) {
      if (st == 1 && j == 1) {
        res.SingleSeamResults(1) = r * res.StageSF(1);
        // Later calls read the development stress stored here, so the recording pass has to run
        // before them.
        if (c.archPass) {
          sf.SingleSeamDevStress = S(1);
          res.ModelResultArrays(1)(1) = ToSingle(avg2 + S(1), kMultiSeam);
          sf.TotalDevStress =
              ToSingle(static_cast<double>(sf.SingleSeamDevStress) + avg2, kMultiSeam);
        }
      }
      if (st == 1 && j == k && k > 2) {
        sf.DevAbutmentStress = abutmentStress();
        sf.TotalDevStress = ToSingle(
            static_cast<double>(sf.SingleSeamDevStress) + avg2 + sf.DevAbutmentStress, kMultiSeam);
      }
      if (st == 2 && j > 1) {
        // StageSF(1) must already hold the result of the stage 1 call. Factors of 2.0 and 1.6 give
        // a ratio of 1.25, so the added retreat stress is a quarter of the development stress.
        // Each further j overwrites these totals, and the last one stands.
        res.SingleSeamResults(2) = r * res.StageSF(2);
        // Pillars left in the gob can lift the retreat SF above the development SF; retreat then
        // adds no abutment stress, and a negative one would lower the retreat's total below the
        // development's.
        sf.RetreatAbutmentStress =
            ToSingle(notBelowZero((Div(res.StageSF(1), res.StageSF(2), kSecondStageSF) - 1) *
                                  sf.SingleSeamDevStress),
                     kMultiSeam);
        res.ModelResultArrays(2)(j) = ToSingle(avg2 + S(j), kMultiSeam);
        sf.TotalRetreatStress = ToSingle(static_cast<double>(sf.SingleSeamDevStress) + avg2 +
                                             sf.DevAbutmentStress + sf.RetreatAbutmentStress,
                                         kMultiSeam);
      }
      continue;
    }
    const int ls = c.loadingStage;
    // Rewritten for every j, so the value that remains uses the stress of the full layout, j = k.
    if (ls >= 1 && ls <= 5) res.FenuSingleSeamResults(ls) = r * res.FenuStageSF(ls);
    if (j == 1 && c.archPass) {
      sf.SingleSeamDevStress = S(1);
      res.FenuModelResultArrays(1)(1) = ToSingle(avg2 + S(1), kMultiSeam);
      sf.TotalDevStress = ToSingle(avg2 + sf.SingleSeamDevStress, kMultiSeam);
    }
    if (j == k && k > 2) {
      sf.DevAbutmentStress = abutmentStress();
      sf.TotalDevStress =
          ToSingle(avg2 + sf.SingleSeamDevStress + sf.DevAbutmentStress, kMultiSeam);
    }
  }
}

void computeStage(PillarBlock& m, PillarShared& sh, PillarModelResults& res, const StageCall& c) {
  const int st = c.st, k = c.k;
  IndexedArray<double, 1, 9> cap;  // each row's capacity inside the zone
  rowsAndZone(m, sh, cap);
  activeRows(m, sh, cap, k);
  leftPillarsAndBarriers(m, sh, c);

  // Clearing matters most for the remnant zone, which remnants() adds to instead of assigning, and
  // it removes loads left by a call with more gobs.
  for (int g = 2; g <= 4; ++g) {
    m.AbutmentLoad(st)(g) = 0;
    m.BarrierTransfer(st)(g) = 0;
    m.RemnantTransferZone(st)(g) = 0;
  }
  const double gH = m.ModelUnitWeight * sh.CoverDepth;
  // The weight of the cover: 1000 deep at 162 gives 162,000 on each unit of area.
  m.DevelopmentLoad = gH * m.AMZArea;
  m.ActiveDevLoad = gH * m.ActiveArea;

  if (k >= 2) {
    activeGob(m, sh, c);
    if (k >= 3) {
      sideGobs(m, sh, c);
      remnants(m, sh, c);
      archAndBarriers(m, sh, c);
    }
  }
  stageLoads(m, res, c);
  // Must follow stageLoads, whose stability factors and cumulative loads it reads.
  if (c.multipleSeam) multipleSeamStresses(m, res, c);
  RequireFiniteResults(m, sh, res);
}

// Taking the array by reference lets a braced list be passed directly, with its length deduced.
template <std::size_t N>
void requireFinite(const double (&values)[N]) {
  for (double v : values) checked::Finite(v, "a pillar-model result is out of range");
}

// Descends through nested tables until it reaches floating-point values, so one call covers a
// whole stage table.
template <typename Array>
void requireFiniteArray(const Array& a) {
  for (const auto& v : a) {
    if constexpr (std::is_floating_point_v<std::decay_t<decltype(v)>>) {
      checked::Finite(v, "a pillar-model result is out of range");
    } else {
      requireFiniteArray(v);
    }
  }
}

}  // namespace

// The passed part falls linearly with the factor: at 1.0 it is 0.5 * 0.67 = 0.335 of the load. The
// flag only decides which side the limit of 1.5 itself belongs to, and the result there is 0
// either way.
double RemnantPassedShare(double remnantSF, double load, bool atOneAndAHalf) {
  const bool passes = atOneAndAHalf ? remnantSF <= 1.5 : remnantSF < 1.5;
  return passes ? (1.5 - remnantSF) * 0.67 * load : 0.0;
}

// Hands the formula checked division and squaring, so a fault names the entry height when the
// height term fails and the caller's input otherwise.
double PillarUnitStrength(double s1, double w, double h, double l, const char* what) {
  return formula::PillarUnitStrength(
      s1, w, h, l,
      [what](double x, double y, bool heightTerm) {
        return Div(x, y, heightTerm ? "entry height" : what);
      },
      [what](double x) { return sq(x, what); });
}

// The factor 9.3 applies to a depth in feet, so a metric depth is converted first and the result
// converted back: 274.32 m is 900 ft, which gives 279 ft or about 85.04 m.
double AbutmentExtentOf(double coverDepth, int16_t unitSystem) {
  if (unitSystem == 1) {
    const float feet = ToSingle(coverDepth * kFeetPerMetre, kDepth);
    return 9.3 * checked::Sqrt(feet, kDepth) / kFeetPerMetre;
  }
  return 9.3 * checked::Sqrt(coverDepth, kDepth);
}

void RequireFiniteResults(const PillarBlock& m, const PillarShared& sh,
                          const PillarModelResults& res) {
  requireFinite({m.AMZArea, m.AMZPillarArea, m.ExtractionRatio, m.SystemCapacity, m.ActiveWidth,
                 m.ActivePillarArea, m.ActiveArea, m.ActiveExtractionRatio, m.ActiveCapacity,
                 m.DevelopmentLoad, m.ActiveDevLoad, m.AbutmentExtent, m.AMZRFactor,
                 m.TanActiveAngle, m.CriticalHalfWidth, m.FrontWidth, m.FrontHalfBase});
  for (const auto* a :
       {&m.RowPillarLengthPerp, &m.RowPillarWidthAlong, &m.RowPillarArea, &m.StrengthWidth,
        &m.StrengthLength, &sh.PillarStrength, &sh.PillarCapacity}) {
    requireFiniteArray(*a);
  }
  for (const auto* a : {&m.LeftPillarStrength, &m.LeftPillarCapacity, &m.LeftPillarTribLoad,
                        &m.LeftPillarSpare, &m.BarrierStrength, &m.BarrierCapacity,
                        &m.RemnantBarrierWidth, &m.RemnantStrength, &m.RemnantOwnCapacity,
                        &m.RemnantCapacity, &m.RemnantSF, &m.BarrierRFactor, &m.StageCapacity}) {
    requireFiniteArray(*a);
  }
  requireFiniteArray(m.SideAbutmentLoad);
  for (const auto* t :
       {&m.SlabCutLoad, &m.ActiveSideShare, &m.RemnantLoad, &m.RemnantToBarrier, &m.BarrierTribLoad,
        &m.BarrierAbutLoad, &m.ArchShedLoad, &m.BarrierLoad, &sh.BarrierSF}) {
    requireFiniteArray(*t);
  }
  for (const auto* t :
       {&m.AbutmentLoad, &m.BarrierTransfer, &m.RemnantTransferZone, &m.StageLoad}) {
    requireFiniteArray(*t);
  }
  // Results of both analyses are checked on every call, so a bad value still held from the other
  // analysis fails this one too.
  requireFiniteArray(res.StageSF);
  requireFiniteArray(res.SingleSeamResults);
  for (int i = 1; i <= 5; ++i)
    checked::Finite(res.SFResults(i), "a multiple-seam stress is out of range");
  requireFiniteArray(res.ModelResultArrays);
  requireFiniteArray(res.FenuStageSF);
  requireFiniteArray(res.FenuSingleSeamResults);
  requireFiniteArray(res.FenuModelResultArrays);
}

void VORNA_Calc(PillarModels& models, const VornaData& vi, int16_t unitSystem,
                ProgressSink* progress) {
  StageCall c;
  c.st = models.AnalysisStage;
  c.k = models.vorna.LoadingCase;
  // A non-null pointer marks the call as development throughout the steps, and it points at the
  // same block that is being computed.
  c.dev = &models.vorna;
  c.archPass = models.vorna.VornaArchPassFlag != 0;
  c.multipleSeam = vi.MultipleSeam == 1;
  c.inputEntryWidth = vi.EntryWidth;
  c.unitSystem = unitSystem;
  c.progress = progress;
  computeStage(models.vorna, models.shared, models.results, c);
}

void FENU_Calc(PillarModels& models, const FenuData& fi, int16_t unitSystem,
               ProgressSink* progress) {
  // dev stays null here, which selects the longwall branches. The stage, layout, slot and
  // side-load fraction must be set in models before the call.
  StageCall c;
  c.st = models.AnalysisStage;
  c.k = models.fenu.GobLayout;
  c.loadingStage = models.LoadingStage;
  c.sideLoadFraction = models.SideLoadFraction;
  c.archPass = models.fenu.ArchPassFlag != 0;
  c.multipleSeam = fi.MultipleSeam == 1;
  c.inputEntryWidth = fi.EntryWidth;
  c.unitSystem = unitSystem;
  c.progress = progress;
  c.designLoad = &models.fenu.FenuDesignLoad;
  computeStage(models.fenu, models.shared, models.results, c);
  // The design loads belong to the longwall block alone and are not covered by
  // RequireFiniteResults, so they are checked here.
  requireFiniteArray(models.fenu.FenuDesignLoad);
}

}  // namespace tesk
