// The forms' drawings keep every label whole and inside the picture, at the forms' picture sizes
// and at the large view's. The labels are read back from what the painter really draws: a paint
// device that records each line of text with its place.
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "forms/ui/FormPictures.h"
#include "forms/ui/frmView.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

struct DrawnText {
  QString text;
  QRectF box;  // ascent to descent, the advance wide, in device pixels
};

// Draws nothing; keeps the lines of text a painter draws on it.
class TextRecorder : public QPaintDevice {
 public:
  explicit TextRecorder(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<DrawnText>& texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric m) const override {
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

 private:
  struct Engine : QPaintEngine {
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                       item.ascent() + item.descent());
      texts.push_back({item.text(), painter()->deviceTransform().mapRect(box)});
    }
    Type type() const override { return User; }
    std::vector<DrawnText> texts;
  };
  QSize size_;
  mutable Engine engine_;
};

using Painter = std::function<void(QPainter&, const QRectF&, int)>;

std::vector<DrawnText> DrawnTexts(const Painter& paint, QSize size, int index) {
  TextRecorder device(size);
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
