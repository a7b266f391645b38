/*
 * Turns the argument list into one project name: the arguments are joined with blanks, and double
 * quotes are dropped only when nothing exists under the joined name.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tesk {

std::vector<std::string> NativeArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

namespace {

std::string joinedWithBlanks(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) {
    // Compares addresses, not text, so a repeated or empty argument still gets its blank.
    if (&a != &args.front()) line += ' ';
    line += a;
  }
  return line;
}

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& args) {
  std::string line = joinedWithBlanks(args);
  line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
  return line;
}

std::string CommandLineProject(const std::vector<std::string>& args) {
  const std::string asGiven = joinedWithBlanks(args);
  // A link is not followed, so a dangling one counts as existing; ec keeps a failed lookup from
  // throwing.
  std::error_code ec;
  // Whatever stands there (a pipe or folder too): the open then says why it is refused.
  if (!asGiven.empty() && std::filesystem::exists(std::filesystem::symlink_status(asGiven, ec)))
    return asGiven;
  return JoinCommandLine(args);
}

}  // namespace tesk
