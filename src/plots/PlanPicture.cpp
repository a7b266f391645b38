#include "plots/PlanPicture.h"

#include <algorithm>
#include <cmath>

namespace tesk {

namespace {

// The segment runs through the inside of the box; touching an edge or a corner does not count.
bool CrossesInside(const PlanLine& l, const PlanBox& b) {
  const double x1 = l.X1, y1 = l.Y1, dx = double(l.X2) - l.X1, dy = double(l.Y2) - l.Y1;
  double t0 = 0, t1 = 1;
  // Clips the segment's parameter range to p * t <= q.
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    if (p < 0)
      t0 = std::max(t0, q / p);
    else
      t1 = std::min(t1, q / p);
    return t0 <= t1;
  };
  if (!clip(-dx, x1 - b.Left) || !clip(dx, b.Right - x1) || !clip(-dy, y1 - b.Bottom) ||
      !clip(dy, b.Top - y1))
    return false;
  const double tm = (t0 + t1) / 2, mx = x1 + tm * dx, my = y1 + tm * dy;
  return mx > b.Left && mx < b.Right && my > b.Bottom && my < b.Top;
}

PlanBox Grown(const PlanBox& b, double by) {
  return {b.Left - by, b.Bottom - by, b.Right + by, b.Top + by};
}

bool Overlap(const PlanBox& a, const PlanBox& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Bottom < b.Top && b.Bottom < a.Top;
}

}  // namespace

double TextGap(const PlanTextSize& size) { return 0.25 * size.Height; }

std::vector<std::optional<PlanBox>> PlaceTexts(const PlanPicture& picture,
                                               const std::vector<PlanTextSize>& sizes) {
  const size_t count = std::min(picture.Texts.size(), sizes.size());
  std::vector<std::optional<PlanBox>> placed(picture.Texts.size());
  std::vector<PlanBox> kept;
  for (const bool labels : {true, false})
    for (size_t i = 0; i < count; ++i) {
      const PlanText& t = picture.Texts[i];
      if ((t.DimensionLine < 0) != labels) continue;
      const double gap = TextGap(sizes[i]);
      PlanBox box = PlaceText(picture, t, sizes[i]);
      // A pillar label runs up from its pillar: where a label placed before stands in its way,
      // it goes on up past that one (still over its own pillar), a few times at most.
      const int tries = labels && t.Rotated ? 4 : 1;
      bool clear = false;
      for (int k = 0; k < tries && !clear; ++k) {
        double up = 0;
        for (const PlanBox& other : kept)
          if (Overlap(other, Grown(box, gap))) up = std::max(up, other.Top + gap - box.Bottom);
        clear = up == 0;
        box.Bottom += up;
        box.Top += up;
      }
      if (!clear) continue;
      kept.push_back(box);
      placed[i] = box;
    }
  return placed;
}

PlanBox PlaceText(const PlanPicture& picture, const PlanText& t, const PlanTextSize& s) {
  const double x = t.X + t.WidthsX * s.Width + t.HeightsX * s.Height;
  const double y = t.Y + t.WidthsY * s.Width;
  const PlanBox box = t.Rotated ? PlanBox{x, y, x + s.DrawnHeight, y + s.DrawnLength}
                                : PlanBox{x, y - s.DrawnHeight, x + s.DrawnLength, y};
  const int i = t.DimensionLine;
  if (i < 0 || i + 2 >= static_cast<int>(picture.Lines.size())) return box;
  auto clearOf = [](const PlanLine* first, const PlanLine* last, const PlanBox& b) {
    return std::none_of(first, last, [&](const PlanLine& l) { return CrossesInside(l, b); });
  };
  const PlanLine* all = picture.Lines.data();
  const PlanLine* allEnd = all + picture.Lines.size();
  const PlanLine* own = all + i;
  // Clear of its line, and some room from its ticks, so it does not read as squeezed in.
  if (clearOf(own, own + 1, box) && clearOf(own + 1, own + 3, Grown(box, TextGap(s)))) return box;
  // The ticks run across the line as far to either side; the line passes through their middles.
  const PlanLine& line = own[0];
  const PlanLine& tick = own[1];
  const double half = std::hypot(double(tick.X2) - tick.X1, double(tick.Y2) - tick.Y1) / 2;
  if (half == 0) return box;
  const double ux = (double(tick.X2) - tick.X1) / (2 * half),
               uy = (double(tick.Y2) - tick.Y1) / (2 * half);
  // Along the line, from its start to its end (a line of no length runs across its ticks).
  const double length = std::hypot(double(line.X2) - line.X1, double(line.Y2) - line.Y1);
  const double vx = length > 0 ? (double(line.X2) - line.X1) / length : -uy;
  const double vy = length > 0 ? (double(line.Y2) - line.Y1) / length : ux;
  const double gap = 0.1 * s.Height;  // what a crosscut-spacing number keeps from its line
  // The box moved along (dx, dy) until its nearest corner lies `reach` beyond (px, py) that way.
  auto beyond = [&](double px, double py, double dx, double dy, double reach) {
    double nearest = INFINITY;
    for (double cx : {box.Left, box.Right})
      for (double cy : {box.Bottom, box.Top})
        nearest = std::min(nearest, (cx - px) * dx + (cy - py) * dy);
    const double m = reach - nearest;
    return PlanBox{box.Left + m * dx, box.Bottom + m * dy, box.Right + m * dx, box.Top + m * dy};
  };
  const double cx = (box.Left + box.Right) / 2, cy = (box.Bottom + box.Top) / 2;
  const double side = (cx - line.X1) * ux + (cy - line.Y1) * uy < 0 ? -1 : 1;
  // Out across the line on the number's own side past the ticks' ends, else on past either end
  // of the line: the first place no other line runs through either, else the first.
  const PlanBox places[] = {beyond(line.X1, line.Y1, side * ux, side * uy, half + gap),
                            beyond(line.X2, line.Y2, vx, vy, gap),
                            beyond(line.X1, line.Y1, -vx, -vy, gap)};
  for (const PlanBox& b : places)
    if (clearOf(all, allEnd, b)) return b;
  return places[0];
}

}  // namespace tesk
