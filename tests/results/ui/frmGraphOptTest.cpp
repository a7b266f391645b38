// The graph options dialog offscreen over a real graph window: the two format modes, the symbol-
// size controls, refused typed styles, what OK writes to the settings file and what every
// closing puts on the chart.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QKeyEvent>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValueAxis>
#include <filesystem>

#include "GraphFixture.h"
#include "project/ProjectState.h"
#include "results/GraphData.h"
#include "results/ui/frmGraph.h"
#include "results/ui/frmGraphOpt.h"
#include "services/GraphDefaults.h"
#include "services/IniFile.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"
#include "support/ScriptedMessagePort.h"
#include "support/TempHome.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;

// Types the text into the box, then leaves it (Enter would also press the dialog's OK).
void Type(QLineEdit* box, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(box, &press);
  }
  emit box->editingFinished();
}

class GraphOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    ResetSettings(dir.path().string());
    InitGraphDefaults();
    SetGraphStartDefaults();
    Project().VornaInput.LoadingCondition = 3;
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    Project().reset();
    ResetSettings();
    Units().reset();
    Graph().reset();
    Graphs().reset();
  }
  void Draw(frmGraph& w, int16_t kind, int analysis = 1) {
    test::FillGraph(kind, analysis, kind >= 6 && kind <= 9 ? 2 : 6);
    w.GraphInit(kind);
    w.DrawCurve();
  }
  // A format of the user's own in last-used mode, different from every default.
  static void OwnFormat() {
    Settings& s = settings();
    s.GraphSetParams = 1;
    s.GraphTitle = "Panel 4";
    for (int k = 0; k < AxisTitleCount; ++k) {
      s.XAxisTitle[std::size_t(k)] = "x" + std::to_string(k);
      s.YAxisTitle[std::size_t(k)] = "y" + std::to_string(k);
    }
    s.GridStyle = 2;
    s.GraphStyle = 1;
    s.CurveLegend = 0;
    s.SymbolSize = 12;
  }
  QList<QLineSeries*> Curves(const frmGraph& w) const {
    QList<QLineSeries*> list;
    for (QAbstractSeries* s : w.chart()->series()) list.append(static_cast<QLineSeries*>(s));
    return list;
  }
  static QComboBox* Combo(const frmGraphOpt& d, const char* name) {
    return d.controls().get<QComboBox>(name);
  }
  static void Click(const frmGraphOpt& d, const char* name) {
    d.controls().get<QAbstractButton>(name)->click();
  }
  bool IniWritten() const { return fs::exists(settings().IniFileName); }

  test::TempDir dir;
  test::ScriptedMessagePort port;
};

// Default mode: the opening resets header, all 24 titles (in the project's units), style, legend
// and symbol size but not the grid; only the two title boxes of the graph on show are editable.
// Last-used mode keeps everything and lets every control be edited.
TEST_F(GraphOptionsTest, OpeningInEachModeAndWhatCanBeEdited) {
  Units().UnitSystem = 1;
  frmGraph w(DevelopmentGraphTwin());
  Draw(w, 5);
  OwnFormat();
  settings().GraphSetParams = 0;
  {
    frmGraphOpt d(w);
    const Settings& s = settings();
    EXPECT_EQ(s.GraphTitle, "TESK - Laminated Overburden");
    EXPECT_EQ(s.XAxisTitle[0], "Depth of Cover (m)");
    EXPECT_EQ(s.XAxisTitle[11], "Remnant Pillar Width (m)");
    EXPECT_EQ(s.YAxisTitle[4], "Barrier Stability Factor");
    EXPECT_EQ(s.YAxisTitle[5], "Critical Interburden (m)");
    EXPECT_EQ(s.YAxisTitle[10], "Multiple Seam Stress (MPa)");
    EXPECT_EQ(s.GraphStyle, 3);
    EXPECT_EQ(s.CurveLegend, 1);
    EXPECT_EQ(s.SymbolSize, 5);
    EXPECT_EQ(s.GridStyle, 2);
    const BuiltForm& f = d.controls();
    EXPECT_EQ(f.box("Text1")->text(), "TESK - Laminated Overburden");
    EXPECT_EQ(f.box("Text3", 8)->text(), "Vertical Stress (MPa)");
    EXPECT_EQ(Combo(d, "Combo1")->currentText(), "Vertical");
    EXPECT_EQ(Combo(d, "Combo2")->currentText(), "Lines & Symbols");
    EXPECT_EQ(f.box("txtSS")->text(), "5");
    EXPECT_TRUE(f.get<QRadioButton>("Option1_0")->isChecked());
    for (int k = 0; k < AxisTitleCount; ++k) {
      EXPECT_EQ(f.box("Text2", k)->isEnabled(), k == 5) << k;
      EXPECT_EQ(f.box("Text3", k)->isEnabled(), k == 5) << k;
    }
    for (const char* name : {"Text1", "Combo1", "Combo2", "Check1", "HScroll1", "txtSS", "Label1"})
      EXPECT_FALSE(f.widget(name)->isEnabled()) << name;
    d.reject();
  }
  OwnFormat();
  const Settings before = settings();
  frmGraphOpt d(w);
  EXPECT_EQ(settings(), before);
  const BuiltForm& f = d.controls();
  EXPECT_EQ(f.box("Text2", 9)->text(), "x9");
  EXPECT_EQ(Combo(d, "Combo2")->currentText(), "Lines Only");
  EXPECT_FALSE(f.check("Check1")->isChecked());
  EXPECT_EQ(f.get<QScrollBar>("HScroll1")->value(), 12);
  for (const auto& [name, widget] : f.all()) EXPECT_TRUE(widget->isEnabled()) << name;
}

// "Set default format parameters" resets at once; Cancel then writes nothing but the reset
// reaches the chart. Cancel after only looking leaves the chart as it was.
TEST_F(GraphOptionsTest, DefaultResetSurvivesCancelAndLookingChangesNothing) {
  frmGraph w(DevelopmentGraphTwin());
  OwnFormat();
  Draw(w, 5);
  {
    frmGraphOpt d(w);
    d.reject();
  }
  EXPECT_FALSE(IniWritten());
  EXPECT_EQ(w.chart()->title(), "Panel 4");
  EXPECT_EQ(w.axisX()->titleText(), "x5");
  EXPECT_EQ(Curves(w)[0]->pen().style(), Qt::SolidLine);
  EXPECT_FALSE(Curves(w)[0]->pointsVisible());
  EXPECT_EQ(Curves(w)[0]->name(), "");

  frmGraphOpt d(w);
  Click(d, "Option1_0");
  EXPECT_EQ(settings().GraphSetParams, 0);
  EXPECT_EQ(settings().GraphTitle, "TESK - Laminated Overburden");
  EXPECT_EQ(d.controls().box("Text2", 5)->text(), "Depth of Cover (ft)");
  EXPECT_FALSE(d.controls().box("Text1")->isEnabled());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&d, &esc);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_FALSE(IniWritten());
  EXPECT_EQ(w.chart()->title(), "TESK - Laminated Overburden");
  EXPECT_EQ(w.axisY()->titleText(), "Critical Interburden (ft)");
  EXPECT_TRUE(Curves(w)[3]->pointsVisible());
  EXPECT_EQ(Curves(w)[3]->name(), "Retreat with Extra Support");
  EXPECT_EQ(w.axisX()->isGridLineVisible(), true) << "grid style 2 kept";
}

TEST_F(GraphOptionsTest, SymbolSizeControlsFollowTheGraphStyle) {
  frmGraph w(DevelopmentGraphTwin());
  OwnFormat();
  frmGraphOpt d(w);
  d.show();
  const BuiltForm& f = d.controls();
  for (int style : {0, 1, 2, 0}) {
    Combo(d, "Combo2")->setCurrentIndex(style);
    EXPECT_EQ(f.widget("Label1")->isVisible(), style > 0) << style;
    EXPECT_EQ(f.widget("HScroll1")->isVisible(), style > 0) << style;
    EXPECT_TRUE(f.widget("txtSS")->isVisible());
  }
  auto* scroll = f.get<QScrollBar>("HScroll1");
  scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(scroll->value(), 3) << "the arrow step of 10 stops at the minimum";
  scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(f.box("txtSS")->text(), "8");
  d.reject();
}

TEST_F(GraphOptionsTest, TypedTextThatIsNoItemIsRefused) {
  frmGraph w(DevelopmentGraphTwin());
  OwnFormat();
  settings().GraphStyle = 3;
  settings().GridStyle = 3;
  frmGraphOpt d(w);
  d.show();
  struct Case {
    const char* combo;
    const char* typed;
    const char* shown;
    bool refused;
  } cases[] = {{"Combo2", "Dots", "Lines Only", true},
               {"Combo1", "Diagonal", "None", true},
               {"Combo2", "symbols only", "Symbols Only", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const size_t boxes = port.boxes().size();
    QComboBox* combo = Combo(d, c.combo);
    combo->lineEdit()->clear();
    Type(combo->lineEdit(), c.typed);
    EXPECT_EQ(port.boxes().size(), boxes + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(port.last().prompt, "Please select a valid entry");
    }
    EXPECT_EQ(combo->currentText(), c.shown);
  }
  EXPECT_TRUE(d.controls().widget("HScroll1")->isVisible());
  EXPECT_TRUE(d.isVisible());
  d.reject();
}

// OK writes [Graph] even unchanged; what it stored reads back at the next start (the file keeps no
// titles of kinds 10 and 11), and the chart carries it.
TEST_F(GraphOptionsTest, OkWritesTheSettingsFileAndTheChartCarriesIt) {
  frmGraph w(DevelopmentGraphTwin());
  OwnFormat();
  Draw(w, 8);
  {
    frmGraphOpt d(w);
    Click(d, "Command2");
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  ASSERT_TRUE(IniWritten());
  EXPECT_EQ(LoadIniFile(settings().IniFileName).value("Graph", "GraphTitle"), "Panel 4");

  frmGraphOpt d(w);
  const BuiltForm& f = d.controls();
  f.box("Text1")->setText("Seam 2");
  f.box("Text2", 8)->setText("Location (ft)");
  f.box("Text3", 8)->setText("Stress (psi)");
  f.box("Text2", 10)->setText("lost");
  Combo(d, "Combo1")->setCurrentIndex(3);
  Combo(d, "Combo2")->setCurrentIndex(1);
  f.check("Check1")->setChecked(true);
  f.get<QScrollBar>("HScroll1")->setValue(14);
  Click(d, "Command2");

  const QList<QLineSeries*> curves = Curves(w);
  ASSERT_EQ(curves.size(), 2);
  EXPECT_EQ(w.chart()->title(), "Seam 2");
  EXPECT_EQ(w.axisX()->titleText(), "Location (ft)");
  EXPECT_EQ(w.axisY()->titleText(), "Stress (psi)");
  EXPECT_TRUE(w.axisX()->isGridLineVisible());
  EXPECT_TRUE(w.axisY()->isGridLineVisible());
  for (QLineSeries* c : curves) {
    EXPECT_EQ(c->pen().style(), Qt::NoPen);
    EXPECT_TRUE(c->pointsVisible());
    EXPECT_EQ(c->markerSize(), 14);
  }
  EXPECT_EQ(curves[0]->name(), "Vertical Stress");
  EXPECT_EQ(curves[1]->name(), "Single Seam Stress");

  const Settings stored = settings();
  ResetSettings(dir.path().string());
  GetDefaultSettings();
  const Settings& s = settings();
  EXPECT_EQ(s.GraphSetParams, 1);
  EXPECT_EQ(s.GraphTitle, "Seam 2");
  EXPECT_EQ(s.XAxisTitle[8], "Location (ft)");
  EXPECT_EQ(s.YAxisTitle[8], "Stress (psi)");
  EXPECT_EQ(s.XAxisTitle[3], "x3");
  EXPECT_EQ(s.XAxisTitle[10], "");
  EXPECT_EQ(stored.XAxisTitle[10], "lost");
  EXPECT_EQ(s.GridStyle, 3);
  EXPECT_EQ(s.GraphStyle, 2);
  EXPECT_EQ(s.CurveLegend, 1);
  EXPECT_EQ(s.SymbolSize, 14);
}

// Closing with the legend on gives kind 5's four curves their legends; with it off a new style
// still reaches every curve. Help only shows the hint.
TEST_F(GraphOptionsTest, ClosingStylesEveryCurveAndHelpLeavesTheChart) {
  frmGraph w(DevelopmentGraphTwin());
  OwnFormat();
  Draw(w, 5);
  ASSERT_EQ(Curves(w).size(), 4);
  frmGraphOpt d(w);
  Click(d, "Command3");
  EXPECT_EQ(port.last().prompt,
            "Position the cursor on any item on the form and press F1 for context-sensitive Help");
  EXPECT_TRUE(d.controls().widget("Text1")->isEnabled());
  EXPECT_EQ(Curves(w).size(), 4);
  Combo(d, "Combo2")->setCurrentIndex(2);
  Click(d, "Command2");
  const char* legends[] = {"Development", "Development with Extra Support", "Retreat",
                           "Retreat with Extra Support"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Curves(w)[i]->name(), "") << i;
    EXPECT_EQ(Curves(w)[i]->pen().style(), Qt::SolidLine) << i;
    EXPECT_TRUE(Curves(w)[i]->pointsVisible()) << i;
  }
  frmGraphOpt again(w);
  again.controls().check("Check1")->setChecked(true);
  Click(again, "Command2");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Curves(w)[i]->name(), legends[i]) << i;
  EXPECT_TRUE(w.chart()->legend()->isVisible());
}

// "Basic Options" copies the chart into the settings first; the menu opens the dialog modal over
// the graph window. Keyboard: OK is the default button, every control is named, and nothing of
// either twin's dialog lies outside its window or on top of a neighbour.
TEST_F(GraphOptionsTest, OpenedFromTheGraphWindowAndLaidOutForTheKeyboard) {
  for (const GraphWindowTwin* twin : {&DevelopmentGraphTwin(), &LongwallGraphTwin()}) {
    SCOPED_TRACE(twin->optionsName);
    frmGraph w(*twin);
    OwnFormat();
    Draw(w, 1, twin->analysis);
    w.chart()->setTitle("From the chart");
    bool opened = false;
    w.openOptions = [&](frmGraph& graph) {
      frmGraphOpt d(graph);
      opened = true;
      EXPECT_EQ(d.objectName(), twin->optionsName);
      EXPECT_EQ(d.parentWidget(), &w);
      EXPECT_EQ(d.windowTitle(), "Graph Parameters and Options");
      EXPECT_EQ(d.controls().box("Text1")->text(), "From the chart");
      EXPECT_TRUE(d.controls().get<QPushButton>("Command2")->isDefault());
      EXPECT_EQ(d.width(), 10470 / 15);
      d.show();
      for (const auto& [name, widget] : d.controls().all()) {
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
        const QRect r(widget->mapTo(&d, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(d.rect().contains(r)) << name;
        for (QWidget* other :
             widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (other != widget && !other->objectName().isEmpty() && other->isVisible() &&
              widget->isVisible()) {
            EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                << name << " / " << other->objectName().toStdString();
          }
        }
      }
      d.reject();
    };
    w.findChild<QAction*>("GraphOptions_1")->trigger();
    EXPECT_TRUE(opened);
  }
}

// Every text shows whole: each item of the two style lists in its box (the boxes take typed text,
// so a longer one would scroll), the default titles in their boxes, the captions on the buttons,
// options and check box (also at 125 % and 150 % text).
TEST_F(GraphOptionsTest, EveryTextShowsWhole) {
  for (const GraphWindowTwin* twin : {&DevelopmentGraphTwin(), &LongwallGraphTwin()}) {
    SCOPED_TRACE(twin->optionsName);
    frmGraph w(*twin);
    Draw(w, 5, twin->analysis);
    settings().GraphSetParams = 1;
    frmGraphOpt d(w);
    d.show();
    for (const char* name : {"Combo1", "Combo2"}) {
      QComboBox* combo = Combo(d, name);
      for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        QLineEdit* edit = combo->lineEdit();
        // The box's text margins and the cursor after the text.
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 6,
                  edit->contentsRect().width())
            << edit->text().toStdString();
      }
    }
    for (const auto& [name, widget] : d.controls().all()) {
      if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 6,
                  box->contentsRect().width())
            << name;
      } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
            << name;
      } else if (qobject_cast<QAbstractButton*>(widget)) {
        EXPECT_LE(widget->sizeHint().width(), widget->width()) << name;
      }
    }
    d.reject();
  }
}

// Pictures of both twins' dialogs, for a look.
TESK_SNAPSHOTS(GraphOptionsTest) {
  const QString folder = test::PictureFolder();
  for (const GraphWindowTwin* twin : {&DevelopmentGraphTwin(), &LongwallGraphTwin()}) {
    frmGraph w(*twin);
    Draw(w, 5, twin->analysis);
    settings().GraphSetParams = twin->analysis;  // one in each mode
    frmGraphOpt d(w);
    d.show();
    QApplication::processEvents();
    d.grab().save(folder + "/" + twin->optionsName + ".png");
    d.reject();
  }
}

}  // namespace
}  // namespace tesk
