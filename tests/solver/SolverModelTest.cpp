// The solver's model steps, driven one by one through the static algorithm library.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "solver/CYorbRuv2DDoc.h"
#include "solver/SolverCases.h"

namespace tesk::solver {
namespace {

// Values in the units of the input file, before conversion. The length of row1 sets the number of
// elements; an empty row2 repeats row1, and any other row2 must be at least as long, because
// row1's length is copied from it.
struct ModelInput {
  int unitSystem = 1;
  double width = 2, depth1 = 600, depth2 = 650, thickness1 = 6, thickness2 = 6;
  double er1 = 0, er2 = 0;
  int criticalElement = 1, criticalSeam = 1;
  std::string row1 = "", row2 = "";
};

// A model set up as Solve sets it up, without files.
std::unique_ptr<CYorbRuv2DDoc> SetUpModel(const ModelInput& in) {
  auto model = std::make_unique<CYorbRuv2DDoc>();
  CYorbRuv2DDoc& m = *model;
  m.unitSystem = in.unitSystem;
  m.elementWidth = in.width;
  m.n = static_cast<int>(in.row1.size());
  m.depth[1] = in.depth1;
  m.depth[2] = in.depth2;
  m.thickness[1] = in.thickness1;
  m.thickness[2] = in.thickness2;
  m.extractionRatio[1] = in.er1;
  m.extractionRatio[2] = in.er2;
  m.criticalElement = in.criticalElement;
  m.criticalSeam = in.criticalSeam;
  m.codes.Allocate(m.n);
  m.materialIndex.Allocate(m.n);
  // Elements count from 1, so the characters go one place past the start of the row. They must be
  // in place before ConvertSeamCodes, on whose indices the pillar codes and element laws depend.
  std::memcpy(m.codes[1] + 1, in.row1.data(), in.row1.size());
  std::memcpy(m.codes[2] + 1, (in.row2.empty() ? in.row1 : in.row2).data(), in.row1.size());
  m.SetModelParameters();
  m.AllocateMatrices();
  m.ConvertSeamCodes();
  for (int s = 1; s <= 2; ++s) {
    m.SetPillarCodes(s);
    m.BuildElementLaws(s);
  }
  return model;
}

// The stress of every element of a seam from its closure, element by element, straight from the
// laws; the first element without a law ends it with the law's error (1 to 3).
int ReferenceElementStress(CYorbRuv2DDoc& m, int seam) {
  for (int i = 1; i <= m.n; ++i) {
    const int index = m.materialIndex[seam][i];
    const LawLookup law = LookUpLaw(m.materials, index);
    if (law.error != 0) return law.error;
    // An opening's index, 27 for '1', lies beyond the 19 filled materials, so the first material
    // stands in. The opening law's result does not depend on it.
    const Material& material = law.law == kLawOpening ? m.materials[0] : m.materials[index];
    // The old stress goes in as an argument before it is overwritten, because the opening law
    // blends it into the new one.
    m.stress[seam][i] = LawStress(law.law, material, m.displacement[seam][i], m.thickness[seam],
                                  m.stress[seam][i], m.rockModulus, GobRate(material));
  }
  return 0;
}

// The values are matched by position, so their order must follow the declaration of ModelInput.
// Widening the floats to double changes no value.
ModelInput FromCase(const SolverInputFile& f) {
  return {f.unitSystem,      f.elementWidth, f.depth1,           f.depth2,
          f.thickness1,      f.thickness2,   f.extractionRatio1, f.extractionRatio2,
          f.criticalElement, f.criticalSeam, f.seam1Codes,       f.seam2Codes};
}

std::vector<int> PillarCodes(const CYorbRuv2DDoc& m, int seam) {
  return {m.pillarCode[seam] + 1, m.pillarCode[seam] + 1 + m.n};
}

TEST(SolverSetUp, FeetBecomeInchesAndPreminingStressFollowsDepth) {
  // With the defaults, 2 ft x 12 = 24 in and 600 ft x 12 = 7200 in. The products are exact in
  // binary, so plain equality holds.
  auto m = SetUpModel({.row1 = "AAAA"});
  EXPECT_EQ(m->elementWidth, 24);
  EXPECT_EQ(m->depth[1], 7200);
  EXPECT_EQ(m->premining[1][1], 675);  // 0.09375 psi/in x 7200 in
  EXPECT_DOUBLE_EQ(m->lambda, std::sqrt(32000.0));
  EXPECT_EQ(m->numMaterials, 19);
  EXPECT_EQ(m->convergenceCriterion, 1.0E-6);
}

TEST(SolverSetUp, MaterialTableCarriesTheExtractionRatios) {
  auto m = SetUpModel({.er1 = 0.75, .er2 = 0, .row1 = "AJS1"});
  EXPECT_EQ(m->materials[0].type, 1);
  EXPECT_EQ(m->materials[0].p[0], 75000);   // "A": (1 - 0.75) x 300,000 psi
  // "J" belongs to seam 2, whose ratio is 0 here, so it keeps the full modulus.
  EXPECT_EQ(m->materials[9].p[0], 300000);  // "J"
  // "I", the yield zone next to the rib of a 6 ft seam with 2 ft elements: 12 in from the rib.
  const Material& zone = m->materials[8];
  EXPECT_EQ(zone.type, 3);
  // The ratio scales the peak stress and the modulus alike, so the strain at the peak stays the
  // same: 225 / 75,000 = 900 / 300,000 = 0.003. The modulus in p[4] is stored unscaled.
  EXPECT_DOUBLE_EQ(zone.p[0], 0.25 * 900);
  EXPECT_DOUBLE_EQ(zone.p[1], 0.003);
  EXPECT_EQ(zone.p[4], 300000);
  const Material& gob = m->materials[18];
  EXPECT_EQ(gob.type, 5);
  EXPECT_EQ(gob.p[0], 100);
  EXPECT_EQ(gob.p[2], 4000);
  // Type 0 marks a slot without a material; a letter after "S" points to one and has no law.
  for (int index = 19; index < kMaterialSlots; ++index) EXPECT_EQ(m->materials[index].type, 0);
}

TEST(SolverSetUp, OtherUnitSystemsTakeMetricDefaultsWithoutConversion) {
  // A system outside 0 to 3 is refused when an input file is read, but the model itself treats it
  // as metric and leaves the width of 2 as it is.
  auto m = SetUpModel({.unitSystem = 5, .row1 = "AAAA"});
  EXPECT_EQ(m->elementWidth, 2);
  EXPECT_EQ(m->rockModulus, 20000000000.0);
  EXPECT_DOUBLE_EQ(m->lambda, std::sqrt(20.0));
  EXPECT_EQ(m->convergenceCriterion, 1.0E-8);
}

TEST(SolverSetUp, CodeCharactersMapToMaterialIndices) {
  // Capital and small letters give their distance from 'A', so 'a' is 97 - 65 = 32. Characters
  // before 'A' give their distance from '0' plus 26: '9' becomes 35 and '#', 13 places before '0',
  // becomes 13.
  const struct {
    char code;
    int index;
  } cases[] = {{'A', 0},  {'S', 18}, {'Z', 25}, {'0', 26},
               {'1', 27}, {'9', 35}, {'a', 32}, {'#', 13}};
  for (const auto& c : cases) EXPECT_EQ(CharToMaterialCode(c.code), c.index) << c.code;
}

TEST(SolverSetUp, PillarEdgeCodes) {
  // 2 marks the first element of a pillar, 1 an inner one, 3 the last and 0 an opening or gob. The
  // ends of the row bound a pillar just as an opening does, and a one-element pillar counts as a
  // last element.
  const struct {
    const char* row;
    std::vector<int> codes;
  } cases[] = {
      {"AAA1SSS1AA", {2, 1, 3, 0, 0, 0, 0, 0, 2, 3}},
      {"A1A", {3, 0, 3}},
      {"AA1A1", {2, 3, 0, 3, 0}},
      {"1A", {0, 3}},
      {"A", {3}},
  };
  for (const auto& c : cases) {
    auto m = SetUpModel({.row1 = c.row});
    EXPECT_EQ(PillarCodes(*m, 1), c.codes) << c.row;
  }
}

TEST(SolverLaws, WorkedExamples) {
  Material coal{1, {300000, 0.33, 0, 0, 0}};
  // The strain is 0.006 / 6 = 0.001, times 300,000 gives 300. The next two lines show that an
  // opening carries nothing until its closure exceeds its height.
  EXPECT_DOUBLE_EQ(LawStress<1>(coal, 0.006, 6, 0, 3e6), 300);
  EXPECT_EQ(LawStress<kLawOpening>(coal, 6, 6, 123, 3e6), 0);
  EXPECT_EQ(LawStress<kLawOpening>(coal, -1, 6, 123, 3e6), 0);
  EXPECT_NEAR(LawStress<kLawOpening>(coal, 6.6, 6, 0, 3e6), 30000, 1e-6);  // 0.1 x 0.1 x E
  // Nine tenths of the previous stress are added to the new part: 0.9 x 1000 + 30,000 = 30,900.
  EXPECT_NEAR(LawStress<kLawOpening>(coal, 6.6, 6, 1000, 3e6), 30900, 1e-6);
  Material gob{5, {100, 300000, 4000, 1.0, 0.33}};
  // The strain is 0.3 / 6 = 0.05 and the rate (300,000 - 100) / 4000 = 74.975. The stress 100 /
  // 74.975 x (e^3.74875 - 1) is about 55.31.
  EXPECT_NEAR(LawStress<5>(gob, 0.3, 6, 0, 3e6), 55.31, 0.005);
  Material plastic{3, {900, 0.003, 0, 0.33, 300000}};
  // The stress rises in a straight line to 900 at strain 0.003, so half that strain gives 450, and
  // beyond it the stress stays at 900.
  EXPECT_DOUBLE_EQ(LawStress<3>(plastic, 0.0015, 1, 0, 3e6), 450);
  EXPECT_EQ(LawStress<3>(plastic, 0.01, 1, 0, 3e6), 900);
  Material softening{2, {1000, 0.002, 400, 0.01, 0.3}};
  // Strain 0.006 lies halfway between the peak, 1000 at 0.002, and the residual, 400 at 0.01,
  // hence 700. Past 0.01 the residual remains.
  EXPECT_DOUBLE_EQ(LawStress<2>(softening, 0.006, 1, 0, 3e6), 700);
  EXPECT_EQ(LawStress<2>(softening, 0.02, 1, 0, 3e6), 400);
  // A gob height factor other than 1 scales the strain.
  Material tall{5, {100, 300000, 4000, 2.0, 0.33}};
  EXPECT_EQ(LawStress<5>(tall, 0.6, 6, 0, 3e6), LawStress<5>(gob, 0.3, 6, 0, 3e6));
}

TEST(SolverLaws, SolutionStopsAtAnElementWithoutALaw) {
  // Error 1 is the digit 0, 2 another digit that is not the opening, and 3 any character that
  // points to a slot without a material.
  const struct {
    const char* row;
    int lawError;
  } cases[] = {{"AJS1", 0}, {"A0A", 1}, {"A2A", 2}, {"A9A", 2}, {"ATA", 3}, {"AZA", 3}, {"A~A", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    auto m = SetUpModel({.row1 = c.row});
    for (int i = 1; i <= m->n; ++i) m->displacement[1][i] = 0.072;
    EXPECT_EQ(ReferenceElementStress(*m, 1), c.lawError);
    EXPECT_DOUBLE_EQ(m->stress[1][1], 300);  // the element before the failure has its stress
    // SOR reports the same -11 for the three kinds of law error; the kind has to be found from the
    // laws themselves.
    const int sweeps = m->SOR(1);
    EXPECT_EQ(sweeps == -11, c.lawError != 0) << sweeps;
  }
}

TEST(SolverKernels, StressOppositeAClosingElementAndItsSignChange) {
  // z = 100 ft, 1 ft elements: the induced stress changes sign at sqrt(2 lambda z) = 54.6 ft.
  const int n = 201;
  // Two slots more than n leave room for the boundary places 0 and n + 1 beside elements 1 to n.
  std::vector<double> source(n + 2, 0.0), target(n + 2, 0.0), scratch(KernelScratchSize(n));
  source[101] = 1;
  const LaminatedRock rock{3e6, std::sqrt(32000.0)};
  MultiSeamStress(source.data(), n, 12, target.data(), 1200, rock, scratch.data());
  const double k =
      3e6 * 12 / (8 * std::sqrt(3.141592653589793 * rock.lambda * std::pow(1200.0, 3)));
  EXPECT_DOUBLE_EQ(target[101], -k);
  // Elements are 1 ft wide, so 54 and 55 elements from the middle lie just inside and just outside
  // the 54.6 ft.
  EXPECT_LT(target[101 + 54], 0);
  EXPECT_GT(target[101 + 55], 0);
  EXPECT_EQ(target[101 - 55], target[101 + 55]);
}

TEST(SolverKernels, TablesGiveExactlyThePairByPairSums) {
  // Element positions from a width written as a 32-bit float are exact, so each pair's
  // distance equals the tabled one and the sums must agree to the last bit.
  const int n = 157;
  const double a = 2.5f * 12;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> closure(-0.5, 3.0);
  std::vector<double> source(n + 2, 0.0);
  for (int k = 1; k <= n; ++k) source[k] = closure(random);
  const LaminatedRock rock{3e6, std::sqrt(32000.0)};
  std::vector<double> scratch(KernelScratchSize(n));
  const auto x = [&](int k) { return (k - 0.5) * a; };

  std::vector<double> stress(n + 2, 0.0), stressByPair(n + 2, 0.0);
  MultiSeamStress(source.data(), n, a, stress.data(), 600, rock, scratch.data());
  // Floating-point sums depend on their order. For a given target j the sources are added from 1
  // to n, and bit-equal results require the tabled version to do the same.
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      stressByPair[j] += source[k] * MultiSeamStressKernel(x(k) - x(j), a, 600, rock);
  for (int j = 1; j <= n; ++j) ASSERT_EQ(stress[j], stressByPair[j]) << j;

  for (double dz : {-600.0, 600.0}) {
    std::vector<double> moved(n + 2, 0.0), movedByPair(n + 2, 0.0);
    RemoteDisplacement(source.data(), n, a, moved.data(), dz, rock, scratch.data());
    // Unlike the stress, the displacement is also computed at places 0 and n + 1, which the strain
    // calculation needs as neighbours of the outermost elements.
    for (int k = 1; k <= n; ++k)
      for (int j = 0; j <= n + 1; ++j)
        movedByPair[j] += source[k] * RemoteDisplacementKernel(x(k) - x(j), a, dz, rock);
    for (int j = 0; j <= n + 1; ++j) ASSERT_EQ(moved[j], movedByPair[j]) << j;
    // A deeper source seam (dz > 0) moves the seam above it the other way.
    EXPECT_EQ(dz > 0, moved[n / 2] < 0);
  }
}

// Successive over-relaxation sweep by sweep, straight from its description: stresses of all
// elements first, then the displacements in order.
int ReferenceSor(CYorbRuv2DDoc& m, int seam) {
  double* d = m.displacement[seam];
  const double half = m.overRelaxation / 2;
  const double c = (2 / (m.lambda * m.rockModulus)) * std::pow(m.elementWidth, 2) * half;
  // Starting above the criterion forces at least one sweep.
  double largest = m.convergenceCriterion + 1;
  for (int counter = 1;; ++counter) {
    if (!(std::fabs(largest) > m.convergenceCriterion)) return counter - 1;
    largest = 0;
    // Stresses come from the displacements of the previous sweep, for the whole seam, before one
    // of them changes. A missing law returns here, ahead of the boundary step, so the
    // displacements stay untouched.
    if (ReferenceElementStress(m, seam) != 0) return -11;
    m.ApplyBoundaryConditions(d);
    for (int i = 1; i <= m.n; ++i) {
      // Updating in place means that d[i - 1] is already new while d[i + 1] is still from the
      // previous sweep. Another order would give other bits.
      const double updated = (1 - m.overRelaxation) * d[i] + half * (d[i - 1] + d[i + 1]) -
                             (m.stress[seam][i] - m.premining[seam][i] - m.induced[seam][i]) * c;
      const double change = updated - d[i];
      d[i] = updated;
      if (std::fabs(change) > std::fabs(largest)) largest = change;
    }
    // A NaN change fails the comparison above and does not reach largest. It does pass from d[i -
    // 1] to d[i] along the row, so looking at the last element catches it.
    if (!std::isfinite(largest) || !std::isfinite(d[m.n])) return -12;
    if (counter >= m.maxIterations) return -12;
  }
}

// A row of runs of random length drawn from every material and the opening.
std::string MixedRow(int n, unsigned seed) {
  std::mt19937 random(seed);
  const std::string codes = "ABCDEFGHIJKLMNOPQRS1";
  std::string row;
  while (static_cast<int>(row.size()) < n)
    row.append(std::uniform_int_distribution<size_t>(1, 12)(random),
               codes[std::uniform_int_distribution<size_t>(0, codes.size() - 1)(random)]);
  // The last run may overshoot the length and is cut here.
  row.resize(static_cast<size_t>(n));
  return row;
}

TEST(SolverSeamSolution, PipelinedSweepsGiveExactlyTheSweepBySweepResults) {
  test::GobBesideSolidCase grid;
  grid.sideElements = 40;
  grid.gobElements = 90;
  ModelInput mixed = FromCase(grid.Build());
  mixed.row1 = MixedRow(mixed.row1.size(), 3);
  mixed.row2 = MixedRow(mixed.row1.size(), 4);
  ModelInput tiny = {.thickness1 = 0.5, .er1 = 0.2, .row1 = "A1SSA", .row2 = "JJ1JJ"};
  // Openings whose roof meets the floor (the opening law's stiffening takes part; this seam
  // does not settle), and a seam that diverges.
  ModelInput closing = {
      .thickness1 = 0.5, .row1 = "A" + std::string(250, '1') + "A", .row2 = std::string(252, 'J')};
  ModelInput diverging = {.thickness1 = 1e-6, .row1 = "SSSSSSSS", .row2 = "JJJJJJJJ"};
  // Comparing bit patterns also tells 0 from -0 and accepts identical NaNs, which == would not;
  // that matters for the diverging seam.
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  for (const ModelInput& input : {FromCase(grid.Build()), mixed, tiny, closing, diverging}) {
    auto fast = SetUpModel(input);
    auto plain = SetUpModel(input);
    // A lower limit ends the seam that does not settle after 3001 sweeps, in both versions alike.
    fast->maxIterations = plain->maxIterations = 3001;
    // Later rounds start from displaced seams with stress induced by the other one. A negative
    // sweep count stops both loops, since a failed seam gives nothing to exchange.
    for (int round = 0, sweeps = 1; round < 3 && sweeps > 0; ++round) {
      for (int s = 1; s <= 2 && sweeps > 0; ++s) {
        sweeps = fast->SOR(s);
        ASSERT_EQ(sweeps, ReferenceSor(*plain, s))
            << input.row1 << " seam " << s << " round " << round;
        for (int i = 0; i <= fast->n + 1; ++i)
          ASSERT_EQ(bits(fast->displacement[s][i]), bits(plain->displacement[s][i])) << i;
        for (int i = 1; i <= fast->n; ++i)
          ASSERT_EQ(bits(fast->stress[s][i]), bits(plain->stress[s][i])) << i;
        fast->ExchangeStresses(s);
        plain->ExchangeStresses(s);
      }
    }
  }
}

TEST(SolverSeamSolution, SweepLimitIsTestedBeforeConvergence) {
  const ModelInput input = {.row1 = "AAA111AAAA11AAA", .row2 = "JJJJJJJJJJJJJJJ"};
  const int needed = SetUpModel(input)->SOR(1);
  ASSERT_GT(needed, 1);
  // If convergence is reached in the very sweep that meets the limit, the limit wins and -12 is
  // returned. One sweep more lets the convergence test come first, and the count is returned.
  for (int limit : {needed, needed + 1}) {
    auto m = SetUpModel(input);
    m->maxIterations = limit;
    EXPECT_EQ(m->SOR(1), limit == needed ? -12 : needed);
  }
}

TEST(SolverSeamSolution, SeamWithoutALawFailsBeforeAnySweep) {
  auto m = SetUpModel({.row1 = "AA0AA", .row2 = "JJJJJ"});
  EXPECT_EQ(m->SOR(1), -11);
  EXPECT_EQ(ReferenceSor(*m, 1), -11);
  EXPECT_EQ(m->displacement[1][1], 0);
  // The failure belongs to seam 1 alone; seam 2 of the same model can still be solved.
  EXPECT_GT(m->SOR(2), 0);
}

TEST(SolverSeamSolution, InteractionLoopIsBounded) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tesk-passes-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "case.in2").string();
  ASSERT_TRUE(test::GobBesideSolidCase{}.Build().Write(path));
  // Two passes are too few for this grid and 1000 are enough. The second run reuses the folder, so
  // its empty error file also shows that the earlier message was replaced.
  for (int passes : {2, 1000}) {
    CYorbRuv2DDoc model;
    model.maxInteractionPasses = passes;
    EXPECT_EQ(model.Run(path), passes == 2 ? 12 : 0);
    std::ifstream in(dir / "case.err", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              passes == 2 ? "Maximum Number of Interaction Passes (2) Reached\r\n" : "");
  }
  std::filesystem::remove_all(dir);
}

TEST(SolverPillars, StrainAtFailureOfTenElementPillar) {
  // 10 elements of 2 ft in a 6 ft seam: strength 2196 psi x (1 - ER), modulus (1 - ER) x 300,000.
  for (double er : {0.0, 0.4}) {
    auto m = SetUpModel({.er1 = er, .row1 = "1AAAAAAAAAA1"});
    // The pillar is 240 in wide, so its strength is 900 x (0.64 + 0.54 x 240 / 72) = 2196 psi and
    // its failure strain 2196 / 300,000 = 0.00732. The ratio cancels. Most elements get half that
    // strain, for a factor of 2, and element 2 gets all of it, for a factor of 1.
    for (int i = 2; i <= 11; ++i) m->displacement[1][i] = 72 * 0.00366;
    m->displacement[1][2] = 72 * 0.00732;
    ASSERT_EQ(m->Strain_Safety_Factor(1), 0);
    EXPECT_NEAR(m->elementSafetyFactor[1][3], 2.0, 1e-12);
    EXPECT_NEAR(m->elementSafetyFactor[1][2], 1.0, 1e-12);
    // The pillar's factor uses the mean strain: nine elements at 0.00366 and one at twice that
    // average 0.00366 x 1.1, giving about 1.82.
    EXPECT_NEAR(m->pillarSafetyFactor[1][7], 0.00732 / (0.00366 * 1.1), 1e-12);
    EXPECT_EQ(m->elementSafetyFactor[1][1], 0);
    EXPECT_EQ(m->pillarSafetyFactor[1][12], 0);
  }
}

TEST(SolverPillars, OneElementPillarAndPillarAtTheRowStart) {
  auto m = SetUpModel({.row1 = "AA1A1"});
  for (int i = 1; i <= 5; ++i) {
    m->displacement[1][i] = 0.072 * i;
    m->stress[1][i] = 100.0 * i;
    m->induced[1][i] = 10.0 * i;
  }
  m->PillarAverageStress(1);
  EXPECT_EQ(m->pillarAverage[1][1], 150);  // pillar 1..2
  EXPECT_EQ(m->pillarAverageInduced[1][2], 15);
  EXPECT_EQ(m->pillarAverage[1][4], 400);  // one-element pillar 4
  EXPECT_EQ(m->pillarAverage[1][3], 0);
  ASSERT_EQ(m->Strain_Safety_Factor(1), 0);
  // One element wide: width a = 24 in in a 72 in seam.
  const double failureStrain = 900 * (0.64 + 0.54 * 24 / 72) / 300000;
  // The failure strain is 900 x 0.82 / 300,000 = 0.00246 and the strain of element 4 is 0.288 / 72
  // = 0.004, so the factor is 0.615.
  EXPECT_DOUBLE_EQ(m->pillarSafetyFactor[1][4], failureStrain / (0.288 / 72));
}

TEST(SolverPillars, MaterialWithoutModulusGivesCode31) {
  auto m = SetUpModel({.row1 = "1AA1"});
  // The type is cleared after setup, when the pillar codes already exist, so the routine finds a
  // pillar whose material has no modulus.
  m->materials[0].type = 0;
  EXPECT_EQ(m->Strain_Safety_Factor(1), 31);
}

TEST(SolverPillars, ExtractionRatioScalesOnlyPillarStresses) {
  auto m = SetUpModel({.er1 = 0.5, .row1 = "A1SA"});
  for (int i = 1; i <= 4; ++i) m->stress[1][i] = m->singleSeam[1][i] = m->induced[1][i] = 10;
  m->AdjustForExtractionRatio(1);
  // Half the coal is left to carry the load, so 10 / (1 - 0.5) = 20. The opening and the gob keep
  // their 10, and the induced stress is not scaled even in a pillar.
  EXPECT_EQ(m->stress[1][1], 20);
  EXPECT_EQ(m->singleSeam[1][4], 20);
  EXPECT_EQ(m->stress[1][2], 10);
  EXPECT_EQ(m->stress[1][3], 10);
  EXPECT_EQ(m->induced[1][1], 10);
}

TEST(SolverPillars, LinearRemoteDisplacementHasNoHorizontalStrain) {
  auto metric = SetUpModel({.unitSystem = 2, .row1 = "AAAAAA"});
  auto feet = SetUpModel({.unitSystem = 1, .row1 = "AAAAAA"});
  for (auto* m : {metric.get(), feet.get()}) {
    // The straight line must include places 0 and 7, because the strain of elements 1 and 6 uses
    // the neighbours outside the row.
    for (int j = 0; j <= 7; ++j) m->remoteDisplacement[1][j] = 0.5 * j - 1;
    m->HorizontalStrain(1);
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(m->horizontalStrain[1][i], 0, 1e-6) << i;
    EXPECT_EQ(m->elementWidth, m == metric.get() ? 2 : 24);  // the width is left alone
  }
  // 0.5 / 2 is exact in binary, so the slopes are equal and their difference is exactly 0. With a
  // width of 24 in the division is rounded, hence the tolerance above.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(metric->horizontalStrain[1][i], 0) << i;
  EXPECT_EQ(metric->slope[1][3], 0.25);
}

TEST(SolverPillars, OutputUnits) {
  auto feet = SetUpModel({.unitSystem = 1, .row1 = "AA"});
  feet->displacement[1][1] = 24;
  feet->stress[1][1] = 1000;
  // Lengths are divided by 12, while the gradient, a stress per length, is multiplied by 12:
  // 0.09375 becomes 1.125. Stresses in psi stay as they are.
  feet->ConvertOutputUnits();
  EXPECT_EQ(feet->elementWidth, 2);
  EXPECT_EQ(feet->depth[1], 600);
  EXPECT_EQ(feet->laminationThickness, 50);
  EXPECT_EQ(feet->stressGradient, 1.125);
  EXPECT_EQ(feet->displacement[1][1], 2);
  EXPECT_EQ(feet->stress[1][1], 1000);

  auto mega = SetUpModel({.unitSystem = 3, .row1 = "AA"});
  mega->stress[2][2] = 5e6;
  mega->pillarAverage[1][1] = 2e6;
  mega->criticalSingleSeamStress = 3e6;
  // System 3 reports stresses in millions of the base unit, so 5e6 becomes 5. The rock modulus is
  // left in the base unit.
  mega->ConvertOutputUnits();
  EXPECT_EQ(mega->stress[2][2], 5);
  EXPECT_EQ(mega->pillarAverage[1][1], 2);
  EXPECT_EQ(mega->criticalSingleSeamStress, 3);
  EXPECT_EQ(mega->rockModulus, 20000000000.0);
}

}  // namespace
}  // namespace tesk::solver
