// The results window's neighbours and the larger windows on small desktops, as a user meets them
// in the running program: Enter on a graph-list entry opens the graph and nothing else, the windows
// opened from the results window leave its buttons and each other free and close on Esc, windows
// of one size offer no maximise, and every button of both parameter forms and of both
// graph-options dialogs can be scrolled into view and clicked. The suite runs these tests again at
// 100 % on 1920 x 1200, at scale 2 and on 1366 x 768, and on 1366 x 768 with text at 150 %, and
// under a window manager (frames with title bars) on 1920 x 1200 and 1366 x 768.
#include "RunningProgram.h"
#include "WindowCheck.h"

#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"
#include "forms/ui/frmVORNAParm.h"
#include "multiseam/ui/frmPlotCrit.h"
#include "plots/ui/PlanWindow.h"
#include "project/ProjectState.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/frmGraph.h"
#include "services/Settings.h"
#include "services/ui/ScreenFit.h"
#include "support/qt/WindowManager.h"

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
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace tesk {
namespace {

namespace fs = std::filesystem;

using test::kExamples;

using test::Settle;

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

// Lets the window system show, frame and place what was opened: a window manager frames a window
// and answers its moves some time after it is shown.
void SettleFrames() {
  if (!UnderWindowManager()) return Settle();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible()) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
      // On a busy machine the frame may come a little after the exposure.
      EXPECT_TRUE(QTest::qWaitFor([top] { return top->frameGeometry() != top->geometry(); }, 3000))
          << top->objectName().toStdString() << " has no frame";
    }
  }
  QTest::qWait(300);
}

// Where `window`'s frame, title bar included, lies off the desktop or over a shown button of the
// results window (another window than it).
std::string FrameFaults(const QWidget* window, const QWidget* results) {
  std::string faults;
  const QRect frame = window->frameGeometry();
  // Under a window manager the frame is the window manager's, with its title bar.
  if (UnderWindowManager() && frame.top() >= window->geometry().top())
    faults += " no title bar (frame at y " + std::to_string(frame.top()) + ");";
  if (!results->screen()->availableGeometry().contains(frame)) faults += " off the desktop;";
  for (const QPushButton* b : results->findChildren<QPushButton*>()) {
    if (window != results && b->window() == results && b->isVisible() &&
        frame.intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
      faults += " over " + b->text().toStdString() + ";";
  }
  return faults;
}

// The desktop holds the results window and, beside or below it, the chart and the graph window
// apart.
bool RoomForAll(const QRect& area, QSize results, QSize chart, QSize graph) {
  const auto fits = [&area](QSize s) {
    return s.width() <= area.width() && s.height() <= area.height();
  };
  const QSize besideEachOther(chart.width() + graph.width(),
                              std::max(chart.height(), graph.height()));
  const QSize aboveEachOther(std::max(chart.width(), graph.width()),
                             chart.height() + graph.height());
  return fits({results.width() + aboveEachOther.width(),
               std::max(results.height(), aboveEachOther.height())}) ||
         fits({std::max(results.width(), besideEachOther.width()),
               results.height() + besideEachOther.height()});
}

// Whether the window offers to be maximised: by its own flags and, under a window manager, by the
// actions the window manager allows on it.
bool OffersMaximise(const QWidget* window) {
  if (window->windowFlags() & Qt::WindowMaximizeButtonHint) return true;
  if (!UnderWindowManager()) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const auto atom = [c](const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  };
  const xcb_atom_t allowed = atom("_NET_WM_ALLOWED_ACTIONS");
  const xcb_atom_t horizontal = atom("_NET_WM_ACTION_MAXIMIZE_HORZ");
  const xcb_atom_t vertical = atom("_NET_WM_ACTION_MAXIMIZE_VERT");
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, xcb_window_t(window->winId()), allowed, XCB_ATOM_ATOM, 0, 64),
          nullptr),
      &std::free);
  EXPECT_TRUE(reply && reply->value_len > 0) << "no actions set by the window manager";
  if (!reply) return false;
  const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  for (uint32_t i = 0; i < reply->value_len; ++i)
    if (actions[i] == horizontal || actions[i] == vertical) return true;
  return false;
}

// Esc pressed where the keyboard focus is in the active `window`.
void PressEscapeIn(QWidget* window) {
  ASSERT_TRUE(test::Activate(window)) << window->objectName().toStdString();
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
  Settle();
}

PlanWindow* ShownPlanWindow() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* plan = qobject_cast<PlanWindow*>(top); plan && plan->isVisible()) return plan;
  return nullptr;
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
  QWidget* openForm(const fs::path& example) { return program.openFormOf(example); }

  static const BuiltForm& controls(QWidget* form) { return test::FormControls(form); }

  frmResTxtPlt* results(QWidget* form) {
    controls(form).get<QPushButton>("cmdResults")->click();
    Settle();
    return ResultsForm();
  }

  void closeAll(QWidget* form) { program.closeForm(form); }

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

// View Plots, the critical-interburden chart, the graph window and View Grid, each framed, lie on
// the desktop over none of the results window's buttons, and the graph window keeps clear of the
// chart where the desktop has room.
TEST_F(WindowPlaces, WindowsFromTheResultsWindowLeaveItsButtonsAndEachOtherFree) {
  for (const fs::path& example :
       {kExamples / "1D" / "Pad-Pillars.tes", kExamples / "1C" / "Gate-Three-Stages.tes"}) {
    SCOPED_TRACE(example.filename().string());
    QWidget* form = openForm(example);
    ASSERT_TRUE(form);
    QPointer<frmResTxtPlt> window = results(form);
    ASSERT_TRUE(window);
    SettleFrames();
    window->findChild<QPushButton*>("Command9")->click();
    SettleFrames();
    QPointer<QWidget> plan = window->planWindow();
    ASSERT_TRUE(plan);
    EXPECT_EQ(FrameFaults(plan, window), "") << "View Plots";
    EXPECT_EQ(FrameFaults(window, window), "") << "results window";
    plan->close();
    Settle();

    if (window->findChild<QPushButton*>("cmdViewRes")->isVisible()) {
      window->findChild<QPushButton*>("cmdViewRes")->click();
      SettleFrames();
      QPointer<frmPlotCrit> chart = window->findChild<frmPlotCrit*>();
      ASSERT_TRUE(chart);
      EXPECT_EQ(FrameFaults(chart, window), "") << "chart alone";
      window->findChild<QPushButton*>("cmdGraph")->click();
      emit window->graphList()->itemClicked(window->graphList()->item(0));
      SettleFrames();
      QPointer<frmGraph> graph = GraphWindowIfOpen(1);
      ASSERT_TRUE(graph);
      // Where the desktop has room for the graph window beside the results window, it leaves the
      // buttons free; the results window, moved for it where it must, stays in front of the chart.
      const QRect area = window->screen()->availableGeometry();
      QList<QRect> buttons;
      for (const QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->window() == window && b->isVisible())
          buttons.append(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
      }
      const bool room =
          PlaceBeside(area, window->frameGeometry(), buttons, graph->frameGeometry().size())
              .has_value();
      // A desktop of 1920 x 1200 at 100 % has that room, whatever the placing code finds.
      if (area.width() >= 1900 && area.height() >= 1100) {
        EXPECT_TRUE(room) << "graph window";
      }
      if (room) {
        EXPECT_EQ(FrameFaults(graph, window), "") << "graph window";
      }
      EXPECT_TRUE(area.contains(chart->frameGeometry())) << "chart";
      if (RoomForAll(area, window->frameGeometry().size(), chart->frameGeometry().size(),
                     graph->frameGeometry().size())) {
        EXPECT_FALSE(chart->frameGeometry().intersects(graph->frameGeometry()))
            << "chart " << chart->frameGeometry().x() << "," << chart->frameGeometry().y()
            << ", graph " << graph->frameGeometry().x() << "," << graph->frameGeometry().y();
      }
      // View Grid, a modal window, with both open.
      bool gridSeen = false;
      program.dialogs.queueModal([&](QDialog& grid) {
        grid.show();
        SettleFrames();
        EXPECT_EQ(FrameFaults(&grid, window), "") << "View Grid";
        gridSeen = true;
        grid.reject();
      });
      window->findChild<QPushButton*>("cmdViewGrid")->click();
      EXPECT_TRUE(gridSeen);
      graph->close();
      chart->close();
      Settle();
    }
    closeAll(form);
  }
}

// Esc closes the graph window, the chart and the plan windows of both parameter forms.
TEST_F(WindowPlaces, EscClosesTheGraphWindowTheChartAndViewPlan) {
  for (const fs::path& example :
       {kExamples / "1D" / "Pad-Pillars.tes", kExamples / "1C" / "Gate-Three-Stages.tes"}) {
    SCOPED_TRACE(example.filename().string());
    QWidget* form = openForm(example);
    ASSERT_TRUE(form);
    controls(form).get<QPushButton>("cmdView")->click();
    SettleFrames();
    QPointer<PlanWindow> plan = ShownPlanWindow();
    ASSERT_TRUE(plan);
    PressEscapeIn(plan);
    EXPECT_TRUE(!plan || !plan->isVisible()) << "View Plan";

    QPointer<frmResTxtPlt> window = results(form);
    ASSERT_TRUE(window);
    const int analysis = qobject_cast<frmVORNAParm*>(form) ? 1 : 0;
    window->findChild<QPushButton*>("cmdGraph")->click();
    emit window->graphList()->itemClicked(window->graphList()->item(0));
    SettleFrames();
    QPointer<frmGraph> graph = GraphWindowIfOpen(analysis);
    ASSERT_TRUE(graph);
    PressEscapeIn(graph);
    EXPECT_TRUE(!graph || !graph->isVisible()) << "graph window";

    if (window->findChild<QPushButton*>("cmdViewRes")->isVisible()) {
      window->findChild<QPushButton*>("cmdViewRes")->click();
      SettleFrames();
      QPointer<frmPlotCrit> chart = window->findChild<frmPlotCrit*>();
      ASSERT_TRUE(chart);
      PressEscapeIn(chart);
      EXPECT_TRUE(!chart || !chart->isVisible()) << "chart";
    }
    closeAll(form);
  }
}

// The parameter forms, the results window, the chart and Print Preview keep one size: none offers
// a maximise that could do nothing, to the window manager either.
TEST_F(WindowPlaces, WindowsOfOneSizeOfferNoMaximise) {
  const auto check = [](QWidget* window) {
    SettleFrames();
    SCOPED_TRACE(window->objectName().toStdString());
    // A form on a scrolling page that the desktop made smaller may grow again: it has a size range.
    if (window->minimumSize() == window->maximumSize()) {
      EXPECT_FALSE(OffersMaximise(window));
    }
  };
  for (const fs::path& example :
       {kExamples / "1D" / "Pad-Pillars.tes", kExamples / "1C" / "Gate-Three-Stages.tes"}) {
    SCOPED_TRACE(example.filename().string());
    QWidget* form = openForm(example);
    ASSERT_TRUE(form);
    check(form);
    QPointer<frmResTxtPlt> window = results(form);
    ASSERT_TRUE(window);
    check(window);
    if (window->findChild<QPushButton*>("cmdViewRes")->isVisible()) {
      window->findChild<QPushButton*>("cmdViewRes")->click();
      QPointer<frmPlotCrit> chart = window->findChild<frmPlotCrit*>();
      ASSERT_TRUE(chart);
      check(chart);
      chart->close();
    }
    closeAll(form);
  }
  bool previewSeen = false;
  program.dialogs.queueModal([&](QDialog& preview) {
    preview.show();
    check(&preview);
    previewSeen = true;
    preview.reject();
  });
  program.window()->mnuFileItem_Click(11);  // File > Print Preview
  EXPECT_TRUE(previewSeen);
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
