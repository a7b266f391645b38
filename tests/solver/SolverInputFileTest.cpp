/*
 * Checks how the solver's input values become a four-line text and how that text reaches the disk.
 * Example supplies one fixed set of values; the tests compare its text byte for byte, swap in
 * random floats and scan them back, or write the text to a new folder and then aim at targets that
 * must fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "laminated/SolverInputFile.h"

namespace tesk {
namespace {

SolverInputFile Example() {
  SolverInputFile input;
  input.extractionRatio1 = 0.25f;
  input.extractionRatio2 = 0;
  input.elementWidth = 2;
  input.elementCount = 10;
  input.depth1 = 600;
  input.depth2 = 650.5f;
  // A float holds 6.1 only approximately, yet the expected text shows 6.1 and not a longer
  // expansion such as 6.0999999.
  input.thickness1 = 6.1f;
  input.thickness2 = 7;
  input.criticalElement = 8;
  input.criticalSeam = 1;
  input.seam1Codes = "AAAA11AAAA";
  input.seam2Codes = "JJJ1SS1JJJ";
  return input;
}

TEST(SolverInputFile, FourLinesWithPlainNumbersAndCrLf) {
  EXPECT_EQ(Example().Text(),
            "1,0.25,0,2,10,600,650.5,6.1,7,8,1\r\n"
            "AAAA11AAAA\r\n"
            "JJJ1SS1JJJ\r\n"
            "\r\n");
}

TEST(SolverInputFile, FloatsReadBackToTheSameValueWithTheSolversScan) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> value(0.0f, 5000.0f);
  for (int k = 0; k < 2000; ++k) {
    SolverInputFile input = Example();
    // The scalings give ratios up to 1, depths up to 5,000,000 and thicknesses up to 5, so the
    // round trip covers several magnitudes.
    input.extractionRatio1 = value(random) / 5000.0f;
    input.elementWidth = value(random);
    input.depth2 = value(random) * 1000.0f;
    input.thickness1 = value(random) / 1000.0f;
    int unit = 0, n = 0, element = 0, seam = 0;
    double er1, er2, width, depth1, depth2, t1, t2;
    ASSERT_EQ(
        std::sscanf(input.Text().c_str(), "%i, %lf, %lf, %lf, %i, %lf, %lf, %lf, %lf, %i, %i",
                    &unit, &er1, &er2, &width, &n, &depth1, &depth2, &t1, &t2, &element, &seam),
        11);
    // Narrowing the scanned double must give the very same float, so the text has to carry enough
    // digits to single it out.
    ASSERT_EQ(static_cast<float>(er1), input.extractionRatio1);
    ASSERT_EQ(static_cast<float>(width), input.elementWidth);
    ASSERT_EQ(static_cast<float>(depth2), input.depth2);
    ASSERT_EQ(static_cast<float>(t1), input.thickness1);
  }
}

TEST(SolverInputFile, WriteCreatesTheFileAndRefusesWhatItCannotWrite) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tesk-in2-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "case.in2").string();
  std::ofstream(path) << "an older and longer file that must not show through";
  ASSERT_TRUE(Example().Write(path));
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Example().Text());
  EXPECT_FALSE(Example().Write((dir / "no-such-folder" / "case.in2").string()));
  // The link points to nothing yet; following it would create target, which the last check would
  // then find.
  std::filesystem::create_symlink(dir / "target", dir / "link.in2");
  EXPECT_FALSE(Example().Write((dir / "link.in2").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "target"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tesk
