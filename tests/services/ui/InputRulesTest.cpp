// The program's rules for the wheel and the Alt key, over every kind of control they name (also
// kinds no window uses yet), on a page that scrolls and on one that does not.
#include "services/ui/InputRules.h"
#include "support/qt/WheelCheck.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tesk;

namespace {

// A window of every kind of control that holds a value, one below the other on a page of
// `pageHeight` pixels, in a window 320 pixels high.
class ValueControls : public QWidget {
 public:
  explicit ValueControls(int pageHeight) {
    resize(360, 320);
    auto* area = new QScrollArea(this);
    area->setGeometry(rect());
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* list = new QComboBox;
    list->addItems({"3", "4", "5", "6"});
    list->setCurrentIndex(1);
    auto* typed = new QComboBox;
    typed->setEditable(true);
    typed->addItems({"Solid", "Dashed", "Dotted"});
    auto* whole = new QSpinBox;
    whole->setValue(4);
    auto* real = new QDoubleSpinBox;
    real->setValue(2.5);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 20);
    slider->setValue(10);
    auto* bar = new QScrollBar(Qt::Horizontal);  // a scroll bar that holds a symbol size
    bar->setRange(1, 10);
    bar->setValue(5);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel("first"), "One");
    tabs->addTab(new QLabel("second"), "Two");
    column->addWidget(new QLineEdit);
    for (QWidget* w : std::initializer_list<QWidget*>{list, typed, whole, real, slider, bar, tabs,
                                                      new QPushButton("OK")})
      column->addWidget(w);
    page->setMinimumSize(300, pageHeight);
    area->setWidget(page);
  }
};

TEST(InputRules, TheWheelStepsOnlyTheControlThatHoldsTheFocus) {
  for (const int pageHeight : {1400, 300}) {  // a page that scrolls, and one that fits
    SCOPED_TRACE(pageHeight);
    ValueControls window(pageHeight);
    window.show();
    QSet<const QWidget*> done;
    EXPECT_EQ(test::WheelFaults(&window, done), "");
    EXPECT_EQ(done.size(), 7);
  }
}

TEST(InputRules, AnAltKeyNoMnemonicClaimsTypesNothing) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* title = new QLineEdit("Gate");
  auto* label = new QLabel("&Name");
  auto* name = new QLineEdit;
  label->setBuddy(name);
  auto* list = new QComboBox;
  list->addItems({"1", "2", "3"});
  for (QWidget* w : std::initializer_list<QWidget*>{title, label, name, list}) layout->addWidget(w);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  title->setFocus();
  QTest::keyClick(title, Qt::Key_X, Qt::AltModifier);
  QTest::keyClick(title, Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(title->text().toStdString(), "Gate");
  // A list takes no entry from an Alt+digit either.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_3, Qt::AltModifier);
  EXPECT_EQ(list->currentText().toStdString(), "1");
  // A mnemonic still takes its key.
  title->setFocus();
  QTest::keyClick(title, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(name->hasFocus());
  EXPECT_EQ(title->text().toStdString(), "Gate");
  EXPECT_EQ(name->text().toStdString(), "");
  // AltGr types as before, sent as X sends it (a level-three shift) and as Ctrl+Alt.
  QTest::keyClick(name, Qt::Key_At, Qt::GroupSwitchModifier);
  QTest::sendKeyEvent(QTest::Click, name, Qt::Key_E, QStringLiteral("\u20ac"),
                      Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(name->text().toStdString(), "@\u20ac");

  // A menu keeps its own Alt+letter for its items.
  QMenu menu;
  QAction* open = menu.addAction("&Open");
  bool opened = false;
  QObject::connect(open, &QAction::triggered, [&opened] { opened = true; });
  menu.popup(window.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  QTest::keyClick(&menu, Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(opened);
}

}  // namespace
