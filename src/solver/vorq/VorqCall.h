#pragma once
// One whole call of the laminated library: reads the ".VORQ" line at the given path, runs the
// model and writes "<title>_VORQ.CSV" beside the input (temporary file, then rename). Any failure
// writes its reason as one line of "<title>_VORQ.log" there and gives 0; success gives 1 and
// removes an old log. The caller sets the C locale.

#include <string>

#include "solver/vorq/VorqModel.h"

namespace tesk::vorq {

// The text of the result file: a header line, then the 44 numbers in five lines, CR LF.
std::string ResultFileText(const VorqResults& results);

int RunVorqFile(const char* path);

}  // namespace tesk::vorq
