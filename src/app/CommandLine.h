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

// The project named on the command line: a name that exists as given (the one argument, or the
// arguments joined with one blank) is taken as it is, double quotes and bytes that are not UTF-8
// included; otherwise JoinCommandLine. A relative name means the current folder.
std::string CommandLineProject(const std::vector<std::string>& args);

}  // namespace tesk
