#pragma once
// The drawings of the parameter forms, painted with QPainter into any rectangle (form picture
// boxes, the large view, images in tests); no bitmaps.
//
// - Leave-pillar diagrams 0..63 (development form, "Retreat" tab): the loading condition, rows A/B
//   left in the side gobs and the pillars left in the active panel next to each barrier.
// - Multiple-seam configuration pictures 0..7 (both forms and the large view): bit 0 the active
//   seam under (1) or over (0) the previous seam, bit 1 remnant-pillar (1) or gob-solid (0) layout
//   of the previous seam, bit 2 a development (1) or longwall gate (0) layout of the active seam.
//   A plan view above, a cross-section below.
//
//   PictureBox* box = ...;   // services/ui/FormBuilder.h
//   box->setPainter([](QPainter& p, const QRect& r) { PaintConfigurationPicture(p, r, 7); });
#include <QPainter>
#include <QRectF>

namespace tesk {

// What a leave-pillar diagram shows.
struct LeavePillarCase {
  int loading = 0;     // 0 development load .. 3 two side gobs
  bool rowA = false;   // pillars left in the first side gob, beside its barrier
  bool rowB = false;   // pillars left in the second side gob
  int leftCount = 0;   // pillars left at the left (first) barrier: 0, 1, or 2 for two or more
  int rightCount = 0;  // the same at the right (second) barrier
  bool operator==(const LeavePillarCase&) const = default;
};

inline constexpr int kLeavePillarDiagrams = 64;
inline constexpr int kConfigurationPictures = 8;

LeavePillarCase LeavePillarCaseOf(int index);
void PaintLeavePillarDiagram(QPainter& p, const QRectF& area, int index);
void PaintConfigurationPicture(QPainter& p, const QRectF& area, int index);

}  // namespace tesk
