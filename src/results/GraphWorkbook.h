#pragma once
// The spreadsheet export of a graph: a real .xlsx workbook, two columns a curve ("X-coord" over
// the x values, the curve's legend over its y values, point 1 in row 2), at most four curves
// (columns A to H). Written whole or not at all.

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace tesk {

struct ExportCurve {
  std::string legend;  // written with leading and trailing blanks removed
  // The graph's 32-bit values, each written as the shortest decimal that reads back as it.
  std::vector<float> x, y;
};

// Writes the workbook to a temporary file beside `target`, then renames it over `target`. Any
// failure (folder missing or not writable, disk full) raises AppError naming the target and
// leaves no file behind.
void WriteGraphWorkbook(const std::filesystem::path& target,
                        const std::vector<ExportCurve>& curves);

// "Graph-<kind>-<yyyymmdd-hhmmss>.xlsx" for the local time `when`.
std::string GraphWorkbookName(int kind, std::time_t when);

}  // namespace tesk
