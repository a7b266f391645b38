/*
 * Draws one region's chart from top to bottom: frame, headings, a bar for each rock type, then a
 * note. The region index selects both the heading texts and the rows of the rating table, whose
 * last two rows get no bar. The painter's state is saved first and restored on both ways out.
 */
#include "forms/ui/CMRRRegionChart.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

#include "forms/CMRRTable.h"
#include "services/NumberText.h"

namespace tesk {

namespace {

// Same order as kCoalfields; both are indexed by region after a check against CMRRRegions, so all
// three must change together.
const char* const kRegions[] = {
    "Northern Appalachia", "Central Appalachia", "Southern Appalachia", "Illinois Basin", "Utah",
    "Other Western"};
const char* const kCoalfields[] = {
    "Pennsylvania, Ohio, northern West Virginia and Maryland",
    "Southern West Virginia, eastern Kentucky and Virginia",
    "Alabama and Tennessee",
    "Illinois, Indiana and western Kentucky",
    "Wasatch Plateau and Book Cliffs",
    "Colorado, Wyoming, New Mexico and the other western fields",
};

// Rows including the two that get no bar: regions 0 to 3 draw 6 bars, regions 4 and 5 draw 5.
int RowsOf(int region) { return region <= 3 ? 8 : 7; }

}  // namespace

QString CMRRRegionName(int region) {
  return region >= 0 && region < CMRRRegions ? kRegions[region] : "";
}

void PaintCMRRRegionChart(QPainter& p, int region) {
  const QRect area(0, 0, kCMRRChartWidth, kCMRRChartHeight);
  p.save();
  p.fillRect(area, Qt::white);
  p.setPen(QPen(Qt::darkGray, 1));
  // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the shrink
  // to stay inside the area.
  p.drawRect(area.adjusted(0, 0, -1, -1));
  if (region < 0 || region >= CMRRRegions) {
    p.restore();
    return;
  }
  QFont title("Arial");
  title.setPixelSize(15);
  title.setBold(true);
  QFont text("Arial");
  text.setPixelSize(12);

  p.setPen(Qt::black);
  p.setFont(title);
  p.drawText(QRect(10, 8, kCMRRChartWidth - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QString(kRegions[region]) + " Coalfields");
  p.setFont(text);
  p.drawText(QRect(10, 28, kCMRRChartWidth - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
             kCoalfields[region]);
  p.drawText(QRect(10, 54, kCMRRChartWidth - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
             "Dominant roof rock of the primary bolt horizon and its CMRR");

  // Bars on a CMRR scale of 0..80; the rows before "Unknown" are the region's rock types.
  const int rocks = RowsOf(region) - 2;
  const int nameWidth = 190;
  const int barLeft = 10 + nameWidth;
  const int barMax = kCMRRChartWidth - barLeft - 40;
  const QColor bar(110, 140, 190);
  // Six bars start at 80 to 230 and end by 254, clear of the note at 294; more rows would run into
  // it.
  int y = 80;
  for (int k = 0; k < rocks; ++k, y += 30) {
    const QString name = QString::fromStdString(CMRRRockName(region, k));
    const QString value = QString::fromStdString(CMRRValue(region, k));
    const double cmrr = ParseLeadingNumber(value.toStdString());
    // With barMax 180, a rating of 40 gives 90 pixels; ratings above 80 stop at 180, though the
    // text still shows the table's value.
    const int length = static_cast<int>(std::clamp(cmrr, 0.0, 80.0) / 80.0 * barMax);
    p.setPen(Qt::black);
    p.drawText(QRect(10, y, nameWidth - 6, 24), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               name);
    p.fillRect(QRect(barLeft, y + 4, length, 16), bar);
    p.drawText(QRect(barLeft + length + 4, y, 40, 24), Qt::AlignLeft | Qt::AlignVCenter, value);
  }

  const QString unknown = QString::fromStdString(CMRRValue(region, RowsOf(region) - 2));
  const QString note =
      "The roof rock type must be checked against known geologic data. Where no data "
      "exist, assign the conservative CMRR of " +
      unknown + " (\"Unknown\").";
  p.setPen(QColor(160, 0, 0));
  p.drawText(QRect(10, kCMRRChartHeight - 66, kCMRRChartWidth - 20, 58),
             Qt::AlignLeft | Qt::TextWordWrap, note);
  p.restore();
}

}  // namespace tesk
