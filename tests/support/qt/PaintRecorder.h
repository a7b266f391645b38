#pragma once
// A paint device that draws nothing and keeps what a painter draws on it, in device pixels and
// in order: the lines, and each line of text with its box. Tests read a drawing back from it.
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

namespace tesk::test {

struct DrawnText {
  QString text;
  QRectF box;  // ascent to descent, the advance wide, in device pixels
};

class PaintRecorder : public QPaintDevice {
 public:
  explicit PaintRecorder(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<QLineF>& lines() const { return engine_.lines; }
  const std::vector<DrawnText>& texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric m) const override;

 private:
  struct Engine : QPaintEngine {
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF* lines, int count) override;
    void drawLines(const QLine* lines, int count) override;
    void drawTextItem(const QPointF& at, const QTextItem& item) override;
    Type type() const override { return User; }
    std::vector<QLineF> lines;
    std::vector<DrawnText> texts;
  };
  QSize size_;
  mutable Engine engine_;
};

}  // namespace tesk::test
