#pragma once
// The longwall gate form for the main window's Input menu (frmMain::setInputFormOpener, item 2).
#include <QWidget>

namespace tesk {

class frmMain;

// Builds and loads the longwall form (controls filled from the saved records, history line,
// caption) and returns it unshown; saving marks the main window's caption.
QWidget* OpenLongwallForm(frmMain& main);

}  // namespace tesk
