#pragma once
#include <QPixmap>

class QWidget;

namespace tesk {

// The client area of a window as a picture (plot windows copy it and save it as "plot.bmp").
QPixmap CaptureClient(QWidget* window);
// Puts the window's picture on the clipboard.
void CopyWindowToClipboard(QWidget* window);

} // namespace tesk
