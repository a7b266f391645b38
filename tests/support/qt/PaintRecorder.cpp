/*
 * Answers a painter's questions about the device and stores each line and text item in device
 * pixels. The metrics describe a 96 dpi, 32-bit surface of the given size. The engine applies the
 * painter's transform as each call arrives, so a later change of transform leaves stored entries
 * as they are.
 */
#include "support/qt/PaintRecorder.h"

#include <QPainter>
#include <QTextItem>

namespace tesk::test {

int PaintRecorder::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmWidth:
      return size_.width();
    case PdmHeight:
      return size_.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 96;
    case PdmDepth:
      return 32;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(m);
  }
}

void PaintRecorder::Engine::drawLines(const QLineF* l, int count) {
  const QTransform& t = painter()->deviceTransform();
  for (int i = 0; i < count; ++i) lines.push_back(t.map(l[i]));
}

void PaintRecorder::Engine::drawLines(const QLine* l, int count) {
  const QTransform& t = painter()->deviceTransform();
  for (int i = 0; i < count; ++i) lines.push_back(t.map(QLineF(l[i])));
}

// `at` lies on the baseline: at y 20, with ascent 8 and descent 2, the box spans 12 to 22.
void PaintRecorder::Engine::drawTextItem(const QPointF& at, const QTextItem& item) {
  const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
  texts.push_back({item.text(), painter()->deviceTransform().mapRect(box)});
}

}  // namespace tesk::test
