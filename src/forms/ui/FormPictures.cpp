#include "forms/ui/FormPictures.h"

#include <QFont>
#include <QPainterPath>

#include <algorithm>

namespace tesk {

namespace {

const QColor kCoal(60, 60, 60);
const QColor kBarrier(110, 70, 30);
const QColor kLeft(20, 90, 200);      // pillars left in a gob
const QColor kGob(215, 215, 200);
const QColor kSolid(235, 225, 190);
const QColor kActive(30, 80, 190);    // the seam being designed
const QColor kPrevious(190, 50, 40);  // the previously mined seam

void Gob(QPainter& p, const QRectF& r)
{
    p.fillRect(r, kGob);
    p.fillRect(r, QBrush(QColor(150, 150, 130), Qt::BDiagPattern));
}

void Caption(QPainter& p, const QRectF& r, const QString& text, const QColor& colour = Qt::black,
             int flags = Qt::AlignCenter)
{
    p.setPen(colour);
    p.drawText(r, flags | Qt::TextWordWrap, text);
}

void SetFont(QPainter& p, const QRectF& area, double share)
{
    QFont font = p.font();
    font.setPixelSize(std::max(8, static_cast<int>(area.height() * share)));
    p.setFont(font);
}

// A dimension line with arrow heads between two points on a horizontal or vertical line.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& text, const QColor& colour)
{
    p.setPen(QPen(colour, 1));
    p.drawLine(a, b);
    const QPointF d = (b - a) / std::max(1.0, QLineF(a, b).length());
    const QPointF n(-d.y(), d.x());
    for (auto [tip, dir] : {std::pair{a, d}, std::pair{b, -d}}) {
        QPolygonF head;
        head << tip << tip + dir * 5 + n * 3 << tip + dir * 5 - n * 3;
        p.setBrush(colour);
        p.drawPolygon(head);
    }
    p.setBrush(Qt::NoBrush);
    const QPointF mid = (a + b) / 2;
    const QRectF box(mid.x() - 60, mid.y() - 16, 120, 14);
    Caption(p, box, text, colour);
}

}  // namespace

LeavePillarCase LeavePillarCaseOf(int index)
{
    LeavePillarCase c;
    if (index <= 0 || index >= kLeavePillarDiagrams)
        return c;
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

void PaintLeavePillarDiagram(QPainter& p, const QRectF& area, int index)
{
    const LeavePillarCase c = LeavePillarCaseOf(index);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    SetFont(p, area, 0.055);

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
                p.fillRect(QRectF(gob.right() - sideW * 0.35, top + r * pitchY + pitchY * 0.15, sideW * 0.25,
                                  pitchY * 0.7),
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
            const QRectF pillar(panelLeft + col * pitchX + pitchX * 0.18, top + r * pitchY + pitchY * 0.15,
                                pitchX * 0.64, pitchY * 0.7);
            const bool inGob = pillar.center().y() < gobBottom;
            if (!inGob) {
                p.fillRect(pillar, kCoal);
                continue;
            }
            const bool leftHere = col < c.leftCount, rightHere = columns - 1 - col < c.rightCount;
            if (leftHere || rightHere)
                p.fillRect(pillar, kLeft);
        }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

void PaintConfigurationPicture(QPainter& p, const QRectF& area, int index)
{
    const bool under = index & 1, remnant = index & 2, development = index & 4;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    SetFont(p, area, 0.045);
    const double w = area.width(), h = area.height();

    // Plan view: the previous seam's layout across the width, the active workings over it.
    const QRectF plan(area.left() + w * 0.05, area.top() + h * 0.08, w * 0.9, h * 0.47);
    Caption(p, QRectF(plan.left(), area.top(), plan.width(), h * 0.08), "Plan view", Qt::black,
            Qt::AlignLeft | Qt::AlignVCenter);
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
        if (!g.isNull())
            p.drawRect(g);
    // Active workings: a room-and-pillar panel or longwall gate entries crossing the layout.
    const double bandTop = plan.top() + plan.height() * 0.3, bandHeight = plan.height() * 0.4;
    if (development) {
        const int columns = 12, rows = 3;
        const double px = plan.width() / columns, py = bandHeight / rows;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                p.fillRect(QRectF(plan.left() + c * px + px * 0.2, bandTop + r * py + py * 0.2, px * 0.6, py * 0.6),
                           kActive);
        Dimension(p, QPointF(plan.left() + px * 0.2, bandTop - 4), QPointF(plan.left() + px * 0.8, bandTop - 4),
                  "pillar width", kActive);
        Dimension(p, QPointF(plan.left() + px * 0.8, bandTop + bandHeight + 4),
                  QPointF(plan.left() + px * 1.2, bandTop + bandHeight + 4), "", kActive);
        Caption(p, QRectF(plan.left() + px * 1.3, bandTop + bandHeight - 4, 120, 14), "entry width", kActive,
                Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        // Gate entries: two rows of chain pillars between three entries, crosscuts between pillars.
        const int columns = 6;
        const double px = plan.width() / columns, py = bandHeight / 2;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < 2; ++r)
                p.fillRect(QRectF(plan.left() + c * px + px * 0.08, bandTop + r * py + py * 0.25, px * 0.84, py * 0.5),
                           kActive);
        Dimension(p, QPointF(plan.left() + px * 0.08, bandTop + py * 0.25 - 4),
                  QPointF(plan.left() + px * 0.92, bandTop + py * 0.25 - 4), "pillar length", kActive);
        Dimension(p, QPointF(plan.left() + 4, bandTop + py * 1.25), QPointF(plan.left() + 4, bandTop + py * 1.75), "",
                  kActive);
        Caption(p, QRectF(plan.left() + px * 0.1, bandTop + bandHeight + 2, 260, 14), "pillar width, entry width",
                kActive, Qt::AlignLeft | Qt::AlignVCenter);
    }
    const double dimY = plan.bottom() - plan.height() * 0.1;
    Dimension(p, QPointF(gob1.left(), dimY), QPointF(gob1.right(), dimY), remnant ? "gob 1" : "gob width",
              kPrevious);
    if (remnant) {
        Dimension(p, QPointF(remnantArea.left(), dimY), QPointF(remnantArea.right(), dimY), "remnant", kPrevious);
        Dimension(p, QPointF(gob2.left(), dimY), QPointF(gob2.right(), dimY), "gob 2", kPrevious);
    }

    // Cross-section: the two seams in their vertical order, interburden between.
    const QRectF section(plan.left(), area.top() + h * 0.64, plan.width(), h * 0.32);
    Caption(p, QRectF(section.left(), section.top() - h * 0.07, section.width(), h * 0.07), "Section", Qt::black,
            Qt::AlignLeft | Qt::AlignVCenter);
    const double seamH = section.height() * 0.18;
    const QRectF upper(section.left(), section.top(), section.width(), seamH);
    const QRectF lower(section.left(), section.bottom() - seamH, section.width(), seamH);
    const QRectF active = under ? lower : upper, previous = under ? upper : lower;
    p.fillRect(active, kActive);
    p.fillRect(previous, kPrevious);
    auto cut = [&](const QRectF& g) {
        const double x0 = section.left() + (g.left() - plan.left()), x1 = section.left() + (g.right() - plan.left());
        Gob(p, QRectF(x0, previous.top(), x1 - x0, previous.height()));
    };
    cut(gob1);
    if (remnant)
        cut(gob2);
    Caption(p, QRectF(section.left() + 4, active.top() - (under ? 14 : -seamH), 200, 14),
            under ? "Active seam (under)" : "Active seam (over)", kActive, Qt::AlignLeft | Qt::AlignVCenter);
    Caption(p, QRectF(section.left() + 4, previous.top() - (under ? -seamH : 14), 200, 14), "Previous seam",
            kPrevious, Qt::AlignLeft | Qt::AlignVCenter);
    for (const QRectF& seam : {upper, lower})
        Dimension(p, QPointF(section.left() + section.width() * 0.6, seam.top()),
                  QPointF(section.left() + section.width() * 0.6, seam.bottom()), "", Qt::black);
    const double x = section.right() - section.width() * 0.08;
    Dimension(p, QPointF(x, upper.bottom()), QPointF(x, lower.top()), "", Qt::black);
    Caption(p, QRectF(x - 130, (upper.bottom() + lower.top()) / 2 - 7, 124, 14), "interburden", Qt::black,
            Qt::AlignRight | Qt::AlignVCenter);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

}  // namespace tesk
