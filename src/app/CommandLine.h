#pragma once
#include <string>
#include <vector>

namespace tesk {

// The project named on the command line: the positional arguments joined with one blank
// and every double quote removed, so a quoted path and a path split by the shell both work.
std::string JoinCommandLine(const std::vector<std::string>& args);

} // namespace tesk
