// The unit calculator offscreen: how it opens, converting as the user types or picks a unit,
// tabs keeping their input, and the Tab key staying on the tab shown.
#include "tools/ui/frmUnits.h"

#include "services/Messages.h"
#include "support/ScriptedMessagePort.h"
#include "support/qt/TabOrder.h"
#include "tools/UnitConversions.h"
#include "support/qt/Snapshots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tesk {
namespace {

// Sends the press straight to the widget and handles it before returning, so the caller can check
// the result on the next line. sendEvent does not take ownership, so an event on the stack is
// right.
void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}
// A character's code serves as the key code, which agrees with Qt's keys for digits. The line edit
// inserts the text carried by the event.
void Type(QWidget* w, const QString& text) {
  for (QChar c : text) Key(w, c.unicode(), c);
}

class UnitCalculator : public ::testing::Test {
 protected:
  void open() {
    dialog = std::make_unique<frmUnits>();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
  }
  QLineEdit* box(const char* name) { return dialog->controls().box(name); }
  QTabWidget* tabs() { return dialog->controls().tabs("SSTab1"); }
  // Gives the result texts of one tab in the order of its unit table, so an expected list has to
  // follow that order.
  std::vector<QString> results(int tab) {
    std::vector<QString> texts;
    for (const UnitRow& row : UnitTabs()[tab].units) texts.push_back(box(row.result)->text());
    return texts;
  }

  test::ScriptedMessagePort port;
  std::unique_ptr<frmUnits> dialog;
};

TEST_F(UnitCalculator, OpensOnLengthWithTheFirstUnitsAndZeros) {
  open();
  EXPECT_EQ(dialog->windowTitle(), "Unit Conversions");
  EXPECT_EQ(tabs()->currentIndex(), 0);
  for (int tab = 0; tab < kUnitTabs; ++tab) {
    const UnitTab& spec = UnitTabs()[tab];
    EXPECT_EQ(tabs()->tabText(tab), spec.caption);
    EXPECT_TRUE(dialog->controls().group(spec.options)[0]->isChecked()) << spec.caption;
    EXPECT_EQ(box(spec.input)->text(), "0");
    for (const QString& text : results(tab)) EXPECT_EQ(text, "0");
    EXPECT_TRUE(box(spec.units[0].result)->isReadOnly());
  }
  EXPECT_EQ(Titles().RangeErrorTitle, "Range Error");
  EXPECT_EQ(test::HistoryLines().back(), "Loading Unit Conversion Form");
  // Qt creates inner widgets of its own, named "qt_..." or not named at all; only the form's named
  // controls are checked.
  for (QWidget* w : dialog->findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus && !w->objectName().isEmpty() &&
        !w->objectName().startsWith("qt_")) {
      EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(UnitCalculator, TypingAndPickingAUnitConvert) {
  open();
  QLineEdit* length = box("txtLength");
  length->setFocus();
  // The box opens with "0". Without selecting it, the typed 1 would be added to that text instead
  // of replacing it.
  length->selectAll();
  Type(length, "1");
  // The first unit is picked: 1 inch is 1/12 = 0.0833... foot, 2.54 cm and 0.0254 m. Results show
  // at most 15 significant digits.
  EXPECT_EQ(results(0), (std::vector<QString>{"1", "0.0833333333333333", "2.54", "0.0254"}));
  // Another unit takes the same number as a value of that unit; the input stays.
  dialog->controls().group("Option2")[3]->click();
  EXPECT_EQ(length->text(), "1");
  EXPECT_EQ(results(0), (std::vector<QString>{"39.3700787401575", "3.28083989501312", "100", "1"}));
  // The largest double is about 1.8E308, so this value overflows in every row, including the
  // picked unit's own. setText() emits textChanged but not textEdited, so converting must not
  // depend on typed keys alone.
  length->setText("1E400");
  EXPECT_EQ(results(0), std::vector<QString>(4, "Overflow"));
}

TEST_F(UnitCalculator, ATypedValueThatIsNoNumberConvertsToNothingAndOkRefusesIt) {
  open();
  QLineEdit* stress = box("txtStress");
  tabs()->setCurrentIndex(3);
  stress->setText("1,5");
  // Results are cleared, not left at their old values, so a refused input cannot be taken for a
  // converted one.
  EXPECT_EQ(results(3), std::vector<QString>(5, ""));
  // Leaving the tab first makes OK find the bad value on a page that is not shown and bring that
  // page back.
  tabs()->setCurrentIndex(0);
  auto* ok = dialog->controls().get<QPushButton>("Command1");
  ok->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(port.last().prompt,
            "Value to convert (Stress): Value '1,5' is not a number\r\nUse a point (.) as decimal "
            "separator");
  EXPECT_EQ(port.last().title, "Invalid Character");
  EXPECT_EQ(tabs()->currentIndex(), 3);
  EXPECT_EQ(QApplication::focusWidget(), stress);
  EXPECT_EQ(stress->selectedText(), "1,5");
  stress->setText(" 1.5 ");
  // Blanks around a number are accepted. The first row is the picked unit itself, so it repeats
  // the input.
  EXPECT_EQ(results(3).front(), "1.5");
  ok->click();
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(UnitCalculator, TabsKeepTheirInputAndReopeningStartsAfresh) {
  open();
  tabs()->setCurrentIndex(3);
  // Changing the tab moves the focus to its input and selects the text, so the "1" typed below
  // replaces the "0".
  EXPECT_EQ(QApplication::focusWidget(), box("txtStress"));
  EXPECT_EQ(box("txtStress")->selectedText(), "0");
  Type(box("txtStress"), "1");
  dialog->controls().group("Option1")[2]->click();
  tabs()->setCurrentIndex(0);
  tabs()->setCurrentIndex(3);
  EXPECT_EQ(box("txtStress")->text(), "1");
  EXPECT_TRUE(dialog->controls().group("Option1")[2]->isChecked());
  dialog->controls().get<QPushButton>("Command1")->click();
  EXPECT_FALSE(dialog->isVisible());

  // open() builds a new form; the checks below show that neither tab, input nor picked unit
  // carries over from the closed one.
  open();
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(box("txtStress")->text(), "0");
  EXPECT_TRUE(dialog->controls().group("Option1")[0]->isChecked());
}

TEST_F(UnitCalculator, TabKeyStaysOnTheTabShown) {
  open();
  for (int tab : {0, 4}) {
    tabs()->setCurrentIndex(tab);
    EXPECT_EQ(test::TabReachesHiddenPage(tabs(), box(UnitTabs()[tab].input)), "");
  }
}

TESK_SNAPSHOTS(UnitCalculator) {
  const QString dir = test::PictureFolder();
  open();
  for (int tab = 0; tab < kUnitTabs; ++tab) {
    tabs()->setCurrentIndex(tab);
    // A value other than 0 fills the result boxes with long numbers, so the pictures show whether
    // the texts fit.
    box(UnitTabs()[tab].input)->setText("1234.5");
    dialog->grab().save(QString("%1/frmUnits_tab%2.png").arg(dir).arg(tab));
  }
}

}  // namespace
}  // namespace tesk
