#pragma once
// Records of a CSV batch file for the batch-run tests: a single-seam development case with fields
// changed by number (1-based, as the file counts them).
#include <map>
#include <string>

namespace tesk::test {

// A single-seam development case without retreat: 4 entries on 70 ft centres under 800 ft.
inline std::string BatchRecordLine(std::map<int, std::string> fields = {}) {
  std::map<int, std::string> base = {
      {1, "7"},   {2, "Main"}, {3, "Panel 1"},
      {4, "7"},   {5, "800"},  {6, "20"},
      {7, "80"},  {8, "90"},   {9, "4"},
      {10, "70"}, {11, "70"},  {12, "70"},
      {19, "1"},  {27, "21"},  {28, "21"},
      {29, "21"}, {30, "900"}, {31, "162"},
      {32, "60"}, {36, "45"},  {37, "Development"},
      {38, "0"},  {39, "0"},   {40, "500"},
      {44, "6"},
  };
  for (auto& [k, v] : fields) base[k] = v;
  std::string line;
  for (int k = 1; k <= 44; ++k)
    line += (k > 1 ? "," : "") + (base.count(k) ? base[k] : std::string("0"));
  return line;
}

// Retreat between two side gobs (loading condition 4 in the file).
inline std::string BatchRetreatLine(std::map<int, std::string> fields = {}) {
  std::map<int, std::string> r = {{19, "4"},   {20, "600"}, {21, "800"}, {22, "800"},
                                  {23, "100"}, {24, "100"}, {38, "1"}};
  for (auto& [k, v] : fields) r[k] = v;
  return BatchRecordLine(r);
}

inline const std::string kBatchHeaderLine = "ID,Mine,Title,more columns\r\n";

}  // namespace tesk::test
