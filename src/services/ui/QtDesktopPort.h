#pragma once
// The desktop port on Qt: override cursor, QProcess::startDetached, QDesktopServices.
#include "services/Desktop.h"

#include <string>

namespace tesk {

class QtDesktopPort : public DesktopPort {
 public:
  void setWaitCursor(bool busy) override;
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override;
  bool openDocument(const std::string& pathOrUrl) override;

 private:
  bool busy_ = false;
};

// Starts the ExternalEditor setting on `path`: the setting may carry its own arguments (split as a
// command line, never run through a shell) and the path always goes as one last argument. A failed
// start shows "Shell operation failed. Check status of External Viewer: <setting>" and, on a line
// of its own, the file to open by hand (`byHand`, else `path`) with the given buttons and title;
// false then.
bool StartExternalViewer(const std::string& path, int buttons, const std::string& title,
                         const std::string& byHand = {});

// The line that names a file the user has to open by hand because no viewer could be started.
std::string OpenByHandText(const std::string& path);

}  // namespace tesk
