/*
 * Turns a table of control descriptions into live Qt widgets and keeps them reachable by name.
 * BuildForm makes the widgets in table order, records each designed place, then ties labels to
 * their boxes in a second pass and fits the whole window once at the end. A parent must therefore
 * stand earlier in the table than its children, while a label may name a box that comes later.
 * Typing limits live on as filter objects owned by their boxes. SetClientSizeTwips reads the
 * places of finished controls, so it belongs after BuildForm.
 */
#include "services/ui/FormBuilder.h"

#include "services/ui/ControlFit.h"
#include "services/ui/ScreenFit.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QFrame>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <stdexcept>

namespace tesk {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Splits "SSTab1/2" into the tab control and the page.
bool TabPageOf(const std::string& parent, std::string& tabs, int& page) {
  // The outputs are written only when a slash is found. The page number is read digit by digit, so
  // "SSTab1/12" gives 1, then 1 * 10 + 2 = 12.
  const auto slash = parent.find('/');
  if (slash == std::string::npos) return false;
  tabs = parent.substr(0, slash);
  page = 0;
  for (char digit : parent.substr(slash + 1)) page = page * 10 + (digit - '0');
  return true;
}

// "[text]" is an accessible name only: the control shows no caption.
bool NameOnly(const std::string& caption) {
  // The size test keeps a lone "[" from matching itself at both ends, which would make the length
  // size() - 2 in AccessibleCaption wrap round.
  return caption.size() >= 2 && caption.front() == '[' && caption.back() == ']';
}

QString ShownCaption(const ControlSpec& c) {
  return NameOnly(c.caption) ? QString() : q(c.caption);
}

QString AccessibleCaption(const ControlSpec& c) {
  return NameOnly(c.caption) ? q(c.caption.substr(1, c.caption.size() - 2)) : q(c.caption);
}

// A line one pixel wide filled whole, so that at a scale of 1.5 it still covers a full device
// pixel (a style's centred 1-pixel stroke can fall between device pixels and vanish).
class SolidLine : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  // A line stops short of the text of a label drawn over it (the column captions over the entry
  // lines of the parameter forms), so it never runs through the letters.
  void paintEvent(QPaintEvent*) override {
    QRegion area(rect());
    for (QObject* o : parentWidget()->children()) {
      const auto* label = qobject_cast<const QLabel*>(o);
      if (!label || !label->isVisible() || label->text().isEmpty() ||
          !label->geometry().intersects(geometry()))
        continue;
      const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
      // The rectangle the text really occupies, not the whole label, so a wide label with a short
      // text hides little of the line.
      const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(),
                                                      flags, label->isEnabled(), label->text());
      // The text rectangle is in the label's coordinates and the region in the line's. With the
      // label at (100, 50) and the line at (80, 58), it shifts by (20, -8).
      area -= QRegion(text.adjusted(-2, 0, 2, 0).translated(label->pos() - pos()));
    }
    QPainter p(this);
    p.setClipRegion(area);
    p.fillRect(rect(), palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
  }
};

QWidget* Make(const ControlSpec& c, QWidget* parent) {
  const QString caption = ShownCaption(c);
  switch (c.kind) {
    case ControlKind::Tabs: {
      auto* tabs = new QTabWidget(parent);
      // An empty caption still splits into one empty part, so a tab control gets at least one
      // page.
      for (const QString& page : caption.split('|')) {
        auto* w = new QWidget(tabs);
        // The count is read before addTab, so it equals the index this page is about to get, the
        // same k as in a parent "Tabs/k".
        w->setObjectName(q(c.name) + "_Page" + QString::number(tabs->count()));
        tabs->addTab(w, page);
      }
      return tabs;
    }
    case ControlKind::Frame:
      return new QGroupBox(caption, parent);
    case ControlKind::Label:
      return new QLabel(caption, parent);
    case ControlKind::TextBox:
      return new QLineEdit(parent);
    case ControlKind::ReadOnlyBox: {
      auto* box = new QLineEdit(parent);
      box->setReadOnly(true);
      box->setFocusPolicy(Qt::NoFocus);
      return box;
    }
    case ControlKind::MultiLineBox: {
      auto* box = new QPlainTextEdit(parent);
      box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      // Tab moves on to the next control instead of inserting a tab character.
      box->setTabChangesFocus(true);
      return box;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(caption, parent);
    case ControlKind::Option:
      return new QRadioButton(caption, parent);
    case ControlKind::Button:
      return new QPushButton(caption, parent);
    case ControlKind::Combo:
      return new QComboBox(parent);
    case ControlKind::Picture:
      return new PictureBox(parent);
    case ControlKind::ScrollBar:
      return new QScrollBar(c.width > c.height ? Qt::Horizontal : Qt::Vertical, parent);
    case ControlKind::Line: {
      auto* line = new SolidLine(parent);
      line->setFrameShape(c.width > c.height ? QFrame::HLine : QFrame::VLine);
      line->setFrameShadow(QFrame::Plain);
      return line;
    }
  }
  return nullptr;
}

}  // namespace

// The element is taken by value, so growing the table cannot disturb it. With left 480, lo 1 and
// pitch 960, element 3 lands at 480 + 960 * 2 = 2400. Nothing is added when lo exceeds hi.
void AddArray(std::vector<ControlSpec>& table, ControlSpec element, int lo, int hi, int pitch) {
  for (int i = lo; i <= hi; ++i) {
    ControlSpec c = element;
    c.name = element.name + "_" + std::to_string(i);
    c.left = element.left + pitch * (i - lo);
    // QString::arg warns at run time when the text has no place marker, hence the test first.
    if (element.caption.find("%1") != std::string::npos)
      c.caption = q(element.caption).arg(i).toStdString();
    table.push_back(c);
  }
}

void PictureBox::setPainter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

// Draws through the same painter function as the screen, at one image pixel per logical pixel. The
// fill is needed because a new QImage holds uninitialised data.
QImage PictureBox::render() const {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  if (painter_) {
    QPainter p(&image);
    painter_(p, rect());
  }
  return image;
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (painter_) painter_(p, rect());
}

// Being a child of the box, the filter is deleted with it. The key filter stops most excess before
// it is inserted; the two signal handlers keep the last two texts so that other insertions can be
// undone.
TypingLimitFilter::TypingLimitFilter(int limit, QLineEdit* box)
    : QObject(box), limit_(limit), box_(box), now_(box->text()) {
  box->installEventFilter(this);
  connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
    before_ = now_;
    now_ = text;
  });
  connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited may come before or after textChanged for the same edit.
    const QString previous = now_ == text ? before_ : now_;
    // The second test lets an overlong text shrink: at limit 5, going from 9 characters to 8 is
    // accepted. setText emits textChanged but not textEdited, so the undo does not call this
    // handler again.
    if (text.size() > limit_ && text.size() > previous.size()) box_->setText(previous);
  });
}

// Returning true swallows the key; false lets the box handle it.
bool TypingLimitFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  QString added = key->text();
  // Paste is tested first because its shortcut would otherwise pass as a control key. Other
  // control characters and Ctrl or Alt combinations go through, and any text they insert meets the
  // textEdited handler.
  if (key->matches(QKeySequence::Paste))
    added = QGuiApplication::clipboard()->text();
  else if (added.isEmpty() || added.at(0).unicode() < 32 || added.at(0).unicode() == 127 ||
           (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  // Typed text replaces the selection: 5 characters with 2 selected and 1 typed leave 4.
  const qsizetype after = box_->text().size() - box_->selectedText().size() + added.size();
  // A replacement that does not lengthen an already overlong text is allowed, as in the textEdited
  // handler.
  return after > limit_ && after > box_->text().size();
}

std::string BuiltForm::windowName() const {
  if (!window_ || window_->objectName().isEmpty()) return "the window";
  return window_->objectName().toStdString();
}

QWidget* BuiltForm::find(const std::string& name) const {
  const auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second;
}

QWidget* BuiltForm::widget(const std::string& name) const {
  if (QWidget* w = find(name)) return w;
  throw std::logic_error("no control named \"" + name + "\" in " + windowName());
}

QWidget* BuiltForm::widget(const std::string& name, int index) const {
  return widget(name + "_" + std::to_string(index));
}

void BuiltForm::wrongKind(const std::string& name, const char* kind) const {
  throw std::logic_error("the control \"" + name + "\" in " + windowName() + " is not a " + kind);
}

// Stops at the first missing index or non-button, so list positions equal array indices. An array
// that starts at 1 gives an empty list.
QList<QAbstractButton*> BuiltForm::group(const std::string& name) const {
  QList<QAbstractButton*> members;
  for (int i = 0;; ++i) {
    auto* b = qobject_cast<QAbstractButton*>(find(name + "_" + std::to_string(i)));
    if (!b) return members;
    members.push_back(b);
  }
}

// Uses find, so an unknown tab control gives -1 instead of throwing. The widget may be nested at
// any depth, but a page itself is not its own ancestor and gives -1.
int BuiltForm::tabOf(const QWidget* w, const std::string& tabsName) const {
  const auto* tabs = qobject_cast<const QTabWidget*>(find(tabsName));
  if (!tabs) return -1;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->widget(i)->isAncestorOf(w)) return i;
  return -1;
}

// A label 375 twips tall holds two lines of text, so it wraps whatever the font.
constexpr int kTwoLineLabelTwips = 375;

BuiltForm BuildForm(QWidget* window, const std::vector<ControlSpec>& table) {
  BuiltForm form(window);
  // Holds pointers into the caller's table, valid because the table is const and outlives this
  // call.
  std::vector<std::pair<const ControlSpec*, QWidget*>> built;
  QWidget* holder = ControlsHolder(window);
  for (const ControlSpec& c : table) {
    QWidget* parent = holder;
    int topOffset = 0;
    std::string tabsName;
    int page = 0;
    if (TabPageOf(c.parent, tabsName, page)) {
      parent = form.tabs(tabsName)->widget(page);
      // Page children are placed from below the strip: a top of 480 becomes 480 - 360 = 120 twips,
      // or 8 pixels.
      topOffset = kTabStripTwips;
    } else if (!c.parent.empty()) {
      parent = form.widget(c.parent);
    }
    QWidget* w = Make(c, parent);
    w->setObjectName(q(c.name));
    w->setGeometry(TwipsToPixels(c.left), TwipsToPixels(c.top - topOffset), TwipsToPixels(c.width),
                   TwipsToPixels(c.height));
    if (c.help) w->setProperty("helpContext", c.help);
    // A tab control's caption is a joined list of page titles, which would make a poor name for
    // the whole control.
    if (c.kind != ControlKind::Line && c.kind != ControlKind::Picture &&
        c.kind != ControlKind::Tabs)
      w->setAccessibleName(WithoutMnemonic(AccessibleCaption(c)));
    if (c.limit > 0)
      if (auto* box = qobject_cast<QLineEdit*>(w)) {
        new TypingLimitFilter(c.limit, box);
        ShowWholeValue(box);
      }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      // A label drawn two lines tall wraps; a one-line label stays on one line.
      label->setWordWrap(c.height >= kTwoLineLabelTwips);
    }
    // Must come before FitToText moves anything, or a grown place would be remembered as the
    // designed one.
    RememberDesignedPlace(w);
    form.add(c.name, w);
    built.emplace_back(&c, w);
  }
  // Runs after all controls exist, so that a buddy later in the table is found; an unknown buddy
  // name throws. The label's text replaces the accessible name the box got from its own caption.
  for (auto& [c, w] : built) {
    if (c->kind != ControlKind::Label || c->buddy.empty()) continue;
    auto* label = static_cast<QLabel*>(w);
    QWidget* buddy = form.widget(c->buddy);
    SetBuddyLabel(label, buddy, TwipsToPixels(c->width));
    buddy->setAccessibleName(WithoutMnemonic(label->text()));
  }
  FitToText(window);
  return form;
}

// Refits the whole window, since a longer label can push its neighbours and enlarge the window.
void FitLabel(QLabel* label) { FitToText(label->window()); }

// Switching options emits toggled for the one going off as well, which is ignored. The button is
// the connection's context, so the connection ends with it.
void OnOptionClick(const QList<QAbstractButton*>& group, std::function<void(int index)> click) {
  for (qsizetype i = 0; i < group.size(); ++i)
    QObject::connect(group[i], &QAbstractButton::toggled, group[i], [click, i](bool on) {
      if (on) click(static_cast<int>(i));
    });
}

void SetClientSizeTwips(QWidget* window, int outerWidth, int outerHeight,
                        const std::vector<QWidget*>& mustShow) {
  QWidget* holder = ControlsHolder(window);
  int width = TwipsToPixels(outerWidth - 90);
  int height = TwipsToPixels(outerHeight - 405);
  for (QWidget* w : mustShow) {
    // Mapped to the holder because a control inside a frame or page has its position relative to
    // that parent.
    const QRect g(w->mapTo(holder, QPoint(0, 0)), w->size());
    // QRect::right() is left + width - 1, hence the + 1. A control at 100, 50 wide, needs 149 + 1
    // + 4 = 154 pixels.
    width = std::max(width, g.right() + 1 + TwipsToPixels(60));
    height = std::max(height, g.bottom() + 1 + TwipsToPixels(60));
  }
  // The size must be set before fitting, because FitToText takes it as its minimum.
  SetDesignedClientSize(holder, {width, height});
  FitToText(window);
}

}  // namespace tesk
