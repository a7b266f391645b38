#pragma once

#include <string>

namespace tesk::solver {

// Appends value as printf's "%<width>.<precision>g" in the C locale would write it, without
// going through printf (the results file holds tens of thousands of such fields).
void AppendGeneral(std::string& out, double value, int width, int precision);

}  // namespace tesk::solver
