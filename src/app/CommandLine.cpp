#include "app/CommandLine.h"

#include <algorithm>

namespace tesk {

std::vector<std::string> NativeArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

std::string JoinCommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) {
    if (&a != &args.front()) line += ' ';
    line += a;
  }
  line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
  return line;
}

}  // namespace tesk
