/*
 * Renders a widget into a pixmap; a null window gives a null pixmap, which leaves the clipboard
 * unchanged.
 */
#include "services/ui/WindowCapture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace tesk {

QPixmap CaptureClient(QWidget* window) { return window ? window->grab() : QPixmap(); }

void CopyWindowToClipboard(QWidget* window) {
  const QPixmap picture = CaptureClient(window);
  if (!picture.isNull()) QGuiApplication::clipboard()->setPixmap(picture);
}

}  // namespace tesk
