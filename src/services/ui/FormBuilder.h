#pragma once
// Builds a large window's controls from one table (name, kind, caption, parent, place in twips,
// typing limit, help context) and finds them again by name. The structural tests walk the same
// table.
//
// How to declare a window:
//   std::vector<ControlSpec> t = {
//     {"SSTab1", ControlKind::Tabs, "Development|Defaults", "", 120, 120, 11055, 7215},
//     {"Frame1", ControlKind::Frame, "Panel specification", "SSTab1/0", 240, 480, 10575, 2535},
//     {"Label1", ControlKind::Label, "Entry height", "Frame1", 0, 360, 0, 285, 0, 0,
//     "txtEntryHeight"},
//     {"txtEntryHeight", ControlKind::TextBox, "", "Frame1", 2280, 360, 1095, 285, 5, 2310},
//   };
//   AddArray(t, {"txtEntryCenters", ControlKind::TextBox, "Entry spacing P%1", "Frame6", 480, 1320,
//                615, 288, 5}, 1, 5, 960);          // txtEntryCenters_1 .. _5, 960 twips apart
//   BuiltForm form = BuildForm(window, t);
//   form.box("txtEntryCenters", 2)->setText("60");
//
// Rules the builder applies:
// - objectName is the table's name; an array element is "Name_i".
// - 15 twips are one pixel. A parent "SSTab1/k" is page k of the tab control SSTab1; places on a
//   page count from the tab control's top-left, tab strip included (the strip's 360 twips are
//   taken off). Tab captions are the caption split at "|".
// - Controls keep their places at the designed font; where the user's font needs more room, they
//   grow and move apart and the window grows (ControlFit.h). A label with a buddy (the last
//   column) stands at the buddy's top, right-aligned, its right edge 60 twips left of the box, as
//   wide as its own width or, with none, as its text; it gives the buddy its accessible name and
//   its "&" mnemonic. Every other control's accessible name is its caption without "&" (a text
//   box's caption is only its accessible name, never its text).
// - A label drawn 375 twips or taller wraps.
// - The typing limit acts on typed and pasted input only (TypingLimitFilter), never through
//   setMaxLength, so a value set by the program is never cut.
// - The help context is kept as the widget property "helpContext".
// - A caption in brackets, "[Pillar P1 left]", is only the accessible name: the control shows none.
// - A frame widens to its title.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tesk {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTabStripTwips = 360;
inline int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

enum class ControlKind {
  Tabs,          // QTabWidget; caption: the tab captions joined by "|"
  Frame,         // QGroupBox
  Label,         // QLabel
  TextBox,       // QLineEdit
  ReadOnlyBox,   // QLineEdit, read-only (derived values, captions of drawings)
  MultiLineBox,  // QPlainTextEdit with a vertical scroll bar
  CheckBox,      // QCheckBox
  Option,        // QRadioButton; the members of a group are an array Name_0 .. Name_k
  Button,        // QPushButton
  Combo,         // QComboBox, drop-down list (not editable)
  Picture,       // PictureBox
  Line,          // a 1-pixel line, vertical or horizontal by its place
  ScrollBar,     // QScrollBar, horizontal or vertical by its place
};

struct ControlSpec {
  std::string name;
  ControlKind kind;
  std::string caption;
  std::string parent;  // "" the window, a frame's name, or "Tabs/k" for page k
  int left = 0, top = 0, width = 0, height = 0;  // twips
  int limit = 0;                                 // typing limit in characters, 0 none
  int help = 0;                                  // help context, 0 none
  std::string buddy = {};                        // labels: the box they name
};

// Appends elements lo..hi of an array: "name_i", left moved by `pitch` twips per element, "%1" in
// the caption replaced by i.
void AddArray(std::vector<ControlSpec>& table, ControlSpec element, int lo, int hi, int pitch);

// A widget that paints through a function (plans, diagrams, pictures); the function gets the
// widget's rectangle.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  using Painter = std::function<void(QPainter&, const QRect&)>;
  explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {}
  void setPainter(Painter painter);
  // Renders the picture into an image of the widget's size (for tests and the clipboard).
  QImage render() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Painter painter_;
};

// Refuses typed or pasted text that would make the box longer than the limit; a text set by the
// program may be longer (it is never cut) and can still be shortened. Keys are filtered before
// they reach the box; any other user insertion (context-menu paste, drop) that passes the limit is
// undone at once.
class TypingLimitFilter : public QObject {
 public:
  TypingLimitFilter(int limit, QLineEdit* box);
  int limit() const { return limit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int limit_;
  QLineEdit* box_;
  QString before_, now_;  // the box's last two texts
};

// The controls of a window by name. A lookup by a name the window does not have, or of a control
// as a kind it is not, is a fault in the program: it throws std::logic_error naming the name, so a
// misspelt name fails where it is written, not at a later use of a null pointer.
class BuiltForm {
 public:
  explicit BuiltForm(const QWidget* window = nullptr) : window_(window) {}

  QWidget* widget(const std::string& name) const;
  QWidget* widget(const std::string& name, int index) const;  // the array element name_index
  // The control, or nullptr when the window has none of that name: for code that asks whether
  // a control exists.
  QWidget* find(const std::string& name) const;
  template <class T>
  T* get(const std::string& name) const {
    return as<T>(widget(name), name);
  }

  QLineEdit* box(const std::string& name) const { return get<QLineEdit>(name); }
  QLineEdit* box(const std::string& name, int index) const {
    return as<QLineEdit>(widget(name, index), name);
  }
  QCheckBox* check(const std::string& name) const { return get<QCheckBox>(name); }
  QCheckBox* check(const std::string& name, int index) const {
    return as<QCheckBox>(widget(name, index), name);
  }
  QLabel* label(const std::string& name) const { return get<QLabel>(name); }
  QTabWidget* tabs(const std::string& name) const { return get<QTabWidget>(name); }
  // An option group: members name_0, name_1, ... in index order.
  QList<QAbstractButton*> group(const std::string& name) const;

  // The tab page (0..) of `tabs` that holds the widget, or -1.
  int tabOf(const QWidget* w, const std::string& tabs = "SSTab1") const;

  const std::map<std::string, QWidget*>& all() const { return widgets_; }
  void add(const std::string& name, QWidget* w) { widgets_[name] = w; }

 private:
  template <class T>
  T* as(QWidget* w, const std::string& name) const {
    T* typed = qobject_cast<T*>(w);
    if (!typed) wrongKind(name, T::staticMetaObject.className());
    return typed;
  }
  [[noreturn]] void wrongKind(const std::string& name, const char* kind) const;
  std::string windowName() const;

  const QWidget* window_;
  std::map<std::string, QWidget*> widgets_;
};

BuiltForm BuildForm(QWidget* window, const std::vector<ControlSpec>& table);

// Fits the label's window again after the label's text has changed (unit labels).
void FitLabel(QLabel* label);

// Calls `click(index)` whenever a member of the group becomes selected, also when the program
// selects it (SetArrayIndex clears first, so a re-selection runs it too).
void OnOptionClick(const QList<QAbstractButton*>& group, std::function<void(int index)> click);

// Window size from the window's outer size in twips: the client is 90 x 405 twips smaller; it
// grows to 60 twips below the lowest visible control that would otherwise be cut, and where the
// font made the controls need more room.
void SetClientSizeTwips(QWidget* window, int outerWidth, int outerHeight,
                        const std::vector<QWidget*>& mustShow = {});

}  // namespace tesk
