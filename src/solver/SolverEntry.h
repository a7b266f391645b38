#pragma once

namespace tesk::solver {

// One whole solver call (what the exported YorbRuv does): runs the model for the input file at
// path under the C locale and returns its code. Never throws; allocation failures give code 3.
int CallYorbRuv(const char* path) noexcept;

}  // namespace tesk::solver
