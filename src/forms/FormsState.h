#pragma once
// Process-wide values the parameter forms hand to other windows.
#include <cstdint>
#include <string>

namespace tesk {

struct FormsState {
  // Multiple-seam configuration picture last shown on an input form (0..3 longwall, 4..7
  // development); the large view shows it.
  int16_t YorbPictureIndex = 0;
  // -1 while the CSV batch run drives the development form: its closing then asks nothing,
  // stores nothing and logs nothing.
  int16_t BatchMode = 0;
  // Full path of the last input file chosen by either batch tool (CSV run, workbook import).
  std::string BatchFileName;
  void reset() { *this = FormsState{}; }
};

FormsState& Forms();

}  // namespace tesk
