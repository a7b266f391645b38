#pragma once
// The laminated library's input: the one line of 52 comma-separated numbers the program writes
// (".VORQ"), read strictly and converted to feet, psi and pcf.

#include <array>
#include <string>
#include <string_view>

namespace tesk::vorq {

inline constexpr int kFieldCount = 52;
inline constexpr int kMaxEntries = 10;

// One side gob (1 or 2) with its barrier.
struct VorqSide {
  double extent = 0;         // ft, across the section
  double barrierWidth = 0;   // ft
  double slabCut = 0;        // ft, taken from the barrier on the entries' side in retreat
  double abutmentAngle = 0;  // degrees
  bool rowLeft = false;      // a row of pillars left in the gob beside the barrier
  double rowWidth = 0;       // rib-to-rib width of that row, ft
};

struct VorqInput {
  int unitSystem = 0;      // of the line: 0 English, 1 metric (values here are always English)
  double entryHeight = 0;  // ft
  double depth = 0;        // ft
  double entryWidth = 0;   // ft
  double xcutSpacing = 0;  // ft
  double xcutAngle = 0;    // degrees
  int entries = 0;         // n, 2..10
  std::array<double, 9> centres{};  // entry i to i + 1 (index i - 1), ft
  int loadingCase = 1;              // 1 development, 2 active section, 3 + first side gob, 4 + both
  double activeExtent = 0;          // ft
  double activeAngle = 0;           // degrees
  VorqSide side[2];
  double coalStrength = 0;    // psi
  double unitWeight = 0;      // pcf
  double breadth = 0;         // ft
  bool firstRowLeft = false;  // pillars of row 1 left at the active gob
  bool lastRowLeft = false;   // pillars of row n - 1 left at the active gob
};

// Outcome of reading a line: ok, or the reason it was refused.
struct VorqParse {
  bool ok = false;
  std::string reason;
  VorqInput input;
};

// Reads the first line of `text` (CR LF, LF or CR ends it). Refused: a field count other than 52,
// a field that is not a plain decimal number, a non-finite value, n outside 2..10, a loading
// condition outside 1..4, a unit system other than 0/1, a negative width, a depth, height, entry
// width, crosscut spacing, coal strength, unit weight or breadth <= 0, pillars without width or
// length, an angle outside its range, a slab cut wider than its barrier.
VorqParse ParseVorqLine(std::string_view text);

// A text as the library's messages quote it: between double quotes, its first `maxBytes` bytes
// (cut on a character boundary, then "..."), each control character (C1 included) as \xNN and each
// bidirectional control (U+202A to U+202E, U+2066 to U+2069) as \uNNNN, so that a field or a file
// name can neither drive a terminal nor turn the text around it where the message is shown.
std::string QuotedText(std::string_view text, std::size_t maxBytes);

}  // namespace tesk::vorq
