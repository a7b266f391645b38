/*
 * Spawns the program with its output and error going to two files in a new temporary folder, waits
 * for it, then reads the files and removes the folder. Since files take the output, neither stream
 * can fill up and block the child while the parent waits.
 */
#include "support/ReportDump.h"

#include <fcntl.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace tesk::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

DumpResult RunReportDump(const std::string& binDir, const std::vector<std::string>& args,
                         const std::string& workDir) {
  // A fresh folder of its own for the captured output, never one that stands there already.
  std::string made = (fs::temp_directory_path() / "report-dump-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, hence the writable string; on failure the exit
  // code stays -1.
  if (::mkdtemp(made.data()) == nullptr) return {};
  const fs::path dir = made;
  const std::string outPath = (dir / "out").string(), errPath = (dir / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The program is started after this change of folder, so a relative binDir would be looked up
  // from workDir.
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  const std::string program = binDir + "/report-dump";
  // The pointers borrow from program and args, which outlive the call; the list must end with a
  // null pointer.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  DumpResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and yields -1, as does one that never started.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  fs::remove_all(dir);
  return result;
}

}  // namespace tesk::test
