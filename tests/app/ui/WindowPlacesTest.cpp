// The results window's neighbours and the larger windows on small desktops, as a user meets them
// in the running program: Enter on a graph-list entry opens the graph and nothing else, View Plots
// leaves the results window's buttons free, and every button of both parameter forms and of both
// graph-options dialogs can be scrolled into view and clicked. The suite runs these tests again at
// 100 % on 1920 x 1200, at scale 2 and on 1366 x 768, and on 1366 x 768 with text at 150 %.
#include "RunningProgram.h"
#include "WindowCheck.h"

#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"
#include "forms/ui/frmVORNAParm.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/frmGraph.h"
#include "services/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tesk {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples =
    fs::path(TESK_TEST_DATA).parent_path().parent_path().parent_path() / "examples";

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string Name(const QWidget* w) {
  return w ? w->objectName().toStdString() + " \"" +
                 (qobject_cast<const QAbstractButton*>(w)
                      ? static_cast<const QAbstractButton*>(w)->text().toStdString()
                      : std::string()) +
                 "\""
           : "nothing";
}

// The visible top-level windows that are not in `before`, by name.
std::string NewWindows(const QList<QWidget*>& before) {
  QStringList names;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && !before.contains(top)) names << top->objectName();
  return names.join(", ").toStdString();
}

QList<QWidget*> VisibleWindows() {
  QList<QWidget*> shown;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) shown << top;
  return shown;
}

// Takes the press and the release of a click on the watched button and holds them back, so that
// the button's command does not run.
class ClickCatcher : public QObject {
 public:
  explicit ClickCatcher(QWidget* button) : button_(button) { button->installEventFilter(this); }
  ~ClickCatcher() override {
    if (button_) button_->removeEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) pressed = true;
    if (event->type() == QEvent::MouseButtonRelease) released = pressed;
    return event->type() == QEvent::MouseButtonPress ||
           event->type() == QEvent::MouseButtonRelease ||
           event->type() == QEvent::MouseButtonDblClick;
  }
  bool pressed = false;
  bool released = false;

 private:
  QPointer<QWidget> button_;
};

// Every shown, enabled button of `window`, brought into view by its scroll bars where it has them,
// is the control under its centre and takes a click there. Returns the faults.
std::string UnreachableButtons(QWidget* window) {
  std::string faults;
  const QRect area = window->screen()->availableGeometry();
  if (!area.contains(window->frameGeometry())) faults += " window off the desktop;";
  auto* page = window->findChild<QScrollArea*>("ScrollingPage");
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->window() != window || !b->isVisible() || !b->isEnabled()) continue;
    if (page) page->ensureWidgetVisible(b, 0, 0);
    QApplication::processEvents();
    const QPoint centre = test::CentreInWindow(b);
    const QWidget* hit = window->rect().contains(centre) ? window->childAt(centre) : nullptr;
    if (hit != b && !(hit && b->isAncestorOf(hit))) {
      faults += " " + Name(b) + " out of reach (under " + Name(hit) + ");";
      continue;
    }
    ClickCatcher catcher(b);
    test::ClickAt(window, centre);
    if (!catcher.released) faults += " " + Name(b) + " takes no click;";
  }
  return faults;
}

class WindowPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.window());
    settings().ShowInputScreenOnLoad = 0;
    settings().ViewChildWindow = 1;
    settings().iOptDir = 3;
    program.useWorkFolder();
  }

  // File > Open of the example, then its parameter form.
  QWidget* openForm(const fs::path& example) {
    if (!program.openCopy(example)) return nullptr;
    return program.openParameterForm(Project().TeskFormData.Method == 0);
  }

  static const BuiltForm& controls(QWidget* form) {
    if (auto* vorna = qobject_cast<frmVORNAParm*>(form)) return vorna->controls();
    return qobject_cast<frmFENUParm*>(form)->controls();
  }

  frmResTxtPlt* results(QWidget* form) {
    controls(form).get<QPushButton>("cmdResults")->click();
    Settle();
    return ResultsForm();
  }

  void closeAll(QWidget* form) {
    if (ResultsForm()) ResultsForm()->cmdOK_Click();
    Settle();
    const QPointer<QWidget> alive(form);
    form->close();
    if (alive && alive->isVisible()) {  // the discard question: Yes
      program.port.queue(IdYes);
      form->close();
    }
    Settle();
  }

  test::RunningProgram program;
};

TEST_F(WindowPlaces, EnterOnAGraphEntryOpensTheGraphAlone) {
  QWidget* form = openForm(kExamples / "3" / "Development-Over-Gob.tes");
  ASSERT_TRUE(form);
  QPointer<frmResTxtPlt> window = results(form);
  ASSERT_TRUE(window);
  for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "Enter");
    window->findChild<QPushButton*>("cmdGraph")->click();
    QListWidget* list = window->graphList();
    ASSERT_TRUE(list->isVisible());
    const QList<QWidget*> before = VisibleWindows();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, enter);
    Settle();
    EXPECT_EQ(NewWindows(before), "frmGraphVORNA");
    EXPECT_EQ(window->planWindow(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(list->isVisible());
    if (frmGraph* graph = GraphWindowIfOpen(1)) graph->close();
    Settle();
  }
  // Enter elsewhere in the window is still View Plots', the default button's.
  const QList<QWidget*> before = VisibleWindows();
  QTest::keyClick(window->reportBox(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(NewWindows(before), "frmPictureVORNA");
  if (window->planWindow()) window->planWindow()->close();
  Settle();
  closeAll(form);
}

TEST_F(WindowPlaces, ViewPlotsLeavesTheResultsWindowsButtonsFree) {
  for (const fs::path& example :
       {kExamples / "1D" / "Pad-Pillars.tes", kExamples / "1C" / "Gate-Three-Stages.tes"}) {
    SCOPED_TRACE(example.filename().string());
    QWidget* form = openForm(example);
    ASSERT_TRUE(form);
    QPointer<frmResTxtPlt> window = results(form);
    ASSERT_TRUE(window);
    window->findChild<QPushButton*>("Command9")->click();
    Settle();
    QPointer<QWidget> plan = window->planWindow();
    ASSERT_TRUE(plan);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(plan->frameGeometry()));
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    for (const QPushButton* b : window->findChildren<QPushButton*>()) {
      if (!b->isVisible()) continue;
      EXPECT_FALSE(plan->frameGeometry().intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
          << b->text().toStdString();
    }
    plan->close();
    Settle();
    closeAll(form);
  }
}

// Both forms on each of their tabs, with the multiple-seam tab and the progress box shown, and
// the graph-options dialog each form's results open.
TEST_F(WindowPlaces, EveryButtonOfTheFormsAndGraphOptionsCanBeScrolledToAndClicked) {
  settings().Ruv2DViewProgress = 1;
  for (const fs::path& example :
       {kExamples / "1D" / "Pad-Pillars.tes", kExamples / "3" / "Gate-Under-Remnant.tes"}) {
    const std::string name = example.filename().string();
    SCOPED_TRACE(name);
    QWidget* form = openForm(example);
    ASSERT_TRUE(form);
    ASSERT_TRUE(controls(form).check("chkMultiple")->isChecked());
    QTabWidget* tabs = controls(form).tabs("SSTab1");
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      Settle();
      EXPECT_EQ(UnreachableButtons(form), "") << "tab " << tabs->tabText(i).toStdString();
    }

    frmResTxtPlt* window = results(form);
    ASSERT_TRUE(window);
    window->findChild<QPushButton*>("cmdGraph")->click();
    emit window->graphList()->itemClicked(window->graphList()->item(0));
    Settle();
    frmGraph* graph = GraphWindowIfOpen(qobject_cast<frmVORNAParm*>(form) ? 1 : 0);
    ASSERT_TRUE(graph);
    bool accepted = false;
    program.dialogs.queueModal([&accepted](QDialog& options) {
      options.show();
      Settle();
      EXPECT_EQ(UnreachableButtons(&options), "") << options.objectName().toStdString();
      // OK, the lowest button, clicked as the mouse does once it is in view.
      auto* ok = options.findChild<QPushButton*>("Command2");
      test::ClickAt(&options, test::CentreInWindow(ok));
      accepted = options.result() == QDialog::Accepted;
    });
    graph->ShowOptions();
    EXPECT_TRUE(accepted);
    graph->close();
    Settle();

    // Cancel, the form's lowest button, closes the unchanged form at a click.
    window->cmdOK_Click();
    Settle();
    auto* cancel = controls(form).get<QPushButton>("cmdCancel");
    if (auto* page = form->findChild<QScrollArea*>("ScrollingPage"))
      page->ensureWidgetVisible(cancel, 0, 0);
    const QPointer<QWidget> alive(form);
    test::ClickAt(form, test::CentreInWindow(cancel));
    Settle();
    EXPECT_TRUE(!alive || !alive->isVisible());
    if (alive) closeAll(form);
  }
}

// Copy Clip copies the form's whole page, the controls scrolled out of view too, not the part the
// window shows: on a desktop smaller than the page (1366 x 768 at scale 1.5) the form scrolls, its
// bottom buttons not wholly in view at the page's top, and the image still holds them whole.
TEST_F(WindowPlaces, CopyClipCopiesTheWholeOfAFormThatScrolls) {
  for (const fs::path& example :
       {kExamples / "1D" / "Pad-Pillars.tes", kExamples / "3" / "Gate-Under-Remnant.tes"}) {
    SCOPED_TRACE(example.filename().string());
    QWidget* form = openForm(example);
    ASSERT_TRUE(form);
    auto* page = form->findChild<QScrollArea*>("ScrollingPage");
    ASSERT_TRUE(page);
    page->verticalScrollBar()->setValue(0);
    page->horizontalScrollBar()->setValue(0);
    Settle();
    const QSize whole = page->widget()->size();
    const QSize shown = page->viewport()->size();
    auto* cancel = controls(form).get<QPushButton>("cmdCancel");
    const QRect button(cancel->mapTo(page->widget(), QPoint(0, 0)), cancel->size());
    if (form->screen()->availableGeometry().height() < whole.height()) {
      EXPECT_LT(shown.height(), whole.height()) << "the form does not scroll";
      EXPECT_FALSE(page->viewport()->rect().contains(
          QRect(cancel->mapTo(page->viewport(), QPoint(0, 0)), cancel->size())))
          << "Cancel at " << button.top() << " to " << button.bottom() << ", in view "
          << shown.height();
    }
    QApplication::clipboard()->clear();
    controls(form).get<QPushButton>("cmdCopyClip")->click();
    EXPECT_EQ(program.port.last().prompt, "Screenshot of dialog copied to clipboard");
    const QImage image = QApplication::clipboard()->image();
    const qreal ratio = form->devicePixelRatioF();
    EXPECT_EQ(image.size(), whole * ratio)
        << "page " << whole.width() << " x " << whole.height() << ", in view " << shown.width()
        << " x " << shown.height() << " at " << ratio;
    // The lowest button's caption is in the image, the part below the view too.
    QRect below = button;
    if (shown.height() < whole.height()) below.setTop(std::max(button.top(), shown.height()));
    const QImage caption = image.copy(QRect(below.topLeft() * ratio, below.size() * ratio));
    bool dark = false;
    for (int y = 0; y < caption.height() && !dark; ++y)
      for (int x = 0; x < caption.width() && !dark; ++x) dark = qGray(caption.pixel(x, y)) < 100;
    EXPECT_TRUE(dark) << "no Cancel in the image";
    closeAll(form);
  }
}

}  // namespace
}  // namespace tesk
