#include "services/ui/ControlFit.h"

#include "services/ui/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace tesk {

namespace {

constexpr char kDesigned[] = "tkDesignedPlace";
constexpr char kBuddyWidth[] = "tkBuddyLabelWidth";
constexpr char kDesignedClient[] = "tkDesignedClient";
constexpr char kWholeValue[] = "tkShowsWholeValue";
constexpr int kLineEditMargin = 2;  // the line edit's own space either side of its text

constexpr int kLabelGap = 4;   // 60 twips between a label and its box, and before a label
constexpr int kMargin = 8;     // 120 twips: the least room kept to a frame's or window's edge
constexpr int kTabStrip = 24;  // the tab strip, taken off the places on a tab page

bool IsLine(const QWidget* w) {
  const auto* frame = qobject_cast<const QFrame*>(w);
  return frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

QRect Designed(QWidget* w) {
  const QVariant place = w->property(kDesigned);
  if (place.isValid()) return place.toRect();
  w->setProperty(kDesigned, w->geometry());
  return w->geometry();
}

bool Known(const QWidget* w) { return w->property(kDesigned).isValid(); }

QLabel* BuddyLabel(QWidget* w) {
  auto* label = qobject_cast<QLabel*>(w);
  return label && label->buddy() && label->property(kBuddyWidth).isValid() ? label : nullptr;
}

// The program's font at the 96 dpi the places were designed for.
QFontMetrics DesignedMetrics() {
  QImage designed(1, 1, QImage::Format_RGB32);
  designed.setDotsPerMeterX(3780);  // 96 dpi
  designed.setDotsPerMeterY(3780);
  return QFontMetrics(QApplication::font(), &designed);
}

// A length designed for a font unit (a digit's width, a line's height) of `unitWas`, for one of
// `unitNow`, rounded up.
int Scaled(int length, int unitNow, int unitWas) {
  const int was = std::max(1, unitWas);
  return (length * unitNow + was - 1) / was;
}

// Width and height a control needs so that its text is not cut (0: no need of its own).
QSize Needed(QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->wordWrap()) return {0, label->heightForWidth(label->width())};
    const int frame = 2 * label->frameWidth();
    return {fm.horizontalAdvance(WithoutMnemonic(label->text())) + 2 + frame, fm.height() + frame};
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return w->sizeHint();
  if (auto* button = qobject_cast<QPushButton*>(w))
    return {fm.horizontalAdvance(WithoutMnemonic(button->text())) + 12, fm.height() + 6};
  // A box shows as many characters as it was designed to show: it widens with the digits. A
  // value box also takes the room its whole value needs, so that a longer stored value (21.336
  // where 24 was designed for) never shows cut, as "1.336".
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
    int width = Scaled(Designed(w).width(), fm.horizontalAdvance(QLatin1Char('0')),
                       DesignedMetrics().horizontalAdvance(QLatin1Char('0')));
    if (auto* box = qobject_cast<QLineEdit*>(w); box && box->property(kWholeValue).toBool()) {
      const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
      const QMargins text = box->textMargins() + box->contentsMargins();
      width = std::max(width, fm.horizontalAdvance(box->text()) + 2 * frame + text.left() +
                                  text.right() + 2 * kLineEditMargin + 1);
    }
    // A list is also wide enough for its longest item beside the arrow (an editable one, with
    // the line edit's margins and its cursor, would scroll a longer one).
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0) {
      int widest = 0;
      for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      const QSize contents(widest + (combo->isEditable() ? 2 * kLineEditMargin + 2 : 0),
                           fm.height());
      width = std::max(
          width,
          combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width());
    }
    return {width, fm.height() + 6};
  }
  if (auto* frame = qobject_cast<QGroupBox*>(w))
    return {fm.horizontalAdvance(frame->title()) + 20, 0};
  return {0, 0};
}

void Grow(QWidget* w) {
  const QSize need = Needed(w);
  QRect g = w->geometry();
  if (need.height() > g.height() && !qobject_cast<QGroupBox*>(w)) g.setHeight(need.height());
  if (need.width() > g.width()) g.setWidth(need.width());
  w->setGeometry(g);
}

void PlaceBuddyLabel(QLabel* label) {
  const QWidget* box = label->buddy();
  const int width = std::max(label->property(kBuddyWidth).toInt(), Needed(label).width());
  const int right = box->x() - kLabelGap;
  // As tall as its box, or as its text where the box is lower (a scroll bar), centred beside it.
  const int height = std::max(box->height(), label->fontMetrics().height());
  label->setGeometry(right - width, box->y() - (height - box->height()) / 2, width, height);
}

// One axis of a rectangle: start and end (exclusive).
struct Span {
  int start, end;
};

Span Along(const QRect& r, bool across) {
  return across ? Span{r.left(), r.left() + r.width()} : Span{r.top(), r.top() + r.height()};
}

// The designed span of a control; a label beside a box counts as standing at the box's edge.
Span DesignedAlong(QWidget* w, bool across) {
  if (QLabel* label = BuddyLabel(w)) {
    const Span box = Along(Designed(label->buddy()), across);
    return across ? Span{box.start - kLabelGap, box.start - kLabelGap} : box;
  }
  return Along(Designed(w), across);
}

// Where a control's column or row begins: a label moves with its box.
int Anchor(QWidget* w, bool across) {
  if (QLabel* label = BuddyLabel(w)) return Along(label->buddy()->geometry(), across).start;
  return Along(w->geometry(), across).start;
}

bool Overlap(Span a, Span b) { return a.start < b.end && b.start < a.end; }

// Moves the controls at or beyond `from` on by `by`; a line that runs across `from` or ends there
// (an entry line down through rows that move, a rule up to the last entry line) stretches with them
// instead.
void Shift(const std::vector<QWidget*>& controls, bool across, int from, int by) {
  for (QWidget* c : controls) {
    const Span span = Along(c->geometry(), across);
    if (IsLine(c) && span.start < from && from <= span.end)
      c->resize(c->size() + (across ? QSize(by, 0) : QSize(0, by)));
    else if (Anchor(c, across) >= from)
      c->move(c->pos() + (across ? QPoint(by, 0) : QPoint(0, by)));
  }
}

// Moves columns right (across) or rows down until no control reaches into a neighbour it was
// designed clear of, and no label beside a box runs out of its parent's left margin. A line is
// moved on by the boxes and buttons it was drawn clear of, but never moves another control.
void Separate(const std::vector<QWidget*>& controls, bool across) {
  for (int pass = 0; pass < 200; ++pass) {
    bool moved = false;
    for (QWidget* b : controls) {
      const Span bNow = Along(b->geometry(), across);
      const Span bDesigned = DesignedAlong(b, across);
      if (across && BuddyLabel(b) && bNow.start < kMargin) {
        Shift(controls, across, Anchor(b, across), kMargin - bNow.start);
        moved = true;
        continue;
      }
      for (QWidget* a : controls) {
        // A label that grows over a line stands over it (and hides it behind its text).
        if (a == b || IsLine(a) || (IsLine(b) && qobject_cast<QLabel*>(a))) continue;
        const Span aDesigned = DesignedAlong(a, across);
        if (aDesigned.end > bDesigned.start || aDesigned.start >= bDesigned.start) continue;
        if (!Overlap(Along(a->geometry(), !across), Along(b->geometry(), !across))) continue;
        int gap = 0;
        if (across)
          gap = (BuddyLabel(a) || BuddyLabel(b))
                    ? kLabelGap
                    : std::clamp(bDesigned.start - aDesigned.end, 0, kLabelGap);
        const int deficit =
            Along(a->geometry(), across).end + gap - Along(b->geometry(), across).start;
        if (deficit > 0) {
          Shift(controls, across, Anchor(b, across), deficit);
          moved = true;
          break;
        }
      }
    }
    if (!moved) return;
  }
}

// The size a parent needs for its controls: each keeps the room it had to the designed edge, up
// to the margin. `offset` is where the controls' places start within the parent now, and
// `designedOffset` where they started in the designed size.
QSize NeededFor(const std::vector<QWidget*>& controls, QSize designed, QPoint offset,
                QPoint designedOffset) {
  QSize need(0, 0);
  for (QWidget* c : controls) {
    const QRect now = c->geometry().translated(offset);
    const QRect was = Designed(c).translated(designedOffset);
    const int roomRight = std::min(designed.width() - (was.left() + was.width()), kMargin);
    const int roomBelow = std::min(designed.height() - (was.top() + was.height()), kMargin);
    need = need.expandedTo(
        {now.left() + now.width() + roomRight, now.top() + now.height() + roomBelow});
  }
  return need;
}

std::vector<QWidget*> ControlsOf(QWidget* parent) {
  std::vector<QWidget*> controls;
  for (QObject* o : parent->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && Known(w)) controls.push_back(w);
  return controls;
}

void FitChildren(QWidget* parent);

// How much taller a frame's title band is at the user's font than with the program's font at the
// 96 dpi the places were designed for.
int TitleGrowth(const QGroupBox* frame) {
  if (frame->title().isEmpty()) return 0;
  return std::max(0, QFontMetrics(frame->font()).height() - DesignedMetrics().height());
}

// The controls of a frame keep their distance below its title as the title grows.
void ClearTitle(QGroupBox* frame, const std::vector<QWidget*>& inner) {
  const int growth = TitleGrowth(frame);
  int deficit = 0;
  for (QWidget* c : inner)
    if (!BuddyLabel(c))  // a label stands where its box does
      deficit = std::max(deficit, Designed(c).top() + growth - c->y());
  if (deficit > 0)
    for (QWidget* c : inner) c->move(c->pos() + QPoint(0, deficit));
}

// A tab control grows with the largest of its pages.
void FitTabs(QTabWidget* tabs) {
  const QRect designed = Designed(tabs);
  // Every tab caption shows on the strip, without scroll buttons.
  QSize need = tabs->size().expandedTo({tabs->tabBar()->sizeHint().width() + 4, 0});
  // The pages start below the strip and the pane's frame, which are taller at a larger font; the
  // style tells where (the tab control lays its pages out only once shown).
  QStyleOptionTabWidgetFrame pane;
  pane.initFrom(tabs);
  pane.lineWidth = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
  pane.shape = QTabBar::RoundedNorth;
  pane.tabBarSize = tabs->tabBar()->sizeHint();
  pane.tabBarRect = QRect(QPoint(0, 0), pane.tabBarSize);
  const QRect contents =
      tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &pane, tabs);
  const int strip = std::max(kTabStrip, tabs->height() - contents.height());
  for (int i = 0; i < tabs->count(); ++i) {
    QWidget* page = tabs->widget(i);
    FitChildren(page);
    need =
        need.expandedTo(NeededFor(ControlsOf(page), designed.size(), {0, strip}, {0, kTabStrip}));
  }
  tabs->resize(need);
}

// Fits the controls of one parent, the frames and tab controls among them first.
void FitChildren(QWidget* parent) {
  const std::vector<QWidget*> controls = ControlsOf(parent);
  for (QWidget* c : controls) {
    if (auto* tabs = qobject_cast<QTabWidget*>(c))
      FitTabs(tabs);
    else if (const std::vector<QWidget*> inner = ControlsOf(c); !inner.empty()) {
      if (auto* frame = qobject_cast<QGroupBox*>(c)) ClearTitle(frame, inner);
      FitChildren(c);
      if (qobject_cast<QGroupBox*>(c))
        c->resize(c->size().expandedTo(NeededFor(inner, Designed(c).size(), {}, {})));
    }
  }
  Separate(controls, false);
  Separate(controls, true);
}

void AllControls(QWidget* parent, std::vector<QWidget*>& out) {
  for (QWidget* c : ControlsOf(parent)) {
    out.push_back(c);
    if (auto* tabs = qobject_cast<QTabWidget*>(c))
      for (int i = 0; i < tabs->count(); ++i) AllControls(tabs->widget(i), out);
    else
      AllControls(c, out);
  }
}

}  // namespace

QString WithoutMnemonic(QString text) {
  text.replace("&&", "\x01");
  text.remove('&');
  text.replace("\x01", "&");
  return text.trimmed();
}

void RememberDesignedPlace(QWidget* w) { w->setProperty(kDesigned, w->geometry()); }

void SetBuddyLabel(QLabel* label, QWidget* box, int width) {
  label->setBuddy(box);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setProperty(kBuddyWidth, width);
}

QSize ScaledToText(const QWidget* window, const QSize& designed) {
  const QFontMetrics now = window->fontMetrics();
  const QFontMetrics was = DesignedMetrics();
  return designed.expandedTo({Scaled(designed.width(), now.horizontalAdvance(QLatin1Char('0')),
                                     was.horizontalAdvance(QLatin1Char('0'))),
                              Scaled(designed.height(), now.height(), was.height())});
}

void ShowWholeValue(QLineEdit* box) { box->setProperty(kWholeValue, true); }

void SetDesignedClientSize(QWidget* window, const QSize& size) {
  window->setProperty(kDesignedClient, size);
}

void FitToText(QWidget* window) {
  QWidget* holder = ControlsHolder(window);
  std::vector<QWidget*> all;
  AllControls(holder, all);
  for (QWidget* w : all) Designed(w);
  for (QWidget* w : all)
    if (!BuddyLabel(w)) Grow(w);
  for (QWidget* w : all)
    if (QLabel* label = BuddyLabel(w)) PlaceBuddyLabel(label);
  FitChildren(holder);
  const QVariant client = holder->property(kDesignedClient);
  if (client.isValid()) {
    const QSize designed = client.toSize();
    holder->setFixedSize(designed.expandedTo(NeededFor(ControlsOf(holder), designed, {}, {})));
    FitWindowToPage(window);
  }
}

}  // namespace tesk
