#pragma once
// Test double for the desktop port: records cursor changes, started programs and opened documents,
// and answers with the configured results. Installs itself; restores the previous port at the end.
#include "services/Desktop.h"

#include <string>
#include <vector>

namespace tesk::test {

class RecordingDesktop : public DesktopPort {
 public:
  RecordingDesktop() { previous_ = SetDesktopPort(this); }
  ~RecordingDesktop() override { SetDesktopPort(previous_); }

  void setWaitCursor(bool busy) override {
    waitCursor = busy;
    cursorChanges.push_back(busy);
  }
  bool startProgram(const std::string& program,
                    const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
    return startSucceeds;
  }
  bool openDocument(const std::string& pathOrUrl) override {
    opened.push_back(pathOrUrl);
    return openSucceeds;
  }

  struct Start {
    std::string program;
    std::vector<std::string> arguments;
  };
  bool waitCursor = false;
  std::vector<bool> cursorChanges;
  std::vector<Start> started;
  std::vector<std::string> opened;
  bool startSucceeds = true;
  bool openSucceeds = true;

 private:
  DesktopPort* previous_ = nullptr;
};

}  // namespace tesk::test
