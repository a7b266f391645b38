#pragma once
// Pictures painted ahead of time at the screen's device-pixel ratio, so that at a scale of 1.5 or 2
// they are as sharp as what a widget paints directly. Painters on them count in logical pixels.
#include <QImage>
#include <QPixmap>

#include <cmath>

namespace tesk {

// An image of `logical` size holding `ratio` device pixels per logical pixel.
inline QImage DeviceImage(QSize logical, qreal ratio,
                          QImage::Format format = QImage::Format_RGB32) {
  QImage image(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)),
               format);
  image.setDevicePixelRatio(ratio);
  return image;
}

inline QPixmap DevicePixmap(QSize logical, qreal ratio) {
  QPixmap pixmap(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)));
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace tesk
