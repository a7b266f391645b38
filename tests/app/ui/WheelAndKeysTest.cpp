// The mouse wheel and the keys as a user meets them in the running program. The wheel over a list,
// a spin box or a slider that does not hold the keyboard focus changes no value and scrolls the
// page around it where the window scrolls (the parameter forms and graph options on a small
// desktop); with the focus it steps it. A mnemonic brings its box into view on a scrolled form.
// An Alt+letter that no mnemonic claims types nothing. The suite runs these tests again on
// 1920 x 1200 (no window scrolls) and on 1366 x 768 at scale 1.5 (the forms scroll).
#include "RunningProgram.h"
#include "WindowCheck.h"

#include "app/ui/frmMain.h"
#include "forms/ui/frmVORNAParm.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/frmGraph.h"
#include "services/Settings.h"
#include "support/qt/WheelCheck.h"
#include "tools/ui/frmPath.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QKeySequence>
#include <QTabBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace tesk {
namespace {

namespace fs = std::filesystem;

using test::kExamples;

class WheelAndKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.window());
    settings().ShowInputScreenOnLoad = 0;
    settings().iOptDir = 3;
    program.useWorkFolder();
  }

  test::RunningProgram program;
  QSet<const QWidget*> done;
};

// The examples where a wheel notch over "Number of entries" once changed the design, and two with
// the multiple-seam tab shown; the graph options of the first two.
TEST_F(WheelAndKeys, FormsAndGraphOptionsTakeTheWheelOnlyWithTheFocus) {
  const struct {
    fs::path example;
    QString entries;
    bool graphOptions;
  } cases[] = {
      {kExamples / "1B" / "Bleeder-One-Side-Gob.tes", "4", true},
      {kExamples / "1C" / "Gate-Five-Stages.tes", "3", true},
      {kExamples / "1D" / "Pad-Pillars.tes", {}, false},
      {kExamples / "3" / "Gate-Under-Remnant.tes", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example.filename().string());
    QWidget* form = program.openFormOf(c.example);
    ASSERT_TRUE(form);
    auto* entries = test::FormControls(form).get<QComboBox>("Combo1");
    if (!c.entries.isEmpty()) {
      EXPECT_EQ(entries->currentText(), c.entries) << entries->currentText().toStdString();
    }
    const QString shown = entries->currentText();
    EXPECT_EQ(test::WheelFaults(form, done), "");
    EXPECT_EQ(entries->currentText(), shown) << entries->currentText().toStdString();
    EXPECT_TRUE(done.contains(entries));

    if (c.graphOptions) {
      test::FormControls(form).get<QPushButton>("cmdResults")->click();
      test::Settle();
      frmResTxtPlt* results = ResultsForm();
      ASSERT_TRUE(results);
      results->findChild<QPushButton*>("cmdGraph")->click();
      emit results->graphList()->itemClicked(results->graphList()->item(0));
      test::Settle();
      frmGraph* graph = GraphWindowIfOpen(qobject_cast<frmVORNAParm*>(form) ? 1 : 0);
      ASSERT_TRUE(graph);
      bool looked = false;
      program.dialogs.queueModal([this, &looked](QDialog& options) {
        options.show();
        test::Settle();
        // The format is the user's own to set once "last used" is chosen.
        options.findChild<QRadioButton*>("Option1_1")->click();
        EXPECT_EQ(test::WheelFaults(&options, done), "") << options.objectName().toStdString();
        EXPECT_TRUE(done.contains(options.findChild<QScrollBar*>("HScroll1")));
        looked = true;
      });
      graph->ShowOptions();
      EXPECT_TRUE(looked);
      graph->close();
      test::Settle();
    }
    program.closeForm(form);
  }
}

// Options, settings, the folder picker its button opens and View Source Files, whose drive lists
// once took the wheel without the focus; the picker's OK then saved another volume as the data
// path.
TEST_F(WheelAndKeys, ToolWindowsTakeTheWheelOnlyWithTheFocus) {
  frmMain* w = program.window();
  const fs::path volume = program.home.path() / "volume";
  fs::create_directories(volume / "data");
  const VolumeSource system = PickerVolumes();
  PickerVolumes() = {[volume] {
                       return std::vector<std::string>{"/", volume.string() + "/"};
                     },
                     [](const std::string&) { return true; }};
  settings().DataPath = (volume / "data").string() + "/";

  w->mnuUtilItem_Click(1);  // options
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() != "frmTESKOpts" || !top->isVisible()) continue;
    EXPECT_EQ(test::WheelFaults(top, done), "");
    program.port.queue(IdNo);
    top->close();
  }
  test::Settle();

  QString pathBefore, pathAfter;
  program.dialogs.queueModal([&](QDialog& set) {
    set.show();
    test::Settle();
    EXPECT_EQ(test::WheelFaults(&set, done), "");
    auto* path = set.findChild<QLineEdit*>("Text2");
    pathBefore = path->text();
    // Two notches over the picker's drive list without its focus, then OK.
    program.dialogs.queueModal([](QDialog& d) {
      auto& picker = dynamic_cast<frmPath&>(d);
      picker.show();
      test::Settle();
      picker.controls().get<QPushButton>("Command2")->setFocus();
      const QString drive = picker.Drive1->currentText();
      test::TurnWheel(&picker, picker.Drive1->mapTo(&picker, picker.Drive1->rect().center()), -2);
      EXPECT_EQ(picker.Drive1->currentText().toStdString(), drive.toStdString());
      picker.controls().get<QPushButton>("Command2")->click();
    });
    set.findChild<QPushButton*>("cmdSetPath")->click();
    pathAfter = path->text();
    // Then every value control of the picker.
    program.dialogs.queueModal([this](QDialog& picker) {
      picker.show();
      test::Settle();
      EXPECT_EQ(test::WheelFaults(&picker, done), "");
    });
    set.findChild<QPushButton*>("cmdSetPath")->click();
    set.reject();
  });
  w->mnuUtilItem_Click(0);
  EXPECT_FALSE(pathBefore.isEmpty());
  EXPECT_EQ(pathAfter.toStdString(), pathBefore.toStdString());

  bool browsed = false;
  program.dialogs.queueModal([&](QDialog& browser) {
    browser.show();
    test::Settle();
    auto* drives = browser.findChild<QComboBox*>("Drive1");
    EXPECT_EQ(test::WheelFaults(&browser, done), "");
    EXPECT_TRUE(done.contains(drives));
    browsed = true;
  });
  w->mnuFileItem_Click(13);  // View Source Files
  EXPECT_TRUE(browsed);
  PickerVolumes() = system;
}

// The mnemonics of `window`'s buttons, labels and tabs, as the keys that press them.
QSet<QKeySequence> Mnemonics(const QWidget* window) {
  QSet<QKeySequence> keys;
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
    keys << QKeySequence::mnemonic(b->text());
  for (const QLabel* l : window->findChildren<QLabel*>()) keys << QKeySequence::mnemonic(l->text());
  for (const QTabBar* t : window->findChildren<QTabBar*>())
    for (int i = 0; i < t->count(); ++i) keys << QKeySequence::mnemonic(t->tabText(i));
  return keys;
}

// On a form that scrolls, a box reached by the mnemonic of its label comes into view, as one
// reached by Tab does. The form is made half as tall, as a small desktop with a panel and a title
// bar makes it, so that it scrolls on any desktop. The forms' labels carry no mnemonic of their
// own: the label of a box out of sight with the page at its bottom is given one that no other
// control has.
TEST_F(WheelAndKeys, AMnemonicBringsItsBoxIntoViewOnAScrolledForm) {
  int tried = 0;
  for (const fs::path& example :
       {kExamples / "1B" / "Bleeder-One-Side-Gob.tes", kExamples / "1C" / "Gate-Five-Stages.tes"}) {
    SCOPED_TRACE(example.filename().string());
    QWidget* form = program.openFormOf(example);
    ASSERT_TRUE(form);
    ASSERT_TRUE(test::Activate(form));
    auto* page = form->findChild<QScrollArea*>("ScrollingPage");
    ASSERT_TRUE(page);
    form->setFixedHeight(form->height() / 2);
    test::Settle();
    QScrollBar* bar = page->verticalScrollBar();
    const auto inView = [page](const QWidget* box) {
      const QRect seen(page->viewport()->mapToGlobal(QPoint(0, 0)), page->viewport()->size());
      return seen.contains(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
    };
    const QSet<QKeySequence> taken = Mnemonics(form);
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    test::Settle();
    for (QLabel* label : form->findChildren<QLabel*>()) {
      QWidget* box = label->buddy();
      if (!box || !box->isVisible() || !box->isEnabled() || inView(box) ||
          label->text().isEmpty() || !label->text().at(0).isLetter() ||
          taken.contains(QKeySequence::mnemonic("&" + label->text())))
        continue;
      label->setText("&" + label->text());
      const QKeySequence key = QKeySequence::mnemonic(label->text());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key[0].key()), Qt::AltModifier);
      test::Settle();
      EXPECT_TRUE(box->hasFocus()) << label->text().toStdString();
      EXPECT_TRUE(inView(box)) << label->text().toStdString();
      ++tried;
      break;
    }
    program.closeForm(form);
  }
  EXPECT_EQ(tried, 2);
}

TEST_F(WheelAndKeys, AnAltLetterNoMnemonicClaimsLeavesTheTitleAsItWas) {
  bool looked = false;
  program.dialogs.queueModal([&looked](QDialog& d) {
    d.show();
    test::Settle();
    auto* title = d.findChild<QLineEdit*>("Text1");
    title->setText("Gate road");
    title->setFocus();
    QTest::keyClick(title, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(title->text().toStdString(), "Gate road");
    EXPECT_TRUE(d.isVisible());
    // AltGr still types: "@" as X sends it (a level-three shift), "€" as Ctrl+Alt.
    QTest::keyClick(title, Qt::Key_At, Qt::GroupSwitchModifier);
    QTest::sendKeyEvent(QTest::Click, title, Qt::Key_E, QStringLiteral("\u20ac"),
                        Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(title->text().toStdString(), "Gate road@\u20ac");
    looked = true;
    d.reject();
  });
  program.window()->mnuEditItem_Click(0);
  EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace tesk
