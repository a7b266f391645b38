#pragma once
#include <QPixmap>

class QWidget;

namespace tesk {

// The client area of a window as a picture: the plot windows and the critical-interburden chart
// copy it to the clipboard and save it as "plot.bmp".
QPixmap CaptureClient(QWidget* window);
// Puts the window's picture on the clipboard.
void CopyWindowToClipboard(QWidget* window);

}  // namespace tesk
