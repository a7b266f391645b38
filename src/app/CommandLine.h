#pragma once
#include <string>
#include <vector>

namespace tesk {

// The program's arguments after its name, as the system passed them: file names keep their
// bytes (a name need not be valid UTF-8), which is what std::filesystem takes on this platform.
std::vector<std::string> NativeArguments(int argc, char** argv);

// The project named on the command line: the positional arguments joined with one blank
// and every double quote removed, so a quoted path and a path split by the shell both work.
std::string JoinCommandLine(const std::vector<std::string>& args);

}  // namespace tesk
