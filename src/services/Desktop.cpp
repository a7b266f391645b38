/*
 * Passes desktop requests to the installed port and fails them when there is none, except that a
 * helper tool is then spawned directly. The port pointer and the count of open wait-cursor scopes
 * are shared by the whole process. SpawnAndWait gathers a child's output through a pipe before
 * collecting its exit status.
 */
#include "services/Desktop.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tesk {

namespace {
DesktopPort* g_desktop = nullptr;
int g_busyDepth = 0;
}  // namespace

// The port is never deleted here, so its owner must keep it alive until another port or null is
// installed.
DesktopPort* SetDesktopPort(DesktopPort* port) {
  DesktopPort* previous = g_desktop;
  g_desktop = port;
  return previous;
}

void SetWaitCursor(bool busy) {
  // With the count at zero, scopes still open skip their own restore when they end.
  if (!busy) g_busyDepth = 0;
  if (g_desktop) g_desktop->setWaitCursor(busy);
}

WaitCursor::WaitCursor() {
  if (g_busyDepth++ == 0 && g_desktop) g_desktop->setWaitCursor(true);
}

WaitCursor::~WaitCursor() {
  if (g_busyDepth > 0 && --g_busyDepth == 0 && g_desktop) g_desktop->setWaitCursor(false);
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  return g_desktop && g_desktop->startProgram(program, arguments);
}

bool OpenDocument(const std::string& pathOrUrl) {
  return g_desktop && g_desktop->openDocument(pathOrUrl);
}

ProgramRun RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  return g_desktop ? g_desktop->runAndWait(program, arguments) : SpawnAndWait(program, arguments);
}

ProgramRun SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  ProgramRun run;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started =
      ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  // The parent's write end has to close before the read loop, or read would never report the end
  // of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (started != 0) {
    ::close(out[0]);
    return run;
  }
  char buffer[4096];
  // Output is drained before waiting, since a child blocked on a full pipe would never exit.
  for (;;) {
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n > 0)
      run.output.append(buffer, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return run;
  // A child killed by a signal keeps exit code -1, along with the output it had written.
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace tesk
