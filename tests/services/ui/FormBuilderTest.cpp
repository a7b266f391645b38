// The table-driven window builder: names, places, growth where the font would cut a text, the
// typing limit and option-group clicks.
#include "services/ui/ControlFit.h"
#include "services/ui/FormBuilder.h"
#include "services/ui/ControlFit.h"
#include "services/ui/FormLoading.h"
#include "services/ui/WindowServices.h"
#include "support/ScriptedMessagePort.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tesk {
namespace {

void Type(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

void Backspace(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

std::vector<ControlSpec> SmallTable() {
  std::vector<ControlSpec> t = {
      {"SSTab1", ControlKind::Tabs, "First|Second", "", 120, 120, 6000, 4000},
      {"Frame1", ControlKind::Frame, "Frame", "SSTab1/1", 240, 480, 5000, 3000},
      {"txtDepth", ControlKind::TextBox, "", "Frame1", 3000, 360, 1095, 285, 5},
      {"lblDepth", ControlKind::Label, "A label far longer than the room to its left", "Frame1", 0,
       0, 0, 285, 0, 0, "txtDepth"},
      {"chkShort", ControlKind::CheckBox, "A check box caption wider than its place", "Frame1", 240,
       900, 300, 285},
      {"cmdGo", ControlKind::Button, "&Go", "", 120, 4300, 1335, 375},
  };
  AddArray(t, {"optKind", ControlKind::Option, "Kind %1", "Frame1", 240, 1500, 1200, 285}, 0, 2,
           1300);
  return t;
}

TEST(FormBuilder, PlacesControlsByTwipsUnderTheirParents) {
  QDialog window;
  const BuiltForm form = BuildForm(&window, SmallTable());
  QTabWidget* tabs = form.tabs("SSTab1");
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "Second");
  EXPECT_EQ(form.widget("Frame1")->parentWidget(), tabs->widget(1));
  EXPECT_EQ(form.widget("Frame1")->pos(), QPoint(16, (480 - 360) / 15));  // the tab strip taken off
  // The box's column moves right only as far as its long label needs.
  EXPECT_EQ(form.widget("txtDepth")->y(), 24);
  EXPECT_GE(form.widget("txtDepth")->x(), 200);
  EXPECT_EQ(form.widget("txtDepth")->objectName(), "txtDepth");
  EXPECT_EQ(form.tabOf(form.widget("txtDepth")), 1);
  EXPECT_EQ(form.widget("cmdGo")->parentWidget(), &window);
  EXPECT_EQ(form.widget("cmdGo")->accessibleName(), "Go");
  EXPECT_EQ(form.widget("cmdGo")->property("helpContext"), QVariant());

  const QList<QAbstractButton*> group = form.group("optKind");
  ASSERT_EQ(group.size(), 3);
  EXPECT_EQ(group[2]->objectName(), "optKind_2");
  EXPECT_EQ(group[2]->text(), "Kind 2");
  EXPECT_EQ(group[2]->x(), (240 + 2 * 1300) / 15);
}

TEST(FormBuilder, GrowsOnlyWhereTheTextWouldBeCut) {
  QDialog window;
  const BuiltForm form = BuildForm(&window, SmallTable());
  QLabel* label = form.label("lblDepth");
  QWidget* box = form.widget("txtDepth");
  // The buddy label keeps its right edge 60 twips left of the box and grows leftwards, as far as
  // the frame's margin; beyond that the box moves right.
  EXPECT_EQ(label->geometry().right() + 1, box->x() - 4);
  EXPECT_EQ(label->x(), 8);
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
  EXPECT_EQ(label->buddy(), box);
  EXPECT_EQ(box->accessibleName(), label->text());
  QWidget* check = form.widget("chkShort");
  EXPECT_GE(check->width(), check->sizeHint().width());
  EXPECT_EQ(check->x(), 16);
  // A button whose caption fits keeps its place.
  EXPECT_EQ(form.widget("cmdGo")->size(), QSize(89, 25));
}

// A label without a width of its own is as wide as its text: it covers no control to its left on
// its line, and where it needs more room the box's column, the frame and the window move or grow.
TEST(FormBuilder, LabelsTakeOnlyTheirTextsRoomAndCoverNoControl) {
  QDialog window;
  const std::vector<ControlSpec> table = {
      {"Frame10", ControlKind::Frame, "Active seam mining", "", 240, 240, 4095, 1095},
      {"cmdCMRR", ControlKind::Button, "CMRR Estimator", "Frame10", 120, 300, 1695, 375},
      {"txtCMRR", ControlKind::TextBox, "", "Frame10", 2760, 360, 1095, 285},
      {"lblCMRR", ControlKind::Label, "CMRR", "Frame10", 0, 0, 0, 285, 0, 0, "txtCMRR"},
      {"chkRowA", ControlKind::CheckBox, "Row A", "Frame10", 120, 720, 1095, 285},
      {"txtWidthA", ControlKind::TextBox, "", "Frame10", 2760, 720, 1095, 285},
      {"lblwidRowA", ControlKind::Label, "Rib-to-Rib Width of row A", "Frame10", 0, 0, 0, 285, 0, 0,
       "txtWidthA"},
      {"cmdOK", ControlKind::Button, "OK", "", 4440, 1440, 900, 375},
  };
  const BuiltForm form = BuildForm(&window, table);
  SetClientSizeTwips(&window, 4800, 2400);
  window.show();
  const auto hitAtCentre = [&](const char* name) {
    QWidget* w = form.widget(name);
    return window.childAt(w->mapTo(&window, w->rect().center())) == w;
  };
  for (const char* name : {"cmdCMRR", "txtCMRR", "chkRowA", "txtWidthA", "cmdOK"})
    EXPECT_TRUE(hitAtCentre(name)) << name;
  QLabel* cmrr = form.label("lblCMRR");
  EXPECT_EQ(cmrr->width(), cmrr->fontMetrics().horizontalAdvance("CMRR") + 2);
  EXPECT_GT(cmrr->x(), form.widget("cmdCMRR")->geometry().right());
  QWidget* row = form.widget("chkRowA");
  QLabel* width = form.label("lblwidRowA");
  EXPECT_GE(width->x(), row->geometry().right() + 1 + 4);
  EXPECT_EQ(width->geometry().right() + 1 + 4, form.widget("txtWidthA")->x());

  // A longer text (a unit label) moves the column on and grows the frame and the window.
  const int windowWidth = window.width();
  width->setText("Rib-to-Rib Width of row A, measured from rib to rib (ft)");
  FitLabel(width);
  EXPECT_GE(width->x(), row->geometry().right() + 1 + 4);
  QWidget* frame = form.widget("Frame10");
  EXPECT_LE(form.widget("txtWidthA")->geometry().right(), frame->width() - 1);
  EXPECT_GT(window.width(), windowWidth);
  EXPECT_LE(frame->geometry().right(), window.width() - 1);
  for (const char* name : {"cmdCMRR", "txtCMRR", "chkRowA", "txtWidthA", "cmdOK"})
    EXPECT_TRUE(hitAtCentre(name)) << name;
}

TEST(FormBuilder, TypingLimitActsOnTypedTextOnly) {
  QDialog window;
  const BuiltForm form = BuildForm(&window, SmallTable());
  QLineEdit* box = form.box("txtDepth");
  EXPECT_EQ(box->maxLength(), 32767);  // never cut by the program
  box->setText("1234567");             // a value set by the program stays whole
  EXPECT_EQ(box->text(), "1234567");
  box->setCursorPosition(7);
  Type(box, "8");
  EXPECT_EQ(box->text(), "1234567");
  Backspace(box);
  EXPECT_EQ(box->text(), "123456");  // shortening still works
  box->clear();
  Type(box, "123456");
  EXPECT_EQ(box->text(), "12345");
}

TEST(FormBuilder, OptionClickRunsOnEverySelection) {
  test::ScriptedMessagePort port;
  QDialog window;
  const BuiltForm form = BuildForm(&window, SmallTable());
  std::vector<int> clicks;
  OnOptionClick(form.group("optKind"), [&](int i) { clicks.push_back(i); });
  SetArrayIndex(form.group("optKind"), 1);
  SetArrayIndex(form.group("optKind"), 1);  // unchanged, runs again
  SetArrayIndex(form.group("optKind"), 2);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2}));
  SetArrayIndex(form.group("optKind"), 3);
  EXPECT_EQ(port.last().prompt, "Internal Error: SetArrayIndex. Check input/form data.");
  EXPECT_EQ(GetArrayIndex(form.group("optKind")), 0);  // none selected
}

// A misspelt name, or a control taken as a kind it is not, fails at the lookup naming the name;
// asking whether a control exists does not fail.
TEST(FormBuilder, ALookupByAMissingNameFailsNamingIt) {
  QDialog window;
  window.setObjectName("frmSmall");
  const BuiltForm form = BuildForm(&window, SmallTable());
  const auto failure = [](const std::function<void()>& lookup) -> std::string {
    try {
      lookup();
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "no failure";
  };
  EXPECT_EQ(failure([&] { form.box("txtDepht"); }), "no control named \"txtDepht\" in frmSmall");
  EXPECT_EQ(failure([&] { form.widget("optKind", 3); }),
            "no control named \"optKind_3\" in frmSmall");
  EXPECT_EQ(failure([&] { form.box("cmdGo"); }),
            "the control \"cmdGo\" in frmSmall is not a QLineEdit");
  EXPECT_EQ(form.box("txtDepth")->objectName(), "txtDepth");
  EXPECT_EQ(form.find("txtDepht"), nullptr);
  EXPECT_EQ(form.group("optKind").size(), 3);
  EXPECT_EQ(form.tabOf(form.widget("txtDepth"), "NoTabs"), -1);
}

TEST(FormLoading, ScopeSetsAndRestores) {
  FormLoading flag;
  {
    FormLoadingScope outer(flag);
    EXPECT_TRUE(flag);
    { FormLoadingScope inner(flag); }
    EXPECT_TRUE(flag);
  }
  EXPECT_FALSE(flag);
}

TEST(FormBuilder, ClientSizeFromTheOuterSize) {
  QDialog window;
  const BuiltForm form = BuildForm(&window, SmallTable());
  SetClientSizeTwips(&window, 6300, 5200);
  EXPECT_EQ(window.size(), QSize(TwipsToPixels(6300 - 90), TwipsToPixels(5200 - 405)));
  SetClientSizeTwips(&window, 6300, 4500, {form.widget("cmdGo")});  // the button would be cut
  EXPECT_EQ(window.height(), form.widget("cmdGo")->geometry().bottom() + 1 + 4);
}

// A window laid out by Qt's layouts keeps its designed size at the program's font and grows with a
// larger one: as many digits wide and lines high as designed.
TEST(FormBuilder, LaidOutWindowScaledToItsText) {
  QDialog window;
  const QSize designed(680, 340);
  EXPECT_EQ(ScaledToText(&window, designed), designed);
  QFont larger = QApplication::font();
  larger.setPointSizeF(larger.pointSizeF() * 1.5);
  window.setFont(larger);
  const QSize size = ScaledToText(&window, designed);
  const QFontMetrics was(QApplication::font());
  const QFontMetrics now(larger);
  const auto digits = [](int width, const QFontMetrics& fm) {
    return double(width) / fm.horizontalAdvance(QLatin1Char('0'));
  };
  EXPECT_GE(digits(size.width(), now), digits(designed.width(), was));
  EXPECT_GE(double(size.height()) / now.height(), double(designed.height()) / was.height());
}

// An entry-line diagram in a frame on a tab page, as the parameter forms draw it, at the program's
// font and at one half as large again: the frame's controls keep their room below its title, the
// box widens with its digits, the rule under the boxes stays under them, the entry lines still
// meet that rule, the frame stays on its page, and the entry line stops short of the caption's
// letters drawn over it.
TEST(FormBuilder, LinesKeepTheirPlacesAmongGrownTexts) {
  const std::vector<ControlSpec> table = {
      {"SSTab1", ControlKind::Tabs, "Page", "", 120, 120, 6000, 3000},
      {"frmAdvanced", ControlKind::Frame, "Advanced geometry data", "SSTab1/0", 240, 1200, 5000,
       1695},
      {"Label14", ControlKind::Label, "Crosscut angle", "frmAdvanced", 360, 240, 2400, 240},
      {"Line2_2", ControlKind::Line, "", "frmAdvanced", 1080, 240, 15, 1200},
      {"txtAngle", ControlKind::TextBox, "", "frmAdvanced", 420, 480, 615, 288},
      {"Line2_11", ControlKind::Line, "", "frmAdvanced", 285, 780, 3000, 15},
      {"txtAngle_2", ControlKind::TextBox, "", "frmAdvanced", 2640, 480, 615, 288},
      {"Line2_10", ControlKind::Line, "", "frmAdvanced", 3285, 240, 15, 1200},
  };
  int designedBelowTitle = 0;
  double designedDigits = 0;
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    QDialog window;
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * scale);
    window.setFont(font);
    const BuiltForm form = BuildForm(&window, table);
    window.show();
    QApplication::processEvents();
    auto* frame = static_cast<QGroupBox*>(form.widget("frmAdvanced"));
    QWidget* box = form.widget("txtAngle");
    QWidget* entry = form.widget("Line2_2");
    QWidget* rule = form.widget("Line2_11");
    QLabel* caption = form.label("Label14");
    if (scale == 1.0) {
      EXPECT_EQ(entry->geometry(), QRect(1080 / 15, 240 / 15, 1, 1200 / 15));
      EXPECT_EQ(rule->geometry(), QRect(285 / 15, 780 / 15, 3000 / 15, 1));
    }
    // The caption keeps the distance to the title band's foot it was designed with.
    const int belowTitle = caption->y() - frame->contentsRect().top();
    if (scale == 1.0) designedBelowTitle = belowTitle;
    EXPECT_EQ(belowTitle, designedBelowTitle);
    // The box shows as many digits as it was designed to show.
    const double digits =
        double(box->width()) / box->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    if (scale == 1.0) designedDigits = digits;
    EXPECT_GE(digits, designedDigits - 0.05);
    EXPECT_GT(rule->y(), box->geometry().bottom());
    EXPECT_EQ(entry->geometry().bottom() - rule->y(), (1440 - 780) / 15 - 1);
    EXPECT_EQ(rule->x() + rule->width(),
              form.widget("Line2_10")->x());  // the rule meets the last line
    EXPECT_LE(frame->geometry().bottom(), frame->parentWidget()->height() - 1);
    // The entry line is drawn below the caption, not through it.
    const QImage line = entry->grab().toImage();
    const QColor ink = entry->palette().color(QPalette::WindowText);
    const int inText = caption->geometry().center().y() - entry->y();
    EXPECT_NE(line.pixelColor(0, inText), ink);
    EXPECT_EQ(line.pixelColor(0, line.height() - 1), ink);
  }
}

// A value longer than its box was designed for (21.336 m in a box drawn for "24") shows whole once
// the window is fitted, and the next box of the row moves on; a box that takes no typed values
// (no typing limit) keeps its designed width.
TEST(FormBuilder, AValueBoxShowsItsWholeValue) {
  const std::vector<ControlSpec> table = {
      {"txtSpacing_1", ControlKind::TextBox, "", "", 420, 360, 615, 288, 5},
      {"txtSpacing_2", ControlKind::TextBox, "", "", 1080, 360, 615, 288, 5},
      {"txtPath", ControlKind::TextBox, "", "", 420, 900, 615, 288},
  };
  QDialog window;
  const BuiltForm form = BuildForm(&window, table);
  auto* box = static_cast<QLineEdit*>(form.widget("txtSpacing_1"));
  auto* path = static_cast<QLineEdit*>(form.widget("txtPath"));
  box->setText("21.336");
  path->setText("/home/user/projects/a long folder name");
  FitToText(&window);
  window.show();
  QApplication::processEvents();
  // From the first character to the last without the box scrolling its text.
  const auto cursorX = [box] {
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  };
  box->setCursorPosition(0);
  const int start = cursorX();
  box->setCursorPosition(box->text().size());
  EXPECT_EQ(cursorX() - start, box->fontMetrics().horizontalAdvance(box->text()));
  EXPECT_GT(form.widget("txtSpacing_2")->x(), box->geometry().right());
  EXPECT_EQ(path->width(), 615 / 15);
}

}  // namespace
}  // namespace tesk
