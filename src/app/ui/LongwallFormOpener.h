#pragma once
// The longwall gate form for the main window's Input menu (frmMain::setInputFormOpener, item 2).
#include <QWidget>

namespace tesk {

class frmMain;

// Builds the longwall form over the main window, fills its controls from the saved records and
// returns it unshown; saving marks the main window's caption.
QWidget* OpenLongwallForm(frmMain& main);

}  // namespace tesk
