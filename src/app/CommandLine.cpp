#include "app/CommandLine.h"

#include <algorithm>

namespace tesk {

std::string JoinCommandLine(const std::vector<std::string>& args)
{
    std::string line;
    for (const auto& a : args) {
        if (&a != &args.front())
            line += ' ';
        line += a;
    }
    line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
    return line;
}

} // namespace tesk
