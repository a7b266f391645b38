#pragma once
// The update check of every start: asks the update site for the newest version and, when it is
// newer and the user agrees, lets the update dialog download, verify and start its setup program.
#include <functional>

class QWidget;

namespace tesk {

struct UpdateHost;

// Silent on every failure (no site set, no answer, a bad version), and never holds the start
// longer than the start-up limit for the version file. On Yes the update dialog opens beside
// `mainWindow` and runs on while the main window is shown: once it has started the setup program
// it calls `endProgram`; otherwise it stays open.
void CheckForUpdates(QWidget* mainWindow, const UpdateHost& host,
                     const std::function<void()>& endProgram);

}  // namespace tesk
