// The empirical multiple-seam model: the regressions and their choice, the classes, the suggested
// development stability factor and the warnings. Expected values are the model's own worked
// examples (two decimals) and its stated edge cases.
#include <gtest/gtest.h>

#include <cmath>

#include "multiseam/YorbModel.h"
#include "services/AppError.h"

namespace tesk {
namespace {

// A stage stress of `ksi` through Fpa 1.
YorbModelInput Case(float ksi, int16_t v, int16_t l, float cmrr, float ib) {
  // Both stages get the same stress and the arch factor is 1, so the stress reaches the
  // regressions unscaled: 1.5 ksi is stored as 1500 psi. A test that needs the stages to differ
  // overwrites TotalRetreatStress afterwards.
  YorbModelInput in;
  in.ArchFactor = 1;
  in.TotalDevStress = ksi * 1000;
  in.TotalRetreatStress = ksi * 1000;
  in.Vertical = v;
  in.PrevMining = l;
  in.CMRR = cmrr;
  in.InterburdenFt = ib;
  in.DepthFt = 800;
  return in;
}

// In each result pair, index 0 is the value without support and index 1 the value with it. The
// form is chosen separately for the two, so one stage may mix a linear and an exponential value.
TEST(YorbModel, WorkedExamples) {
  struct Example {
    float ksi;
    int16_t v, l;
    float cmrr, ib;
    float crit0, allow0, crit1, allow1;
    bool green, yellow, red;
  };
  // The linear values follow from the terms in the support test below plus 83 ft per ksi. Row 1:
  // 83 x 1.5 + 340 - 105 ln(50 - 20) = 107.37, and support takes off 54, leaving 53.37. Row 2: 83
  // + 340 - 63 - 105 ln(40 - 20) = 45.45, which is under 60, so the larger exponential value 51.40
  // wins.
  const Example examples[] = {
      // linear without support (107.37 >= 60), linear with (IBexp 48.88 not larger than 53.37)
      {1.5f, 0, 0, 50, 100, 107.37f, 686.89f, 53.37f, 3176.89f, false, true, false},
      // exponential both: 51.40 > 45.45 and 27.10 > -8.55
      {1.0f, 1, 0, 40, 60, 51.40f, 957.83f, 27.10f, 3787.83f, true, false, false},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.ksi);
    const YorbModelInput in = Case(e.ksi, e.v, e.l, e.cmrr, e.ib);
    YorbResultsRec r;
    ComputeYorbResults(in, r);
    // The table holds two decimals, which may be 0.005 off; the tolerance adds a little for float
    // arithmetic.
    EXPECT_NEAR(r.CritInterburdenDev[0], e.crit0, 0.006);
    EXPECT_NEAR(r.AllowStressDev[0], e.allow0, 0.006);
    EXPECT_NEAR(r.CritInterburdenDev[1], e.crit1, 0.006);
    EXPECT_NEAR(r.AllowStressDev[1], e.allow1, 0.006);
    // The second stage runs the same regressions on its own stress.
    EXPECT_EQ(r.CritInterburdenRet, r.CritInterburdenDev);
    EXPECT_EQ(r.AllowStressRet, r.AllowStressDev);
    // The class compares the actual interburden with the pair: 100 ft lies between 53.37 and
    // 107.37, hence YELLOW, while 60 ft is above 51.40, hence GREEN.
    const StageClasses c = ClassifyStage(e.ib, r.CritInterburdenDev);
    EXPECT_EQ(c.Green, e.green);
    EXPECT_EQ(c.Yellow, e.yellow);
    EXPECT_EQ(c.Red, e.red);
  }
}

TEST(YorbModel, NegativeAllowableStressIsStoredAsComputed) {
  YorbResultsRec r;
  // This is the first worked example with the seams 60 ft closer. The allowable stress falls from
  // 686.89 to below zero and must not be clamped, so readers of the record have to expect negative
  // values.
  ComputeYorbResults(Case(1.5f, 0, 0, 50, 40), r);
  EXPECT_NEAR(r.AllowStressDev[0], -1041.11f, 0.006);
}

// The exponential form is taken only when the linear value is below 60 and the exponential one is
// strictly larger. Both conditions have a row that sits exactly on the limit.
TEST(YorbModel, ChoiceRule) {
  struct Choice {
    float lin, exp;
    bool exponential;
  };
  const Choice choices[] = {
      {60.0f, 70.0f, false},                         // exactly 60 stays linear
      {59.9f, 70.0f, true},  {50.0f, 50.0f, false},  // a tie takes the linear pair
      {50.0f, 49.0f, false}, {-8.55f, 27.1f, true},
  };
  for (const Choice& c : choices) {
    // The stresses 1 and 2 tag the linear and the exponential form, so the returned stress reveals
    // which form it came from.
    const CriticalPair p = ChooseCriticalPair(c.lin, c.exp, 1.0f, 2.0f);
    EXPECT_EQ(p.Exponential, c.exponential) << c.lin << " " << c.exp;
    EXPECT_EQ(p.Interburden, c.exponential ? c.exp : c.lin);
    EXPECT_EQ(p.AllowStress, c.exponential ? 2.0f : 1.0f);  // always from the same form
  }
}

TEST(YorbModel, SupportShiftsTheLinearFormBy54AndTheExponentialByItsFactor) {
  const float lnC = static_cast<float>(std::log(22.0 - 20));
  // With S = 0, V = 1, L = 1 and CMRR 22 the linear value is about 255.2 without support and 201.2
  // with it. Both stay above 60, so the exponential form cannot be chosen and the difference is
  // exactly the linear support term.
  const float zeroStress = EvaluateCritical(0, 1, 1, 0, lnC, 4, 50).Interburden;
  // A zero stage stress leaves 340 - 63 V - 54 k + 51 L - 105 lnC (linear, far above 60 here).
  EXPECT_NEAR(zeroStress, 340 - 63 + 51 - 105 * std::log(2.0), 1e-3);
  EXPECT_NEAR(EvaluateCritical(0, 1, 1, 1, lnC, 4, 50).Interburden, zeroStress - 54, 1e-3);
  // Both exponential (S = 1, V = 1, CMRR 40): with support exp(-0.64) times without.
  const float lnC40 = static_cast<float>(std::log(20.0));
  // Here the linear values are 45.45 and -8.55, both below 60 and below their exponential
  // counterparts. The two calls differ only in the support argument, so the ratio of the results
  // isolates the factor exp(-0.64) = 0.527, as in 51.40 to 27.10.
  const CriticalPair without = EvaluateCritical(1, 1, 0, 0, lnC40, 4, 60);
  const CriticalPair with = EvaluateCritical(1, 1, 0, 1, lnC40, 4, 60);
  // Without this check a switch to the linear form would show up below only as a puzzling numeric
  // mismatch.
  ASSERT_TRUE(without.Exponential && with.Exponential);
  EXPECT_NEAR(with.Interburden, without.Interburden * std::exp(-0.64), 1e-3);
}

TEST(YorbModel, ClassBoundaries) {
  struct Boundary {
    float ib;
    std::array<float, 2> critical;
    bool green, yellow, red;
  };
  // The limits 100.5 and 50.25 are exact in binary floating point, so the first two rows test true
  // equality. In the last row 40 is above c0 = 30 and also not above c1 = 50, so two classes hold
  // at once; callers cannot treat the three flags as exclusive.
  const Boundary cases[] = {
      {100.5f, {100.5f, 50.25f}, false, true, false},  // equal to c0 is YELLOW
      {50.25f, {100.5f, 50.25f}, false, false, true},  // equal to c1 is RED
      {100.75f, {100.5f, 50.25f}, true, false, false},
      {50.5f, {100.5f, 50.25f}, false, true, false},
      {40.0f, {30.0f, 50.0f}, true, false, true},  // c1 above c0: GREEN and RED, no YELLOW
  };
  for (const Boundary& b : cases) {
    const StageClasses c = ClassifyStage(b.ib, b.critical);
    EXPECT_EQ(c.Green, b.green) << b.ib;
    EXPECT_EQ(c.Yellow, b.yellow) << b.ib;
    EXPECT_EQ(c.Red, b.red) << b.ib;
  }
}

TEST(YorbModel, SuggestedDevelopmentSF) {
  struct Suggested {
    double depth, width, barrier, value;
  };
  // Between 650 and 1000 ft the value falls linearly from 1.5 to 1.3, so 825 ft gives 1.5 - 0.2 x
  // 175 / 350 = 1.4. Deeper than that it stays at 1.3: uncapped, 1000.656 ft would give 1.2996 and
  // miss the 1e-12 tolerance. The reduction applies only if the width and barrier conditions both
  // hold.
  const Suggested cases[] = {
      {1000, 350, 10000, 1.3},      // 1.5 - 0.2 x 350 / 350
      {1000.656, 350, 10000, 1.3},  // 305 m, just over 1000 ft
      {825, 350, 10000, 1.4},      {650, 350, 10000, 1.5},
      {1200, 425, 10000, 1.5},  // W must be below 425
      {1200, 350, 2.0, 1.5},    // B must exceed 2
      {1200, 350, 2.01, 1.3},
  };
  for (const Suggested& s : cases)
    EXPECT_NEAR(SuggestedDevelopmentSF(s.depth, s.width, s.barrier), s.value, 1e-12) << s.depth;
}

// A development case in the middle of the database: no warning but the barrier note.
YorbModelInput Development(int16_t loading, int16_t retreat) {
  // The depth set below, 600 ft, is under the 650 ft where the reduction starts, so the suggested
  // factor is 1.5 and both factors of 1.6 exceed it. The warning tests change one input at a time
  // from this state.
  YorbModelInput in = Case(1.5f, 0, 0, 50, 100);
  in.LoadingCondition = loading;
  in.PillarRecovery = retreat;
  in.SystemWidthFt = 240;
  in.DepthFt = 600;
  in.OtherThicknessFt = 4;
  in.SF = {1.6, 1.6};
  return in;
}

// Loading conditions 0 and 1 have no side barrier to judge and get 10000, which passes the "B must
// exceed 2" rule. Condition 2 looks at the first side only, and condition 3 takes the smaller of
// the two sides.
TEST(YorbModel, BarrierMinimumByLoadingCondition) {
  struct Barrier {
    int16_t loading;
    double activeGob;
    double expected;
  };
  // [stage][side]: development 3.0 / 2.5, retreat 1.8 / 1.2
  const Barrier cases[] = {
      {0, 100, 10000}, {1, 100, 10000}, {2, 0, 3.0}, {2, 100, 1.8}, {3, 0, 2.5}, {3, 100, 1.2},
  };
  for (const Barrier& b : cases) {
    YorbModelInput in = Development(b.loading, 1);
    // The active gob extent picks the stage: zero reads the development row, a positive extent the
    // retreat row. Condition 3 thus gives min(3.0, 2.5) = 2.5 or min(1.8, 1.2) = 1.2.
    in.ActiveGobExtent = b.activeGob;
    in.BarrierSF = {{{3.0, 2.5}, {1.8, 1.2}}};
    YorbResultsRec r;
    ComputeYorbResults(in, r);
    EXPECT_EQ(AssessYorb(in, r).MinBarrierSF, b.expected) << b.loading << " " << b.activeGob;
  }
}

TEST(YorbModel, SuggestedValueComparisonsAndAdvice) {
  struct Compare {
    int16_t loading;
    double dev, ret;
    bool devExceeds, devLess, retExceeds, retLess, inadequate, narrow;
  };
  // Depth 600 ft: suggested 1.5.
  const Compare cases[] = {
      {0, 1.5, 1.0, false, false, false, false, false,
       false},  // equal: neither line; retreat ignored
      {0, 1.6, 1.0, true, false, false, false, false, false},
      {1, 1.6, 1.4, true, false, false, true, true, true},  // narrow panel: 1.3 < SFr < 1.5
      {1, 1.6, 1.3, true, false, false, true, true, false},
      {1, 1.4, 1.7, false, true, true, false, true, false},
  };
  // The retreat factor counts from loading condition 1 on, even though the recovery flag is 0 in
  // all these rows. One stage falling short is enough for Inadequate. The narrow alternative needs
  // a retreat factor strictly above 1.3, so 1.4 qualifies and 1.3 does not.
  for (const Compare& c : cases) {
    YorbModelInput in = Development(c.loading, 0);
    in.SF = {c.dev, c.ret};
    YorbResultsRec r;
    ComputeYorbResults(in, r);
    const YorbAssessment a = AssessYorb(in, r);
    SCOPED_TRACE(testing::Message() << c.loading << " " << c.dev << " " << c.ret);
    EXPECT_EQ(a.SuggestedSF, 1.5);
    EXPECT_EQ(a.DevExceeds, c.devExceeds);
    EXPECT_EQ(a.DevLessThan, c.devLess);
    EXPECT_EQ(a.RetExceeds, c.retExceeds);
    EXPECT_EQ(a.RetLessThan, c.retLess);
    EXPECT_EQ(a.Inadequate, c.inadequate);
    EXPECT_EQ(a.NarrowAlternative, c.narrow);
  }
}

TEST(YorbModel, SecondStageLinesByLoadingConditionAndRetreatFlag) {
  struct Lines {
    int16_t loading, retreat;
    bool green, yellowRed;
  };
  // The two flags are independent: the GREEN line follows the recovery flag and the YELLOW/RED
  // line follows a loading condition above 0. They tell which lines may appear, not which class
  // was found.
  const Lines cases[] = {
      {0, 0, false, false}, {1, 0, false, true}, {0, 1, true, false}, {3, 1, true, true}};
  for (const Lines& l : cases) {
    YorbModelInput in = Development(l.loading, l.retreat);
    in.InterburdenFt = 200;  // GREEN in both stages
    YorbResultsRec r;
    ComputeYorbResults(in, r);
    const YorbAssessment a = AssessYorb(in, r);
    EXPECT_EQ(a.SecondGreenShown, l.green) << l.loading << l.retreat;
    EXPECT_EQ(a.SecondYellowRedShown, l.yellowRed) << l.loading << l.retreat;
  }
  // These inputs show both second-stage lines in a development run. Switching only the analysis
  // type must suppress them and the barrier note.
  YorbModelInput lw = Development(3, 1);
  lw.Analysis = YorbAnalysis::Longwall;
  YorbResultsRec r;
  ComputeYorbResults(lw, r);
  const YorbAssessment a = AssessYorb(lw, r);
  EXPECT_FALSE(a.SecondGreenShown || a.SecondYellowRedShown);
  EXPECT_FALSE(a.Warning[16]);
}

TEST(YorbModel, WarningThresholds) {
  struct Warn {
    const char* what;
    bool metric;
    void (*set)(YorbModelInput&);
    int warning;  // 0: none
  };
  // Rows just on and just past a limit pin both its value and its strictness. English and metric
  // runs have their own limits and warning numbers: 1501 ft raises 3 in an English run, while 400
  // m, about 1312 ft, stays silent and 500 m raises 4 in a metric one.
  const Warn cases[] = {
      {"depth 1501 ft", false, [](YorbModelInput& i) { i.DepthFt = 1501; }, 3},
      {"depth 1500 ft", false, [](YorbModelInput& i) { i.DepthFt = 1500; }, 0},
      {"depth 500 m", true, [](YorbModelInput& i) { i.DepthFt = 500 * 3.280839895013123; }, 4},
      {"depth 400 m", true, [](YorbModelInput& i) { i.DepthFt = 400 * 3.280839895013123; }, 0},
      {"remnant over 5 sqrt(H)", false,
       [](YorbModelInput& i) {
         // At 600 ft of cover the limit is 5 x sqrt(600) = 122.47 ft, so this is the smallest step
         // past it worth testing.
         i.PrevMining = 1;
         i.RemnantWidthFt = 5 * std::sqrt(i.DepthFt) + 0.01;
       },
       1},
      {"remnant over 5 sqrt(H), metric", true,
       [](YorbModelInput& i) {
         i.PrevMining = 1;
         i.RemnantWidthFt = 5 * std::sqrt(i.DepthFt) + 0.01;
       },
       2},
      {"remnant at 5 sqrt(H)", false,
       [](YorbModelInput& i) {
         i.PrevMining = 1;
         i.RemnantWidthFt = 5 * std::sqrt(i.DepthFt);
       },
       0},
      {"stress 3501 psi", false, [](YorbModelInput& i) { i.TotalRetreatStress = 3501; }, 5},
      {"stress 3625.95 psi metric", true,
       [](YorbModelInput& i) { i.TotalRetreatStress = 3625.95f; }, 0},
      {"stress 3626 psi metric", true, [](YorbModelInput& i) { i.TotalRetreatStress = 3626; }, 6},
      {"overmining 49 ft", false, [](YorbModelInput& i) { i.InterburdenFt = 49; }, 7},
      {"overmining 14.9 m", true, [](YorbModelInput& i) { i.InterburdenFt = 14.9f * 3.2808399f; },
       8},
      {"overmining 15 m", true,
       [](YorbModelInput& i) { i.InterburdenFt = static_cast<float>(15 / 0.3048); }, 0},
      {"undermining 40 ft", false,
       [](YorbModelInput& i) {
         // 40 ft would be too close for overmining, where 49 ft already warns; undermining has a
         // lower limit.
         i.Vertical = 1;
         i.InterburdenFt = 40;
       },
       0},
      {"undermining 60 ft", false,
       [](YorbModelInput& i) {
         // This distance is greater than the 40 ft that passes above, so it is the 7 ft entry
         // height that brings in warning 13.
         i.Vertical = 1;
         i.InterburdenFt = 60;
         i.EntryHeightFt = 7;
       },
       13},
      {"CMRR 39", false, [](YorbModelInput& i) { i.CMRR = 39; }, 14},
      {"CMRR 40", false, [](YorbModelInput& i) { i.CMRR = 40; }, 0},
      {"CMRR 76", false, [](YorbModelInput& i) { i.CMRR = 76; }, 15},
  };
  for (const Warn& c : cases) {
    YorbModelInput in = Development(0, 0);
    in.Metric = c.metric;
    c.set(in);
    YorbResultsRec r;
    ComputeYorbResults(in, r);
    const YorbAssessment a = AssessYorb(in, r);
    // Checking all fifteen shows that a change raises its own warning and no other; a row with 0
    // expects none. Number 16, the barrier note, is tested apart because every development case
    // carries it.
    for (int w = 1; w <= 15; ++w)
      EXPECT_EQ(a.Warning[w], w == c.warning) << c.what << ": warning " << w;
    EXPECT_TRUE(a.Warning[16]);
  }
  // Under 30 ft undermining: the database warning, the ultra-close one and the fracture zone.
  YorbModelInput in = Development(0, 0);
  in.Vertical = 1;
  in.InterburdenFt = 25;
  in.EntryHeightFt = 7;
  YorbResultsRec r;
  ComputeYorbResults(in, r);
  const YorbAssessment a = AssessYorb(in, r);
  EXPECT_TRUE(a.Warning[9] && a.Warning[11] && a.Warning[13]);
  EXPECT_FALSE(a.Warning[7] || a.Warning[10] || a.Warning[12]);
}

TEST(YorbModel, LogarithmOfANonPositiveNumberRaisesAndStoresNothing) {
  struct Bad {
    float cmrr, ib;
  };
  // The regressions take ln(CMRR - 20) and the logarithm of the interburden. Ratings of 20 and 15
  // give ln(0) and ln(-5); the last two entries do the same for the distance.
  for (const Bad b : {Bad{20, 100}, Bad{15, 100}, Bad{50, 0}, Bad{50, -5}}) {
    YorbResultsRec r;
    // Recognisable values instead of zeros prove that the record was left alone, not just cleared.
    r.CritInterburdenDev = {7, 8};
    try {
      ComputeYorbResults(Case(1.5f, 0, 0, b.cmrr, b.ib), r);
      ADD_FAILURE() << "expected an error for " << b.cmrr << " " << b.ib;
    } catch (const AppError& e) {
      // Callers get error number 5, with a description that names the input to correct.
      EXPECT_EQ(e.number(), 5);
      EXPECT_NE(e.description().find(b.cmrr <= 20 ? "CMRR" : "interburden"), std::string::npos);
    }
    EXPECT_EQ(r.CritInterburdenDev, (std::array<float, 2>{7, 8}));
  }
}

TEST(YorbModel, OverflowKeepsThePairsStoredBeforeIt) {
  YorbModelInput in = Case(1.5f, 0, 0, 50, 100);
  // Only the second stage overflows. Unlike a bad logarithm argument, which stops the run before
  // anything is stored, this happens after the development pairs are written, so a caller that
  // catches the error holds a half-filled record.
  in.TotalRetreatStress = 1e9f;  // exp of about 900000
  YorbResultsRec r;
  EXPECT_THROW(ComputeYorbResults(in, r), AppError);
  EXPECT_NEAR(r.CritInterburdenDev[0], 107.37f, 0.006);
  EXPECT_EQ(r.CritInterburdenRet[0], 0);
  for (float v : r.AllowStressDev) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace tesk
