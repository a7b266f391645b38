/*
 * Solves the section across the entries as a row of equal elements and weighs pillar and barrier
 * strength against the load found. Section turns the input into pieces, the pieces into elements
 * and one code character per element; SolveOneSeam returns a stress per element, and MeanStress
 * averages it over a piece. RunVorqModel does this for up to four rows, since retreat adds the
 * front abutment and slab cuts change the row. Work is in feet, psi and pounds; metric input gets
 * its results converted at the end.
 */
#include "solver/vorq/VorqModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/PillarStrengthFormula.h"
#include "solver/OneSeam.h"

namespace tesk::vorq {

namespace {

constexpr double kSquareInchesPerFoot = 144;
constexpr int kYieldZones = 8;  // of the solver's material table
constexpr int kMaxElements = 32767;

double Radians(double degrees) { return degrees * M_PI / 180; }

// Solid coal modelled beyond each end of the section: twice the abutment extent, at least 200 ft.
double AbutmentMargin(const VorqInput& in) {
  // At a depth of 900 ft the extent is 9.3 * 30 = 279 ft and the margin 558 ft; the 200 ft floor
  // acts at depths below about 116 ft.
  const double abutmentExtent = 9.3 * std::sqrt(in.depth);
  return std::fmax(2 * abutmentExtent, 200.0);
}

enum class Kind { Margin, Gob, LeftRow, Entry, Pillar, Barrier, Slab };

struct Piece {
  Kind kind;
  int index;  // pillar 1..n-1, entry 1..n, side 1..2
  double width;
};

bool IsCoal(Kind k) {
  return k == Kind::Margin || k == Kind::LeftRow || k == Kind::Pillar || k == Kind::Barrier;
}
bool IsCrosscutCoal(Kind k) { return k == Kind::LeftRow || k == Kind::Pillar; }

// One section row: its elements, and per element the piece it belongs to.
struct Row {
  std::vector<Piece> pieces;
  std::vector<int> pieceOf;  // per element
  std::string codes;
};

// Rounds to the nearest whole number of elements, so 62 ft at 10 ft becomes 6 elements, or 60 ft.
// A piece with some width gets at least one, so a thin pillar or entry cannot vanish from the row.
int ElementCount(double width, double a) {
  if (width <= 0) return 0;
  const double count = std::nearbyint(width / a);
  // A count past the cap is refused by the caller; cast it only once it fits an int.
  if (!(count <= kMaxElements)) return kMaxElements + 1;
  return count < 1 ? 1 : static_cast<int>(count);
}

struct Section {
  const VorqInput& in;
  double a;  // element width, ft
  int k;     // loading case
  bool SidePresent(int s) const { return s == 1 ? k >= 3 : k == 4; }
  double Margin() const { return AbutmentMargin(in); }

  // The side gob s with the row left beside its barrier, from the outside in.
  void AddSideGob(std::vector<Piece>& p, int s, bool outsideFirst) const {
    const VorqSide& side = in.side[s - 1];
    const bool row = side.rowLeft && side.rowWidth > 0;
    // The extent includes a left row and the entry beside it: 1000 ft with a 40 ft row and a 20 ft
    // entry leaves 940 ft of gob, before the cap of SideGobReach.
    const double gob =
        std::fmin(std::fmax(0.0, side.extent - (row ? side.rowWidth + in.entryWidth : 0.0)),
                  SideGobReach(in));
    std::vector<Piece> gobSide{{Kind::Gob, s, gob}};
    if (row) {
      gobSide.push_back({Kind::LeftRow, s, side.rowWidth});
      // Index 0 marks this entry as outside the section, so FrontStress puts no abutment on it.
      gobSide.push_back({Kind::Entry, 0, in.entryWidth});
    }
    if (!outsideFirst) std::reverse(gobSide.begin(), gobSide.end());
    p.insert(p.end(), gobSide.begin(), gobSide.end());
  }

  void AddBarrier(std::vector<Piece>& p, int s, bool slabTaken, bool outsideFirst) const {
    const VorqSide& side = in.side[s - 1];
    const bool slab = slabTaken && SidePresent(s) && side.slabCut > 0;
    // The slab goes on the entries' side, and both parts together keep the barrier's width. A cut
    // of the full width leaves a barrier piece of width 0, which gets no elements.
    std::vector<Piece> barrier{{Kind::Barrier, s, side.barrierWidth - (slab ? side.slabCut : 0.0)}};
    if (slab) barrier.push_back({Kind::Slab, s, side.slabCut});
    if (!outsideFirst) std::reverse(barrier.begin(), barrier.end());
    p.insert(p.end(), barrier.begin(), barrier.end());
  }

  Row Build(bool slabTaken) const {
    Row row;
    std::vector<Piece>& p = row.pieces;
    p.push_back({Kind::Margin, 1, Margin()});
    if (SidePresent(1)) AddSideGob(p, 1, true);
    AddBarrier(p, 1, slabTaken, true);
    for (int i = 1; i <= in.entries; ++i) {
      p.push_back({Kind::Entry, i, in.entryWidth});
      if (i < in.entries)
        p.push_back({Kind::Pillar, i, in.centres[static_cast<size_t>(i - 1)] - in.entryWidth});
    }
    AddBarrier(p, 2, slabTaken, false);
    if (SidePresent(2)) AddSideGob(p, 2, false);
    p.push_back({Kind::Margin, 2, Margin()});

    for (size_t q = 0; q < p.size(); ++q) {
      const int count = ElementCount(p[q].width, a);
      // Tested before the insert, so the row does not grow past the cap. codes is still empty
      // here, which is the sign solve looks for.
      if (row.pieceOf.size() + static_cast<size_t>(count) > static_cast<size_t>(kMaxElements)) {
        row.pieceOf.clear();
        return row;
      }
      row.pieceOf.insert(row.pieceOf.end(), static_cast<size_t>(count), static_cast<int>(q));
    }
    // Codes: openings, gob, and coal with its yield zones counted from the nearest rib.
    const size_t n = row.pieceOf.size();
    std::vector<size_t> toRib(n, static_cast<size_t>(kYieldZones + 1));
    const auto coalAt = [&](size_t e) {
      return IsCoal(p[static_cast<size_t>(row.pieceOf[e])].kind);
    };
    // Each pass counts elements since the last opening or gob, once from either end, and the
    // smaller count stays. A pillar of five elements gets 1, 2, 3, 2, 1.
    for (int pass = 0; pass < 2; ++pass) {
      // Starting at 9 keeps the model's outer edge from counting as a rib for the margin coal.
      size_t distance = kYieldZones + 1;
      for (size_t step = 0; step < n; ++step) {
        const size_t e = pass == 0 ? step : n - 1 - step;
        distance = coalAt(e) ? distance + 1 : 0;
        if (distance < toRib[e]) toRib[e] = distance;
      }
    }
    row.codes.resize(n);
    for (size_t e = 0; e < n; ++e) {
      const Kind kind = p[static_cast<size_t>(row.pieceOf[e])].kind;
      if (kind == Kind::Entry) {
        row.codes[e] = '1';
      } else if (!IsCoal(kind)) {
        row.codes[e] = 'S';
      } else {
        // A pillar element at the rib (j = 1) gets 'A' + 8 = 'I', the eighth 'B' and deeper ones
        // 'A'; coal without crosscuts runs from 'J' to 'R' in the same way. 'S' is the very next
        // letter, so more yield zones would make codes clash.
        const char base = IsCrosscutCoal(kind) ? 'A' : 'J';
        const size_t j = toRib[e];
        row.codes[e] = static_cast<char>(
            base + (j <= kYieldZones ? kYieldZones + 1 - static_cast<int>(j) : 0));
      }
    }
    return row;
  }

  // Width of the rows not left at the active gob (all rows when every one is left).
  double ActiveWidth() const {
    double width = 0, all = 0;
    for (int i = 1; i < in.entries; ++i) {
      const double w = in.centres[static_cast<size_t>(i - 1)];
      all += w;
      if (!RowLeft(i)) width += w;
    }
    return width > 0 ? width : all;
  }
  bool RowLeft(int i) const {
    return (i == 1 && in.firstRowLeft) || (i == in.entries - 1 && in.lastRowLeft);
  }

  // The front abutment of the active gob carried by the section, lb: the traditional wedge
  // volumes over the retreat front, reduced by the share of the abutment beyond the breadth.
  double FrontAbutmentLoad() const {
    const double H = in.depth, B = in.breadth, gamma = in.unitWeight;
    const double D = 9.3 * std::sqrt(H);
    // For H = 900 ft and B = 100 ft, D is 279 ft and R = 1 - (179 / 279)^3 = 0.74. With B beyond D
    // the cube turns negative, and fmin holds R at 1.
    const double R = std::fmin(1.0, 1 - std::pow((D - B) / D, 3.0));
    const double tb = std::tan(Radians(in.activeAngle));
    const double crit = H * tb;
    const double E = in.activeExtent;
    double X = ActiveWidth();
    for (int s = 1; s <= 2; ++s)
      if (SidePresent(s)) X += in.side[s - 1].slabCut;
    const double a2 = X / 2, b = E / 2;
    double load;
    // Front and gob are both wide enough for the wedge to reach full depth: the middle part has a
    // triangular section of area H * crit / 2, and each end adds a third of crit * crit * H. An
    // angle of 0 makes crit 0 and lands here with no load, so the divisions by tb below do not
    // meet a zero.
    if (a2 >= crit && b >= crit) {
      load = ((X - 2 * crit) * H * crit / 2 + 2 * crit * H * crit / 3) * gamma;
    } else {
      // The smaller half is below crit here, so h2 stays under H and h1 is positive. With H = 900
      // ft, 21 degrees, X = 400 ft and E = 600 ft, half is 200 ft, h2 about 521 ft and h1 379 ft.
      const double half = X < E ? a2 : b;  // the narrower of front and gob
      const double h1 = H - half / tb, h2 = half / tb;
      load = 2 * (half * h1 * half / 2 + half * h2 * half / 3) * gamma;
      if (X >= E) load += (X - E) * (h1 * b + h2 * b / 2) * gamma;
    }
    return load * R;
  }

  // Per element: the front-abutment stress (psi) spread over the active front of the row.
  std::vector<double> FrontStress(const Row& row, double& stress) const {
    std::vector<double> added(row.codes.size(), 0.0);
    // With every row left (two entries, their one row left) the front falls on all of them, as
    // ActiveWidth does.
    bool honourLeft = true;
    const auto inFront = [&](const Piece& piece) {
      const auto left = [&](int i) { return honourLeft && RowLeft(i); };
      switch (piece.kind) {
        case Kind::Entry:
          return piece.index >= 1 && !(piece.index == 1 && left(1)) &&
                 !(piece.index == in.entries && left(in.entries - 1));
        case Kind::Pillar:
          return !left(piece.index);
        case Kind::Slab:
          return true;
        default:
          return false;
      }
    };
    const auto countFront = [&] {
      size_t count = 0;
      for (int q : row.pieceOf) count += inFront(row.pieces[static_cast<size_t>(q)]) ? 1 : 0;
      return count;
    };
    size_t count = countFront();
    if (count == 0) {
      honourLeft = false;
      count = countFront();
    }
    // The load is divided by the area of the elements counted, not by nominal widths, so rounding
    // in ElementCount does not alter the total put on the row. Division by 144 turns lb per ft2
    // into psi.
    stress =
        FrontAbutmentLoad() / (static_cast<double>(count) * a * in.breadth) / kSquareInchesPerFoot;
    for (size_t e = 0; e < added.size(); ++e)
      if (inFront(row.pieces[static_cast<size_t>(row.pieceOf[e])])) added[e] = stress;
    return added;
  }
};

// Mean stress of the elements of one piece kind and index.
double MeanStress(const Row& row, const solver::OneSeamSolution& sol, Kind kind, int index) {
  double sum = 0;
  int count = 0;
  for (size_t e = 0; e < row.pieceOf.size(); ++e) {
    const Piece& piece = row.pieces[static_cast<size_t>(row.pieceOf[e])];
    if (piece.kind == kind && piece.index == index) {
      sum += sol.stress[e];
      ++count;
    }
  }
  // Elements are equally wide, so the plain mean is also the mean over the width. A piece without
  // elements gives 0, which RunVorqModel refuses for a barrier.
  return count == 0 ? 0.0 : sum / count;
}

struct Solved {
  Row row;
  solver::OneSeamSolution solution;
  double frontStress = 0;
};

}  // namespace

double SideGobReach(const VorqInput& in) {
  constexpr double kSettlingLengths = 25;
  const double length =
      solver::GobSettlingLength(in.entryHeight, in.depth, in.unitWeight / kSquareInchesPerFoot);
  return std::fmax(kSettlingLengths * length, AbutmentMargin(in));
}

VorqResults RunVorqModel(const VorqInput& in, double elementWidth) {
  VorqResults out;
  const Section section{in, elementWidth, in.loadingCase};
  const double h = in.entryHeight, S1 = in.coalStrength, B = in.breadth;
  const double sine = std::sin(Radians(in.xcutAngle));
  const double xcutER = in.entryWidth / (sine * in.xcutSpacing);

  const bool retreat = in.loadingCase >= 2;
  bool slabs = false;
  for (int s = 1; s <= 2; ++s)
    slabs = slabs || (section.SidePresent(s) && in.side[s - 1].slabCut > 0);

  // Rows: development, retreat, and both again with the slab cuts taken (when there are any).
  Solved solved[4];
  const auto solve = [&](int slot, bool retreatStage, bool slabTaken) {
    Solved& target = solved[slot];
    target.row = section.Build(slabTaken);
    if (target.row.codes.empty()) {
      out.reason = "The section needs more than 32767 elements";
      return false;
    }
    solver::OneSeamProblem problem;
    problem.codes = target.row.codes;
    problem.elementWidth = elementWidth;
    problem.thickness = h;
    problem.depth = in.depth;
    problem.extractionRatio = xcutER;
    problem.coalStrength = S1;
    problem.stressGradient = in.unitWeight / kSquareInchesPerFoot;
    if (retreatStage) problem.addedStress = section.FrontStress(target.row, target.frontStress);
    target.solution = solver::SolveOneSeam(problem);
    if (target.solution.code != 0) {
      out.reason = "Laminated solution of the " +
                   std::string(retreatStage ? "retreat" : "development") +
                   " section failed: " + target.solution.reason;
      return false;
    }
    return true;
  };
  if (!solve(0, false, false)) return out;
  if (retreat && !solve(1, true, false)) return out;
  if (slabs && !solve(2, false, true)) return out;
  if (slabs && retreat && !solve(3, true, true)) return out;
  // Without slab cuts the remnant column points back at the uncut rows. In development the second
  // line points at slots that were not solved, so the loops below must stop after one stage.
  const Solved* rows[2][2] = {{&solved[0], &solved[slabs ? 2 : 0]},
                              {&solved[1], &solved[slabs ? 3 : 1]}};  // [stage][remnant row]

  // Pillars: traditional strengths and areas, laminated loads.
  double capacity = 0, load[2] = {0, 0}, area = 0;
  for (int i = 1; i < in.entries; ++i) {
    const double wc = in.centres[static_cast<size_t>(i - 1)];
    // With centres 80 ft, entry 20 ft, spacing 100 ft and 60 degrees, lengthPerp is 66.6 ft and
    // widthAlong 69.3 ft; their product, about 4614 ft2, is the area of the slanted pillar.
    const double lengthPerp = (in.xcutSpacing - in.entryWidth / sine) * sine;
    const double widthAlong = (wc - in.entryWidth) / sine;
    const double pillarArea = widthAlong * lengthPerp;
    const double width = wc - in.entryWidth;
    // The smaller perpendicular dimension serves as the width and the slanted side that goes with
    // it as the length: 60 ft and 76.9 ft for that same pillar.
    const bool across = lengthPerp > width;
    const double strength = formula::PillarUnitStrength(S1, across ? width : lengthPerp, h,
                                                        across ? lengthPerp / sine : widthAlong);
    out(19 + i) = strength;
    capacity += strength * pillarArea;
    area += pillarArea;
    for (int st = 0; st < (retreat ? 2 : 1); ++st) {
      const double pillarLoad =
          MeanStress(rows[st][0]->row, rows[st][0]->solution, Kind::Pillar, i) * pillarArea;
      load[st] += pillarLoad;
      out.pillarLoad[st][static_cast<size_t>(i - 1)] = pillarLoad * kSquareInchesPerFoot;
    }
  }
  for (int st = 0; st < (retreat ? 2 : 1); ++st) {
    if (!(load[st] > 0)) {
      out.reason = "The pillars carry no load";
      return out;
    }
    // Both sums are in psi times ft2, so the factor 144 cancels here; the pillar loads handed out
    // need it to come to pounds.
    out(10 + st) = capacity / load[st];
  }

  // Barriers (full width) and remnants (what the slab cut leaves), per side present.
  for (int s = 1; s <= 2; ++s) {
    if (!section.SidePresent(s)) continue;
    const VorqSide& side = in.side[s - 1];
    for (int remnant = 0; remnant < 2; ++remnant) {
      const double width = side.barrierWidth - (remnant ? side.slabCut : 0.0);
      if (width <= 0) continue;
      const double strength = formula::BarrierUnitStrength(S1, width, h);
      // Each barrier or remnant has four numbers from first on and a ratio of strength to stress
      // per stage: the remnant of side 2 starts at 41, and its retreat ratio is number 16 + 2 + 1
      // = 19.
      const int first = remnant ? 37 + 4 * (s - 1) : 29 + 4 * (s - 1);
      out(first) = strength;
      out(first + 1) = width * B;
      for (int st = 0; st < (retreat ? 2 : 1); ++st) {
        const Solved& r = *rows[st][remnant];
        const double stress = MeanStress(r.row, r.solution, Kind::Barrier, s);
        if (!(stress > 0)) {
          out.reason = "A barrier carries no load";
          return out;
        }
        out(first + 2 + st) = stress * width * B * kSquareInchesPerFoot;
        out((remnant ? 16 : 12) + 2 * (s - 1) + st) = strength / stress;
      }
    }
  }

  out(1) = elementWidth;
  out(2) = static_cast<double>(solved[0].row.codes.size());
  out(3) = solved[0].solution.preminingStress;
  out(4) = retreat ? solved[1].frontStress : 0.0;
  out(5) = load[0] / area;
  out(6) = load[1] / area;
  out(7) = xcutER;
  out(8) = solved[0].solution.sweeps;
  out(9) = retreat ? solved[1].solution.sweeps : 0;

  // To the line's units.
  if (in.unitSystem == 1) {
    constexpr double kPascalPerPsi = 6894.757293168361, kNewtonPerPound = 4.4482216152605;
    constexpr double kMetre = 0.3048;
    out(1) *= kMetre;
    // Metric stresses and strengths come out in pascals, not in the MPa used for coal strength in
    // the input: 900 psi gives about 6.205 million.
    for (int i : {3, 4, 5, 6}) out(i) *= kPascalPerPsi;
    for (int i = 20; i <= 28; ++i) out(i) *= kPascalPerPsi;
    for (auto& stage : out.pillarLoad)
      for (double& pillarLoad : stage) pillarLoad *= kNewtonPerPound;
    for (int first : {29, 33, 37, 41}) {
      out(first) *= kPascalPerPsi;
      out(first + 1) *= kMetre * kMetre;
      out(first + 2) *= kNewtonPerPound;
      out(first + 3) *= kNewtonPerPound;
    }
  }
  for (double v : out.numbers) {
    if (!std::isfinite(v)) {
      out.reason = "A result is not a finite number";
      return out;
    }
  }
  out.ok = true;
  return out;
}

}  // namespace tesk::vorq
