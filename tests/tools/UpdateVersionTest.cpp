// The version file's first item and the rule by which a release counts as newer.
#include "tools/UpdateVersion.h"

#include <gtest/gtest.h>

namespace tesk {
namespace {

TEST(UpdateVersion, ReadsTheFirstItemWithTheLineEndsTrimmed) {
  const struct {
    std::string body;
    std::string version;
  } cases[] = {
      {"1005", "1005"},
      {"1005\r\n", "1005"},
      {"1005\n", "1005"},
      {"1005\r", "1005"},
      {"1005,1004,notes\r\n", "1005"},
      {"  1005\r\n1006\r\n", "1005"},
      {"\"1005\"\r\n", "1005"},
      {"\"1005\n\"", "1005"},  // a quoted line feed is dropped as a trailing line end
      {"\n", ""},
      {"", ""},
      {"\r\n1005", ""},  // an empty first item
      {"\"1005", ""},    // an unclosed quote gives nothing
  };
  for (const auto& c : cases) EXPECT_EQ(ReadServerVersion(c.body), c.version) << c.body;
}

TEST(UpdateVersion, OnlyDigitVersionsCountAndCompareAsNumbers) {
  const struct {
    const char* server;
    bool newer;
  } cases[] = {
      {"1005", true},    {"1004", false},     {"1003", false},
      {"999", false},  // "999" sorts above "1004" as text
      {"10040", true},   {"999999999", true}, {"1234567890", false},  // ten digits
      {"12", false},     {"", false},         {" 1005", false},
      {"+1005", false},  {"1e9", false},      {"<!DOCTYPE html>", false},
      {"1005.1", false}, {"-1005", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNewerVersion(c.server, "1004"), c.newer) << c.server;
}

TEST(UpdateVersion, RunningVersionHasTheFileLayout) {
  const std::string running = RunningVersionText();
  EXPECT_TRUE(IsValidServerVersion(running)) << running;
  EXPECT_FALSE(IsNewerVersion(running, running));
  EXPECT_EQ(ServerCurrentLine("1005", running), "Server/Current: 1005/" + running);
}

TEST(UpdateVersion, SetupNameCarriesOnlyValidatedDigits) {
  EXPECT_EQ(SetupFileName("TESK-RUV", "1005"), "TESK-RUV1005.run");
  for (const char* bad : {"", "12", "1005/../x", "../1005", "1005 ", "1005\r"})
    EXPECT_EQ(SetupFileName("TESK-RUV", bad), "") << bad;
  EXPECT_EQ(SetupFileName("", "1005"), "");
}

}  // namespace
}  // namespace tesk
