#include "forms/ui/FormPictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>

namespace tesk {

namespace {

const QColor kCoal(60, 60, 60);
const QColor kBarrier(110, 70, 30);
const QColor kLeft(20, 90, 200);  // pillars left in a gob
const QColor kGob(215, 215, 200);
const QColor kSolid(235, 225, 190);
const QColor kActive(30, 80, 190);    // the seam being designed
const QColor kPrevious(190, 50, 40);  // the previously mined seam

void Gob(QPainter& p, const QRectF& r) {
  p.fillRect(r, kGob);
  p.fillRect(r, QBrush(QColor(150, 150, 130), Qt::BDiagPattern));
}

void Caption(QPainter& p, const QRectF& r, const QString& text, const QColor& colour = Qt::black,
             int flags = Qt::AlignCenter) {
  p.setPen(colour);
  p.drawText(r, flags | Qt::TextWordWrap, text);
}

// The lettering follows the picture's size, limited by its width as well as its height so that a
// narrow picture does not get letters made for a wide one.
void SetFont(QPainter& p, const QRectF& area, double heightShare, double widthShare) {
  QFont font = p.font();
  font.setPixelSize(std::max(
      8, static_cast<int>(std::min(area.height() * heightShare, area.width() * widthShare))));
  p.setFont(font);
}

// The height of a line of the current lettering: every gap around the labels is measured in it,
// so a picture keeps its layout at any size.
double LineHeight(const QPainter& p) { return QFontMetricsF(p.font(), p.device()).height(); }

// One line of text in a box fitted to it; `anchorAt` says which point of the box lies on `anchor`
// (AlignLeft: its left edge, AlignBottom: its bottom edge, ...). The box is then moved inside
// `bounds`, so no label is cut off by the picture's edge.
void Label(QPainter& p, const QRectF& bounds, QPointF anchor, Qt::Alignment anchorAt,
           const QString& text, const QColor& colour) {
  const QFontMetricsF metrics(p.font(), p.device());
  const double width = metrics.horizontalAdvance(text), height = metrics.height();
  double x = anchor.x(), y = anchor.y();
  if (anchorAt & Qt::AlignRight)
    x -= width;
  else if (anchorAt & Qt::AlignHCenter)
    x -= width / 2;
  if (anchorAt & Qt::AlignBottom)
    y -= height;
  else if (anchorAt & Qt::AlignVCenter)
    y -= height / 2;
  x = std::max(bounds.left(), std::min(x, bounds.right() - width));
  y = std::max(bounds.top(), std::min(y, bounds.bottom() - height));
  p.setPen(colour);
  p.drawText(QRectF(x, y, width, height), Qt::AlignCenter | Qt::TextSingleLine, text);
}

// A dimension line with arrow heads between two points on a horizontal or vertical line; its
// text, if any, centred just above it.
void Dimension(QPainter& p, const QRectF& bounds, QPointF a, QPointF b, const QString& text,
               const QColor& colour) {
  const double line = LineHeight(p), headLength = line * 0.45, headHalf = line * 0.25;
  p.setPen(QPen(colour, 1));
  p.drawLine(a, b);
  const QPointF d = (b - a) / std::max(1.0, QLineF(a, b).length());
  const QPointF n(-d.y(), d.x());
  for (auto [tip, dir] : {std::pair{a, d}, std::pair{b, -d}}) {
    QPolygonF head;
    head << tip << tip + dir * headLength + n * headHalf << tip + dir * headLength - n * headHalf;
    p.setBrush(colour);
    p.drawPolygon(head);
  }
  p.setBrush(Qt::NoBrush);
  if (!text.isEmpty())
    Label(p, bounds, (a + b) / 2 - QPointF(0, line * 0.15), Qt::AlignHCenter | Qt::AlignBottom,
          text, colour);
}

}  // namespace

LeavePillarCase LeavePillarCaseOf(int index) {
  LeavePillarCase c;
  if (index <= 0 || index >= kLeavePillarDiagrams) return c;
  const int block = (index - 1) / 9;  // 0 one section, 1-2 one side gob, 3-6 two side gobs
  const int code = (index - 1) % 9 + 1;
  static const int leftOf[] = {0, 1, 0, 1, 2, 0, 2, 1, 2};
  static const int rightOf[] = {0, 0, 1, 1, 0, 2, 1, 2, 2};
  c.leftCount = leftOf[code - 1];
  c.rightCount = rightOf[code - 1];
  c.loading = block == 0 ? 1 : block <= 2 ? 2 : 3;
  c.rowA = block == 2 || block == 4 || block == 6;
  c.rowB = block == 5 || block == 6;
  return c;
}

void PaintLeavePillarDiagram(QPainter& p, const QRectF& area, int index) {
  const LeavePillarCase c = LeavePillarCaseOf(index);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(area, Qt::white);
  SetFont(p, area, 0.055, 0.045);

  const double w = area.width(), h = area.height();
  const double sideW = w * 0.2, barrierW = w * 0.05;
  const bool firstGob = c.loading >= 2, secondGob = c.loading == 3;
  // Panel between the barriers (or the whole width without side gobs).
  const double panelLeft = area.left() + (firstGob ? sideW + barrierW : w * 0.08);
  const double panelRight = area.right() - (secondGob ? sideW + barrierW : w * 0.08);
  const double top = area.top() + h * 0.12, bottom = area.bottom() - h * 0.04;
  const int columns = 5, rows = 5;
  const double pitchX = (panelRight - panelLeft) / columns, pitchY = (bottom - top) / rows;
  const double gobBottom = c.loading >= 1 ? top + pitchY * 2 : top;

  if (firstGob) {
    const QRectF gob(area.left() + 2, top, sideW - 2, bottom - top);
    Gob(p, gob);
    p.fillRect(QRectF(gob.right(), top, barrierW, bottom - top), kBarrier);
    Caption(p, QRectF(gob.left(), area.top(), sideW + barrierW, h * 0.11), "Side gob");
    if (c.rowA)
      for (int r = 0; r < rows; ++r)
        p.fillRect(QRectF(gob.right() - sideW * 0.35, top + r * pitchY + pitchY * 0.15,
                          sideW * 0.25, pitchY * 0.7),
                   kLeft);
  }
  if (secondGob) {
    const QRectF gob(area.right() - sideW, top, sideW - 2, bottom - top);
    Gob(p, gob);
    p.fillRect(QRectF(gob.left() - barrierW, top, barrierW, bottom - top), kBarrier);
    Caption(p, QRectF(gob.left() - barrierW, area.top(), sideW + barrierW, h * 0.11), "Side gob");
    if (c.rowB)
      for (int r = 0; r < rows; ++r)
        p.fillRect(QRectF(gob.left() + sideW * 0.1, top + r * pitchY + pitchY * 0.15, sideW * 0.25,
                          pitchY * 0.7),
                   kLeft);
  }
  if (c.loading >= 1) {
    Gob(p, QRectF(panelLeft, top, panelRight - panelLeft, gobBottom - top));
    Caption(p, QRectF(panelLeft, area.top(), panelRight - panelLeft, h * 0.11),
            c.loading == 0 ? "" : "Active gob");
  } else {
    Caption(p, QRectF(panelLeft, area.top(), panelRight - panelLeft, h * 0.11), "Development");
  }
  // Pillars: standing below the active gob; inside it only those left at the barriers.
  for (int col = 0; col < columns; ++col)
    for (int r = 0; r < rows; ++r) {
      const QRectF pillar(panelLeft + col * pitchX + pitchX * 0.18,
                          top + r * pitchY + pitchY * 0.15, pitchX * 0.64, pitchY * 0.7);
      const bool inGob = pillar.center().y() < gobBottom;
      if (!inGob) {
        p.fillRect(pillar, kCoal);
        continue;
      }
      const bool leftHere = col < c.leftCount, rightHere = columns - 1 - col < c.rightCount;
      if (leftHere || rightHere) p.fillRect(pillar, kLeft);
    }
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
  p.restore();
}

void PaintConfigurationPicture(QPainter& p, const QRectF& area, int index) {
  const bool under = index & 1, remnant = index & 2, development = index & 4;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(area, Qt::white);
  SetFont(p, area, 0.045, 0.025);
  const double w = area.width(), h = area.height();
  const double line = LineHeight(p), gap = line * 0.2;
  // Labels stay clear of the frame line.
  const QRectF bounds = area.adjusted(2, 2, -2, -2);

  // Plan view: the previous seam's layout across the width, the active workings over it.
  const QRectF plan(area.left() + w * 0.05, area.top() + h * 0.08, w * 0.9, h * 0.47);
  Label(p, bounds, QPointF(plan.left(), plan.top() - gap), Qt::AlignLeft | Qt::AlignBottom,
        "Plan view", Qt::black);
  p.fillRect(plan, kSolid);
  QRectF gob1, gob2, remnantArea;
  if (remnant) {
    gob1 = QRectF(plan.left() + plan.width() * 0.2, plan.top(), plan.width() * 0.22, plan.height());
    remnantArea = QRectF(gob1.right(), plan.top(), plan.width() * 0.16, plan.height());
    gob2 = QRectF(remnantArea.right(), plan.top(), plan.width() * 0.22, plan.height());
    Gob(p, gob1);
    Gob(p, gob2);
  } else {
    gob1 = QRectF(plan.left() + plan.width() * 0.5, plan.top(), plan.width() * 0.5, plan.height());
    Gob(p, gob1);
  }
  p.setPen(QPen(kPrevious, 2));
  p.setBrush(Qt::NoBrush);
  for (const QRectF& g : {gob1, gob2})
    if (!g.isNull()) p.drawRect(g);
  // Active workings: a room-and-pillar panel or longwall gate entries crossing the layout. The
  // band sits high enough that a line of text fits between it and the previous seam's
  // dimension lines near the plan's bottom.
  const double bandTop = plan.top() + plan.height() * 0.24, bandHeight = plan.height() * 0.4;
  const double bandBottom = bandTop + bandHeight;
  if (development) {
    const int columns = 12, rows = 3;
    const double px = plan.width() / columns, py = bandHeight / rows;
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r)
        p.fillRect(QRectF(plan.left() + c * px + px * 0.2, bandTop + r * py + py * 0.2, px * 0.6,
                          py * 0.6),
                   kActive);
    const double above = bandTop + py * 0.2 - gap, below = bandBottom + gap;
    Dimension(p, bounds, QPointF(plan.left() + px * 0.2, above),
              QPointF(plan.left() + px * 0.8, above), "pillar width", kActive);
    // The pillar length along the entry, in the middle of the entry right of the third
    // column; its label above the workings, clear of the width's.
    const double lengthX = plan.left() + px * 3;
    Dimension(p, bounds, QPointF(lengthX, bandTop + py * 0.2), QPointF(lengthX, bandTop + py * 0.8),
              "", kActive);
    Label(p, bounds, QPointF(lengthX, above), Qt::AlignHCenter | Qt::AlignBottom, "pillar length",
          kActive);
    Dimension(p, bounds, QPointF(plan.left() + px * 0.8, below),
              QPointF(plan.left() + px * 1.2, below), "", kActive);
    Label(p, bounds, QPointF(plan.left() + px * 1.2 + gap * 2, below),
          Qt::AlignLeft | Qt::AlignVCenter, "entry width", kActive);
  } else {
    // Gate entries: two rows of chain pillars between three entries, crosscuts between pillars.
    const int columns = 6;
    const double px = plan.width() / columns, py = bandHeight / 2;
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < 2; ++r)
        p.fillRect(QRectF(plan.left() + c * px + px * 0.12, bandTop + r * py + py * 0.25, px * 0.76,
                          py * 0.5),
                   kActive);
    const double above = bandTop + py * 0.25 - gap;
    Dimension(p, bounds, QPointF(plan.left() + px * 0.12, above),
              QPointF(plan.left() + px * 0.88, above), "pillar length", kActive);
    // The pillar width beside the second row, clear of its first pillar.
    Dimension(p, bounds, QPointF(plan.left() + px * 0.05, bandTop + py * 1.25),
              QPointF(plan.left() + px * 0.05, bandTop + py * 1.75), "", kActive);
    Label(p, bounds, QPointF(plan.left() + px * 0.1, bandBottom), Qt::AlignLeft | Qt::AlignTop,
          "pillar width, entry width", kActive);
  }
  const double dimY = plan.bottom() - plan.height() * 0.08;
  Dimension(p, bounds, QPointF(gob1.left(), dimY), QPointF(gob1.right(), dimY),
            remnant ? "gob 1" : "gob width", kPrevious);
  if (remnant) {
    Dimension(p, bounds, QPointF(remnantArea.left(), dimY), QPointF(remnantArea.right(), dimY),
              "remnant", kPrevious);
    Dimension(p, bounds, QPointF(gob2.left(), dimY), QPointF(gob2.right(), dimY), "gob 2",
              kPrevious);
  }

  // The line A-A' of the section across the plan near its top, above the workings' labels, its
  // letters outside the plan's ends.
  const double sectionY = plan.top() + gap * 2;
  p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
  p.drawLine(QPointF(plan.left() - gap, sectionY), QPointF(plan.right() + gap, sectionY));
  Label(p, bounds, QPointF(plan.left() - gap * 2, sectionY), Qt::AlignRight | Qt::AlignVCenter, "A",
        Qt::black);
  Label(p, bounds, QPointF(plan.right() + gap * 2, sectionY), Qt::AlignLeft | Qt::AlignVCenter,
        "A'", Qt::black);

  // Cross-section: the two seams in their vertical order, interburden between; the seams'
  // labels in the interburden at the left, next to their seams.
  const QRectF section(plan.left(), area.top() + h * 0.64, plan.width(), h * 0.32);
  Label(p, bounds, QPointF(section.left(), section.top() - gap), Qt::AlignLeft | Qt::AlignBottom,
        "Section A-A'", Qt::black);
  const double seamH = section.height() * 0.18;
  const QRectF upper(section.left(), section.top(), section.width(), seamH);
  const QRectF lower(section.left(), section.bottom() - seamH, section.width(), seamH);
  const QRectF active = under ? lower : upper, previous = under ? upper : lower;
  p.fillRect(active, kActive);
  p.fillRect(previous, kPrevious);
  auto cut = [&](const QRectF& g) {
    const double x0 = section.left() + (g.left() - plan.left()),
                 x1 = section.left() + (g.right() - plan.left());
    Gob(p, QRectF(x0, previous.top(), x1 - x0, previous.height()));
  };
  cut(gob1);
  if (remnant) cut(gob2);
  const auto seamLabel = [&](bool upperSeam, const QString& text, const QColor& colour) {
    const double y = upperSeam ? upper.bottom() + gap : lower.top() - gap;
    Label(p, bounds, QPointF(section.left() + gap * 2, y),
          Qt::AlignLeft | (upperSeam ? Qt::AlignTop : Qt::AlignBottom), text, colour);
  };
  seamLabel(!under, under ? "Active seam (under)" : "Active seam (over)", kActive);
  seamLabel(under, "Previous seam", kPrevious);
  // The seam heights: arrows across both seams, each labelled in the interburden beside it.
  const double heightX = section.left() + section.width() * 0.6;
  for (const QRectF& seam : {upper, lower})
    Dimension(p, bounds, QPointF(heightX, seam.top()), QPointF(heightX, seam.bottom()), "",
              Qt::black);
  Label(p, bounds, QPointF(heightX + gap * 2, upper.bottom() + gap), Qt::AlignLeft | Qt::AlignTop,
        "seam height", Qt::black);
  Label(p, bounds, QPointF(heightX + gap * 2, lower.top() - gap), Qt::AlignLeft | Qt::AlignBottom,
        "seam height", Qt::black);
  const double x = section.right() - section.width() * 0.08;
  Dimension(p, bounds, QPointF(x, upper.bottom()), QPointF(x, lower.top()), "", Qt::black);
  Label(p, bounds, QPointF(x - gap * 2, (upper.bottom() + lower.top()) / 2),
        Qt::AlignRight | Qt::AlignVCenter, "interburden", Qt::black);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
  p.restore();
}

}  // namespace tesk
