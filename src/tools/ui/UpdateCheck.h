#pragma once
// The update check of every start: asks the update site for the newest version and, when it is
// newer and the user agrees, lets the update dialog download, verify and start its setup program.
class QWidget;

namespace tesk {

// Silent on every failure (no site set, no answer, a bad version). True when a setup program was
// started: the program must then end without showing its main window. Otherwise the dialog, when
// it was opened, stays open beside `mainWindow`.
bool CheckForUpdates(QWidget* mainWindow);

} // namespace tesk
