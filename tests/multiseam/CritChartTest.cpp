// The marker's place on the critical-interburden bar: every rule of the scale, its ends, and the
// scale without extent.
#include <gtest/gtest.h>

#include "multiseam/CritChart.h"

namespace tesk {
namespace {

struct MarkerCase {
  const char* name;
  float v, c0, c1;
  float x;  // expected centre, pixels from the surface's left edge (L = 50)
};

// c0 = 100, c1 = 60 give the scale 140 (x 50) .. 100 (200) .. 60 (350) .. 20 (500).
const MarkerCase kCases[] = {
    {"above the left end", 200, 100, 60, 50},
    {"at the left end", 140, 100, 60, 50},
    {"inside green", 120, 100, 60, 125},
    {"on green/yellow", 100, 100, 60, 200},
    {"inside yellow", 80, 100, 60, 275},
    {"on yellow/red", 60, 100, 60, 350},
    {"inside red", 40, 100, 60, 425},
    {"at the right end", 20, 100, 60, 500},
    {"below the right end", -5, 100, 60, 500},
    {"equal critical values, above", 70, 50, 50, 50},
    {"equal critical values, equal", 50, 50, 50, 200},
    {"equal critical values, below", 30, 50, 50, 500},
    {"all zero", 0, 0, 0, 200},
};

class MarkerOffset : public testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerOffset, SitsWhereTheScalePutsIt) {
  const MarkerCase& c = GetParam();
  const float p = CritMarkerOffset(c.v, c.c0, c.c1);
  EXPECT_NEAR(kCritBarLeft + p, c.x, 1e-3f);
  EXPECT_GE(p, 0.0f);
  EXPECT_LE(p, 3.0f * kCritZoneWidth);
}

INSTANTIATE_TEST_SUITE_P(CritChart, MarkerOffset, testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

}  // namespace
}  // namespace tesk
