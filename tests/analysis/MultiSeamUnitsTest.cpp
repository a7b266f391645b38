// Unit round trip of a metric project around a multiple-seam run.
#include <gtest/gtest.h>

#include "analysis/MultiSeamUnits.h"
#include "analysis/PillarModelWork.h"
#include "project/ProjectState.h"
#include "services/UnitLabels.h"

namespace tesk {
namespace {

// Checks that MetricRoundTrip turns a metric project into English units for the length of a run
// and then brings inputs and results back. The inputs, the results and the unit setting sit in
// shared objects reached through Project(), Models() and Units(), so the fixture resets them
// before and after each test. UnitSystem is 1 for metric and 0 for English, and has to be set
// before a trip is constructed, since construction does the first conversion.
class MultiSeamUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Project().reset();
    Models() = PillarModels{};
    Units().reset();
    Units().UnitSystem = 1;
    VornaData& v = Project().VornaInput;
    v.EntryHeight = 2.1;
    v.DepthCover = 300;
    v.EntryWidth = 6;
    v.XcutSpacing = 25;
    v.NumberEntries = 3;
    v.EntryCenters(1) = v.EntryCenters(2) = 24.4;
    v.CoalStrength = 6.2;
    v.UnitWeight = 25.45;
    v.BreadthAMZ = 90.5;
    v.ArchFactor = 0.9f;
    v.XcutAngle = 90;
    v.ActiveGob = {150, 21};
    v.SideGob1 = {120, 21, 12.3, 1.7};
    v.PillarsLeft.WidthA = 7.3f;
    v.PillarsLeft.WidthB = 5.9f;
    Project().YorbInput.Interburden = 15.7f;
    Project().YorbInput.GobWidth1 = 101.3f;
  }
  void TearDown() override {
    Project().reset();
    Models() = PillarModels{};
    Units().reset();
  }
};

TEST_F(MultiSeamUnitsTest, InputsAreEnglishDuringTheRunAndExactlyBackAfterIt) {
  // Copies, not references: the trip rewrites the record in place, so a reference would compare
  // the record with itself.
  const VornaData before = Project().VornaInput;
  const YorbData yorbBefore = Project().YorbInput;
  {
    MetricRoundTrip trip(RoundTripAnalysis::Development);
    EXPECT_TRUE(trip.Converted());
    EXPECT_EQ(Units().UnitSystem, 0);
    const VornaData& v = Project().VornaInput;
    EXPECT_DOUBLE_EQ(v.DepthCover, 984.2519685039369);
    // 6.2 MPa x 145.0377 psi per MPa = 899.23374 psi.
    EXPECT_NEAR(v.CoalStrength, 899.23374, 1e-9);
    EXPECT_DOUBLE_EQ(v.UnitWeight, 25.45 * PcfPerKNm3);
    EXPECT_FLOAT_EQ(v.PillarsLeft.WidthA, static_cast<float>(7.3f * FtPerM));
    EXPECT_FLOAT_EQ(Project().YorbInput.Interburden, static_cast<float>(15.7f * FtPerM));
    EXPECT_DOUBLE_EQ(v.XcutAngle, 90) << "angles are not converted";
    EXPECT_FLOAT_EQ(v.ArchFactor, 0.9f);
    trip.ConvertBack();
    EXPECT_EQ(Units().UnitSystem, 1);
  }
  // The comparison has no tolerance, which converting the numbers back could not promise; the
  // plain conversion pair below is held only to rounding.
  EXPECT_EQ(Project().VornaInput, before) << "every input exactly as typed";
  EXPECT_EQ(Project().YorbInput, yorbBefore);
}

TEST_F(MultiSeamUnitsTest, PlainConversionPairComesBackWithinRounding) {
  VORNA_ConvertInputToEnglish();
  VORNA_ConvertResultsToMetric();
  EXPECT_NEAR(Project().VornaInput.DepthCover, 300, 1e-12);
  EXPECT_NEAR(Project().VornaInput.CoalStrength, 6.2, 1e-13);
  // WidthB is a float, and floats near its 19.36 ft are about 2e-6 apart, hence the wider
  // tolerance than for the doubles.
  EXPECT_NEAR(Project().VornaInput.PillarsLeft.WidthB, 5.9f, 1e-6);
}

TEST_F(MultiSeamUnitsTest, RunThatEndsEarlyStillRestoresUnitsAndInputs) {
  const VornaData before = Project().VornaInput;
  try {
    MetricRoundTrip trip(RoundTripAnalysis::Development);
    // ConvertBack is not reached here; unwinding destroys the trip before the handler runs, so its
    // destructor has to restore units and inputs.
    throw std::runtime_error("solver failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Units().UnitSystem, 1);
  EXPECT_EQ(Project().VornaInput, before);
}

TEST_F(MultiSeamUnitsTest, EnglishProjectIsNeverConverted) {
  Units().UnitSystem = 0;
  const VornaData before = Project().VornaInput;
  MetricRoundTrip trip(RoundTripAnalysis::Development);
  EXPECT_FALSE(trip.Converted());
  Models().vorna.DevelopmentLoad = 5e8;
  trip.ConvertBack();
  EXPECT_EQ(Project().VornaInput, before);
  EXPECT_EQ(Models().vorna.DevelopmentLoad, 5e8) << "no result converted";
}

TEST_F(MultiSeamUnitsTest, ResultsComeBackInMetricUnits) {
  // No solver runs in this test: the values stored here play the part of English results, and
  // constructing the trip must leave them as they are until ConvertBack.
  PillarModels& m = Models();
  m.vorna.ModelRows = 2;
  m.vorna.SideAbutmentLoad(2) = 1.0e6;           // lb/ft
  m.shared.PillarStrength(1) = 899.23374 * 144;  // psf
  m.vorna.RowPillarArea(1) = FtPerM * FtPerM * 100;
  m.vorna.SystemWidth = 48.8 * FtPerM;
  m.vorna.AMZArea = 4000 * FtPerM * FtPerM;
  m.vorna.ActiveArea = 3000 * FtPerM * FtPerM;
  m.vorna.ModelBreadth = 90.5 * FtPerM;
  m.vorna.DevelopmentLoad = 1000;
  m.vorna.StageLoad(2)(4) = 2000;
  m.shared.PillarCapacity(2) = 3000;
  m.vorna.LeftPillarStrength(2) = 144;
  m.shared.CoverDepth = 984.2519685039369;
  {
    MetricRoundTrip trip(RoundTripAnalysis::Development);
    trip.ConvertBack();
  }
  // lb/ft needs both factors: 1.0e6 lb x 0.00444822 kN/lb = 4,448.22 kN per foot, x 3.28084 ft/m =
  // 14,593.9 kN/m.
  EXPECT_NEAR(m.vorna.SideAbutmentLoad(2), 14593.9, 0.05)
      << "1.0e6 lb/ft is reported as 14,593.9 kN/m";
  EXPECT_NEAR(m.shared.PillarStrength(1), 6200, 1e-6) << "psf to kPa";
  EXPECT_NEAR(m.vorna.RowPillarArea(1), 100, 1e-9);
  EXPECT_NEAR(m.vorna.SystemWidth, 48.8, 1e-12);
  EXPECT_NEAR(m.vorna.ModelBreadth, 90.5, 1e-12);
  EXPECT_NEAR(m.vorna.AMZArea, 4000, 1e-9);
  EXPECT_NEAR(m.vorna.ActiveArea, 3000, 1e-9);
  EXPECT_DOUBLE_EQ(m.vorna.DevelopmentLoad, 1000 * KNPerLb);
  EXPECT_DOUBLE_EQ(m.vorna.StageLoad(2)(4), 2000 * KNPerLb);
  EXPECT_DOUBLE_EQ(m.shared.PillarCapacity(2), 3000 * KNPerLb);
  // 144 psf is 1 psi, or 1/145.0377 MPa, which is 1000/145.0377 = 6.895 kPa.
  EXPECT_NEAR(m.vorna.LeftPillarStrength(2), 1000 / PsiPerMPa, 1e-12);
  EXPECT_DOUBLE_EQ(m.shared.CoverDepth, 984.2519685039369) << "kept in the run's English units";
}

TEST_F(MultiSeamUnitsTest, LongwallDesignLoadOfTheComputedStageOnly) {
  Project().FenuInput.NumberEntries = 3;
  Project().FenuInput.DepthCover = 400;
  PillarModels& m = Models();
  m.fenu.FenuDesignLoad(1) = 1.0e6;  // lb/ft, computed by the multiple-seam run
  m.fenu.FenuDesignLoad(2) = 777;    // left from an earlier single-seam run
  {
    MetricRoundTrip trip(RoundTripAnalysis::Longwall);
    EXPECT_DOUBLE_EQ(Project().FenuInput.DepthCover, 400 * FtPerM);
    trip.ConvertBack();
  }
  EXPECT_NEAR(m.fenu.FenuDesignLoad(1), 14593.9, 0.05) << "kN/m, not kN per ft";
  // Scaling stage 2 as well would turn 777 into about 11.34 and spoil a result this run did not
  // compute.
  EXPECT_EQ(m.fenu.FenuDesignLoad(2), 777);
  EXPECT_EQ(Project().FenuInput.DepthCover, 400);
}

}  // namespace
}  // namespace tesk
