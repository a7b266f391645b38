/*
 * Formats the lines and labels of the report pages, and reads the page buffers and the unit system
 * from the current project. The line builders pad the label with dots, append the value and end
 * with CR LF, so page writers can join their results directly.
 */
#include "analysis/ReportLines.h"

#include <algorithm>
#include <cctype>

#include "project/ProjectState.h"
#include "services/NumberText.h"
#include "services/TextFormat.h"
#include "services/UnitLabels.h"

namespace tesk {

std::string& ReportPage(int16_t page) { return Project().OutBuf(page); }

int16_t ReportUnitSystem() { return Units().UnitSystem; }

std::string ResultLine(std::string_view label, std::string_view value) {
  return AlignLeftDots(std::string(label), 45) + AlignRightVar(std::string(value), 6) +
         std::string(CRLF);
}

std::string DottedLine(std::string_view label, double value, std::string_view pattern,
                       std::string_view unit) {
  return AlignLeftDots(std::string(label), 50) + Format(value, pattern) + std::string(unit) +
         std::string(CRLF);
}

std::string TrimText(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Empty or all-blank text has no first character to cut from, so the result is empty.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string UnitWord(std::string_view label) {
  std::string out;
  for (char c : label)
    if (c != '(' && c != ')') out += c;
  return out;
}

std::string UpperText(std::string_view text) {
  std::string out(text);
  // Taking unsigned char keeps toupper defined for characters above 127, which can be negative as
  // plain char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

std::string LengthLabel() { return UnitLabels(ReportUnitSystem(), 0); }

}  // namespace tesk
