/*
 * Paints the window's pictures with QPainter: the toolbar icons, the program icon and the logo.
 * Each icon drawing is a plain function working on a 32 by 32 canvas; one helper runs it on a
 * fresh transparent pixmap for each pixel ratio and collects the results in one icon. The logo has
 * its own routine because the caller gives its size and its shapes are fractions of that size.
 * Later shapes cover earlier ones, so the order of the drawing calls matters.
 */
#include "app/ui/ToolbarIcons.h"

#include "services/ui/DevicePixels.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace tesk {
namespace {

constexpr int kSize = 32;  // drawn at 32 px; Qt scales down for the toolbar

void drawOpen(QPainter& p) {
  p.setPen(QPen(QColor(120, 90, 20), 1.5));
  p.setBrush(QColor(240, 200, 90));
  p.drawRect(QRectF(3, 8, 20, 18));
  QPainterPath flap;
  flap.moveTo(3, 26);
  flap.lineTo(9, 13);
  flap.lineTo(29, 13);
  flap.lineTo(23, 26);
  flap.closeSubpath();
  // Painted after the body, so the slanted front hides the body's lower part and juts out to x 29
  // on the right.
  p.setBrush(QColor(250, 220, 120));
  p.drawPath(flap);
  p.setBrush(QColor(240, 200, 90));
  p.drawRect(QRectF(3, 5, 8, 3));
}

void drawSave(QPainter& p) {
  p.setPen(QPen(QColor(20, 40, 90), 1.5));
  p.setBrush(QColor(60, 100, 180));
  p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
  // The light plate, its dark slot and the white label lie on the blue body, so they follow it.
  p.setBrush(QColor(235, 235, 235));
  p.drawRect(QRectF(9, 4, 14, 9));
  p.setBrush(QColor(40, 40, 40));
  p.drawRect(QRectF(18, 6, 3, 5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(8, 17, 16, 11));
}

void drawPrint(QPainter& p) {
  p.setPen(QPen(QColor(50, 50, 50), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 3, 14, 10));
  p.setBrush(QColor(150, 150, 160));
  p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
  // The lower sheet overlaps the printer body, which spans y 12 to 23, and so is drawn after it.
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 19, 14, 10));
  p.setPen(QPen(QColor(90, 90, 90), 1));
  for (int y = 22; y <= 26; y += 2) p.drawLine(11, y, 21, y);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 180, 60));
  p.drawEllipse(QRectF(24, 15, 3, 3));
}

void drawDescription(QPainter& p) {
  p.setPen(QPen(QColor(50, 50, 50), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 3, 18, 26));
  p.setPen(QPen(QColor(60, 60, 140), 1.2));
  for (int y = 9; y <= 23; y += 4) p.drawLine(9, y, y == 23 ? 16 : 21, y);
  // a pencil across the corner
  p.setPen(QPen(QColor(80, 50, 10), 1));
  p.setBrush(QColor(240, 180, 40));
  QPolygonF pencil;
  pencil << QPointF(18, 28) << QPointF(28, 14) << QPointF(30, 16) << QPointF(20, 30);
  p.drawPolygon(pencil);
}

void drawProjectData(QPainter& p) {
  // a small pillar plan: dark coal pillars between light entries
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(QColor(225, 225, 210));
  p.drawRect(QRectF(2, 2, 28, 28));
  p.setBrush(QColor(60, 60, 60));
  // Squares of 6 at a pitch of 9 start at 4, 13 and 22, which leaves 3 between them; the last ends
  // at 28, inside the frame's edge at 30.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(QRectF(4 + c * 9, 4 + r * 9, 6, 6));
}

// The drawing at 1 and at 2 device pixels a pixel: sharp on a screen at a scale of 2 as well.
QIcon IconFrom(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (const qreal ratio : {1.0, 2.0}) {
    QPixmap pm = DevicePixmap({kSize, kSize}, ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace

// An unknown number draws nothing and gives a fully transparent icon, not a null one.
QIcon ToolbarIcon(int button) {
  return IconFrom([button](QPainter& p) {
    switch (button) {
      case 1:
        drawOpen(p);
        break;
      case 2:
        drawSave(p);
        break;
      case 3:
        drawPrint(p);
        break;
      case 4:
        drawDescription(p);
        break;
      case 5:
        drawProjectData(p);
        break;
      default:
        break;
    }
  });
}

QIcon ProgramIcon() { return IconFrom(drawProjectData); }

QPixmap ProgramLogo(int width, int height, qreal ratio) {
  QPixmap pm = DevicePixmap({width, height}, ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // overburden strata over a row of pillars
  const QColor strata[] = {QColor(196, 178, 140), QColor(170, 150, 115), QColor(150, 130, 100)};
  // For a logo 200 high, three bands of 36 put the seam at 108; the seam is 44 high and the floor
  // fills the rest from 152.
  const double band = height * 0.18;
  for (int i = 0; i < 3; ++i) p.fillRect(QRectF(0, i * band, width, band), strata[i]);
  const double seamTop = 3 * band;
  const double seamH = height * 0.22;
  p.fillRect(QRectF(0, seamTop, width, seamH), QColor(235, 235, 225));
  const int pillars = 5;
  // With a width of 300 the pitch is 60: a pillar 36 wide starts 12 into its cell, which leaves
  // gaps of 24 between neighbours.
  const double pitch = double(width) / pillars;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(35, 35, 35));
  for (int i = 0; i < pillars; ++i)
    p.drawRect(QRectF(i * pitch + pitch * 0.2, seamTop, pitch * 0.6, seamH));
  p.fillRect(QRectF(0, seamTop + seamH, width, height - seamTop - seamH), QColor(120, 110, 95));
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(int(height * 0.16));
  p.setFont(f);
  p.setPen(QColor(20, 30, 70));
  p.drawText(QRectF(0, 0, width, seamTop), Qt::AlignCenter, "TESK-RUV");
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel offsets keep the 1 px frame on whole pixels and inside the picture.
  p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
  return pm;
}

}  // namespace tesk
