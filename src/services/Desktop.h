#pragma once
// What the core asks of the desktop: the wait cursor, starting another program (always with an
// argument list, never through a shell) and opening a document or web address with the desktop's
// viewer. The program installs a Qt port; without one nothing happens and starts report failure.
#include <string>
#include <vector>

namespace tesk {

// What a program run to its end gave: its exit code (-1 when it could not be started or did not end
// normally) and what it wrote to its standard output.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// Runs `program` (looked up in PATH) with the arguments as given and waits for it to end; its
// standard input is empty, its error output discarded.
ProgramRun SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments);

class DesktopPort {
 public:
  virtual ~DesktopPort() = default;
  // Shows the wait cursor (true) or the normal pointer (false).
  virtual void setWaitCursor(bool busy) = 0;
  // Starts `program` detached with the arguments as given; false when it could not be started.
  virtual bool startProgram(const std::string& program,
                            const std::vector<std::string>& arguments) = 0;
  // Opens a file path or URL with the desktop; false when that failed.
  virtual bool openDocument(const std::string& pathOrUrl) = 0;
  // Runs a helper tool to its end (SpawnAndWait unless a port knows better).
  virtual ProgramRun runAndWait(const std::string& program,
                                const std::vector<std::string>& arguments) {
    return SpawnAndWait(program, arguments);
  }
};

// Installs the port and returns the previous one.
DesktopPort* SetDesktopPort(DesktopPort* port);

// true shows the wait cursor; false puts the normal pointer back, also inside WaitCursor scopes.
void SetWaitCursor(bool busy);
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);
bool OpenDocument(const std::string& pathOrUrl);
// Through the port when one is installed, else SpawnAndWait.
ProgramRun RunAndWait(const std::string& program, const std::vector<std::string>& arguments);

// The wait cursor for the lifetime of the object (also when an exception leaves the scope); nested
// scopes keep it until the outermost one ends.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tesk
