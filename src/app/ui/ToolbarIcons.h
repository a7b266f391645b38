#pragma once
#include <QIcon>
#include <QPixmap>

namespace tesk {

// Pictures of the main window, drawn here so the program carries no image files:
// the five toolbar buttons (1 open, 2 save, 3 print, 4 description, 5 project data),
// the window icon and the logo in the middle of the window.
QIcon ToolbarIcon(int button);
QIcon ProgramIcon();
QPixmap ProgramLogo(int width, int height);

} // namespace tesk
