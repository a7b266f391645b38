#pragma once
// Runs the report-dump test program (from the build's program folder) with an argument list,
// never through a shell, in `workDir`; its standard output and error come back as text.
#include <string>
#include <vector>

namespace tesk::test {

struct DumpResult {
  int exitCode = -1;
  std::string out, err;
};
DumpResult RunReportDump(const std::string& binDir, const std::vector<std::string>& args,
                         const std::string& workDir);

}  // namespace tesk::test
