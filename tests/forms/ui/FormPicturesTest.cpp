// The forms' drawings keep every label whole and inside the picture, at the forms' picture sizes
// and at the large view's. The labels are read back from what the painter really draws: a paint
// device that records each line of text with its place.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "forms/ui/FormPictures.h"
#include "forms/ui/frmView.h"
#include "support/qt/PaintRecorder.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

using test::DrawnText;

using Painter = std::function<void(QPainter&, const QRectF&, int)>;

std::vector<DrawnText> DrawnTexts(const Painter& paint, QSize size, int index) {
  test::PaintRecorder device(size);
  QPainter p(&device);
  paint(p, QRectF(QPointF(0, 0), size), index);
  p.end();
  return device.texts();
}

// Every label inside the frame line, clear of the others.
void ExpectClearAndInside(const std::vector<DrawnText>& texts, QSize size,
                          const std::string& where) {
  const QRectF inside = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
  EXPECT_FALSE(texts.empty()) << where;  // every drawing has a label
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(inside.contains(texts[i].box))
        << where << " \"" << texts[i].text.toStdString() << "\" at " << texts[i].box.x() << ","
        << texts[i].box.y() << " " << texts[i].box.width() << "x" << texts[i].box.height();
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(texts[i].box.intersects(texts[j].box))
          << where << " \"" << texts[i].text.toStdString() << "\" over \""
          << texts[j].text.toStdString() << "\"";
  }
}

// The configuration pictures at the development form's and the longwall form's picture sizes
// (6255 x 3375 and 5775 x 3375 twips) and at the large view's: each label drawn once, on one
// line, inside the picture and clear of the others.
TEST(FormPictures, ConfigurationLabelsStayWholeInsideThePicture) {
  const QSize sizes[] = {{417, 225}, {385, 225}, {frmView::kPictureWidth, frmView::kPictureHeight}};
  for (const QSize size : sizes)
    for (int index = 0; index < kConfigurationPictures; ++index) {
      const bool under = index & 1, remnant = index & 2, development = index & 4;
      std::multiset<std::string> expected = {
          "Plan view",   "Section A-A'",  "A",
          "A'",          "interburden",   "seam height",
          "seam height", "Previous seam", under ? "Active seam (under)" : "Active seam (over)"};
      for (const char* label : remnant ? std::vector<const char*>{"gob 1", "remnant", "gob 2"}
                                       : std::vector<const char*>{"gob width"})
        expected.insert(label);
      for (const char* label :
           development ? std::vector<const char*>{"pillar width", "pillar length", "entry width"}
                       : std::vector<const char*>{"pillar length", "pillar width, entry width"})
        expected.insert(label);
      const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                " picture " + std::to_string(index);
      const std::vector<DrawnText> texts = DrawnTexts(PaintConfigurationPicture, size, index);
      std::multiset<std::string> drawn;
      for (const DrawnText& t : texts) drawn.insert(t.text.toStdString());
      EXPECT_EQ(drawn, expected) << where;
      ExpectClearAndInside(texts, size, where);
    }
}

// The leave-pillar diagrams at their picture size (4575 x 3600 twips).
TEST(FormPictures, LeavePillarLabelsStayInsideTheDiagram) {
  const QSize size(305, 240);
  for (int index = 0; index < kLeavePillarDiagrams; ++index)
    ExpectClearAndInside(DrawnTexts(PaintLeavePillarDiagram, size, index), size,
                         "diagram " + std::to_string(index));
}

// The configuration pictures at the three sizes, for a look.
using FormPictures = ::testing::Test;
TESK_SNAPSHOTS(FormPictures) {
  const QString snap = test::PictureFolder();
  for (const QSize size :
       {QSize(417, 225), QSize(385, 225), QSize(frmView::kPictureWidth, frmView::kPictureHeight)})
    for (int index = 0; index < kConfigurationPictures; ++index) {
      QImage image(size, QImage::Format_RGB32);
      QPainter p(&image);
      PaintConfigurationPicture(p, QRectF(image.rect()), index);
      p.end();
      image.save(
          snap +
          QString("/configuration-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(index));
    }
}

}  // namespace
}  // namespace tesk
