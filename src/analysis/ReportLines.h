#pragma once
// Line forms shared by the analysis report pages: pages are CR LF text, labels dotted to a
// fixed column, numbers through the one pattern formatter.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/NumberText.h"
#include "services/TextFormat.h"

namespace tesk {

inline constexpr std::string_view CRLF = "\r\n";

// The page of OutBuf a writer replaces; an index outside 0..6 raises the subscript error
// (the subscript error the run driver reports).
std::string& ReportPage(int16_t page);

// Stability-factor pages: label dotted to 45, value right-aligned in 6, CR LF.
std::string ResultLine(std::string_view label, std::string_view value);

// Data pages: label dotted to 50, the value text and its unit text directly after, CR LF.
std::string DottedLine(std::string_view label, double value, std::string_view pattern,
                       std::string_view unit = {});

// A unit label without its blanks: " (ft)" -> "(ft)"; and " (ft)" -> " ft" for running text.
std::string TrimText(std::string_view text);
std::string UnitWord(std::string_view label);
std::string UpperText(std::string_view text);

// The project's units (0 English, 1 metric) and its length label, " (ft)" or " (m)".
int16_t ReportUnitSystem();
std::string LengthLabel();

}  // namespace tesk
