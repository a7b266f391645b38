#pragma once
// Case-history paragraphs and database-default notes of the stability-factor pages. The
// development page uses flags 1 to 14, the longwall page the notes 8, 9, 10, 12, 13 and 14.
#include <array>
#include <cstdint>
#include <string>

namespace tesk {

// Title of the coal-strength document of the Help menu's resource list, named in note 10.
inline constexpr const char* CoalStrengthDocumentTitle = "Coal Strength for Pillar Design";

// Inputs of the database-default notes (flags 8, 9, 10, 12, 13, 14).
struct DefaultNoteInputs {
  int16_t UnitSystem = 0;
  int16_t AutoAMZ = 1;
  double UnitWeight = 162;
  double CoalStrength = 900;
  bool AbutmentAngleNotDefault = false;  // flag 12, decided by the caller's own gob rule
  int16_t AutoArch = 1;
  float ArchFactor = 1.0f;
  int16_t CMRRRegion = 0;
};

using ReportFlags = std::array<bool, 15>;  // index 1..14

void SetDefaultNoteFlags(const DefaultNoteInputs& in, ReportFlags& flags);

// Paragraph text of a flag other than 2, in the English (0) or metric (1) form.
std::string ReportParagraph(int flag, int16_t unitSystem);

// Paragraph 2: the suggested SF at the depth, from the depth in feet and the project's own depth.
std::string SuggestedSFParagraph(float depthFt, double depth, int16_t unitSystem);

// The paragraph wrapped at 70 and followed by a blank line.
std::string WrappedParagraph(const std::string& text);

}  // namespace tesk
