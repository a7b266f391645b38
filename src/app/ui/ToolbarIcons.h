#pragma once
#include <QIcon>
#include <QPixmap>

namespace tesk {

// Pictures of the main window, drawn here so the program carries no image files:
// the five toolbar buttons (1 open, 2 save, 3 print, 4 description, 5 project data),
// the window icon and the logo in the middle of the window.
QIcon ToolbarIcon(int button);
QIcon ProgramIcon();
// The logo at `width` x `height` pixels, holding `ratio` device pixels a pixel.
QPixmap ProgramLogo(int width, int height, qreal ratio = 1);

}  // namespace tesk
