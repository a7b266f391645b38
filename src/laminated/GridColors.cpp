/*
 * Keeps one process-wide colour table for the grid cells and translates between its entry numbers
 * and the code characters. SetGridColorDefaults has to run before the first lookup, as the table
 * starts out all zero.
 */
#include "laminated/GridColors.h"

#include <array>

#include "services/Messages.h"

namespace tesk {

GridColorTableType& GridColorTable() {
  static GridColorTableType table{};
  return table;
}

void SetGridColorDefaults() {
  // Entries 1..11 repeat as 12..22; then red, yellow, green, blue; "0" and "1" white.
  static constexpr std::array<uint32_t, 11> kCycle = {
      RGBColor(255, 0, 0),    RGBColor(252, 118, 54), RGBColor(250, 206, 78),
      RGBColor(242, 252, 54), RGBColor(153, 253, 41), RGBColor(67, 251, 186),
      RGBColor(67, 205, 251), RGBColor(84, 54, 252),  RGBColor(178, 41, 253),
      RGBColor(253, 41, 253), RGBColor(249, 91, 132)};
  GridColorTableType& t = GridColorTable();
  // Entry 12 gives index 11 % 11 = 0 and so repeats the first colour; entry 22 gives index 10, the
  // last.
  for (int i = 1; i <= 22; ++i) t(i) = {kCycle[(i - 1) % 11], kBlack};
  t(23) = {RGBColor(255, 0, 0), kBlack};
  t(24) = {RGBColor(255, 255, 0), kBlack};
  t(25) = {RGBColor(0, 255, 0), kBlack};
  t(26) = {RGBColor(0, 0, 255), kBlack};
  t(27) = {kWhite, kBlack};
  t(28) = {kWhite, kBlack};
}

void SetGridColorsBlackAndWhite() {
  for (int i = 1; i <= 28; ++i) GridColorTable()(i) = {kWhite, kBlack};
}

char GridColorCode(int entry) {
  if (entry >= 1 && entry <= 26) return static_cast<char>('A' + entry - 1);
  if (entry == 27) return '0';
  if (entry == 28) return '1';
  return '\0';
}

GridColor GetCodeColors(char code) {
  // "S" is entry 19, by default the cycle's index 7.
  if (code >= 'A' && code <= 'Z') return GridColorTable()(code - 'A' + 1);
  if (code == '0') return GridColorTable()(27);
  if (code == '1') return GridColorTable()(28);
  if (code == ' ') AddHistory("Blank cell detected in Grid");
  // A fixed pair, so edits to the table do not reach blank or unknown cells.
  return {kWhite, kBlack};
}

}  // namespace tesk
