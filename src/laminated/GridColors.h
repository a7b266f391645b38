#pragma once
// The colours of the element-grid window's cells by code character, process-wide and in memory
// only: every start of the program begins with the defaults.
//
// Colour values are red + 256 x green + 65536 x blue.

#include <cstdint>

#include "project/Records.h"

namespace tesk {

struct GridColor {
  uint32_t Back = 0;  // cell background
  uint32_t Fore = 0;  // text
  bool operator==(const GridColor&) const = default;
};

// Entries 1..26 "A".."Z", 27 "0", 28 "1"; 29 and 30 belong to no code (the colour dialog's last
// two cells). All zero (black on black) until SetGridColorDefaults runs.
using GridColorTableType = IndexedArray<GridColor, 1, 30>;
inline constexpr int kGridColorEntries = 30;
GridColorTableType& GridColorTable();

constexpr uint32_t RGBColor(int r, int g, int b) {
  return static_cast<uint32_t>(r) + 256u * static_cast<uint32_t>(g) +
         65536u * static_cast<uint32_t>(b);
}
inline constexpr uint32_t kWhite = RGBColor(255, 255, 255);
inline constexpr uint32_t kBlack = 0;

// Entries 1..28 := the default backgrounds on black text; 29 and 30 are left alone.
void SetGridColorDefaults();
// Entries 1..28 := white background, black text; 29 and 30 are left alone.
void SetGridColorsBlackAndWhite();

// The code character of entry 1..28 ("A".."Z", "0", "1"); '\0' for 29, 30 and anything else.
char GridColorCode(int entry);

// Colours of a cell whose text begins with `code`: '\0' for an empty cell and a blank give white
// on black (a blank also logs "Blank cell detected in Grid"), "A".."Z", "0", "1" their entry.
// Other characters, which the grid never holds, are shown white on black as well.
GridColor GetCodeColors(char code);

}  // namespace tesk
