/*
 * Lets the user edit the graph format held in the shared settings. A table of control specs sized
 * for the graph window's twin becomes the form, and the constructor fills it with the handlers
 * already connected, so opening runs the same code as a user's clicks. Edits stay in the controls
 * until OK, except that choosing the default format resets the settings at once. OK, Cancel and
 * the close box all end in done, which calls Unload a single time to store the controls if OK was
 * pressed and then has the graph window redraw from the settings.
 */
#include "results/ui/frmGraphOpt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "results/ui/frmGraph.h"
#include "services/GraphDefaults.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/ui/ScreenFit.h"
#include "services/ui/WindowServices.h"

namespace tesk {
namespace {

constexpr int kDialogWidth = 10560;
constexpr int kTitleRows = 6;  // each column of axis-title boxes
constexpr int kSymbolMin = 3, kSymbolMax = 20;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Twelve boxes in two columns of six: elements 0..5 left, 6..11 right, top to bottom.
void AddTitleColumns(std::vector<ControlSpec>& t, const std::string& name,
                     const std::string& caption, int top) {
  // Box 7, for example, is column 7 / 6 = 1 and row 7 % 6 = 1, so it sits at left 240 + 4920 =
  // 5160 and at top + 330. The element number goes into the name because the code looks the boxes
  // up by name and index.
  for (int k = 0; k < AxisTitleCount; ++k) {
    t.push_back({name + "_" + std::to_string(k), ControlKind::TextBox,
                 caption + " " + std::to_string(k), "Frame1", 240 + (k / kTitleRows) * 4920,
                 top + (k % kTitleRows) * 330, 4815, 285});
  }
}

}  // namespace

// The order of the entries is the tab order, so a new control belongs where the user should reach
// it. Labels given with zero position name the control they belong to in the last field.
std::vector<ControlSpec> GraphOptionsControls(const GraphWindowTwin& twin) {
  // The longwall dialog is taller: its formatting frame, the options and the buttons sit lower.
  const int dy = twin.optionsHeightTwips - DevelopmentGraphTwin().optionsHeightTwips;
  using K = ControlKind;
  std::vector<ControlSpec> t = {
      {"Frame1", K::Frame, "Basic formatting parameters", "", 120, 120, 10230, 6840 + dy},
      {"Label4", K::Label, "Graph title", "Frame1", 0, 0, 0, 285, 0, 0, "Text1"},
      {"Text1", K::TextBox, "Graph title", "Frame1", 1560, 360, 8415, 285},
      {"Label2", K::Label, "X-axis title", "Frame1", 240, 780, 2400, 255},
  };
  AddTitleColumns(t, "Text2", "X-axis title", 1050);
  t.push_back({"Label3", K::Label, "Y-axis title", "Frame1", 240, 3120, 2400, 255});
  AddTitleColumns(t, "Text3", "Y-axis title", 3390);
  const std::vector<ControlSpec> rest = {
      {"Label5", K::Label, "Grid style", "Frame1", 0, 0, 0, 315, 0, 0, "Combo1"},
      {"Combo1", K::Combo, "Grid style", "Frame1", 1560, 5535, 2655, 315},
      {"Label6", K::Label, "Graph style", "Frame1", 0, 0, 0, 315, 0, 0, "Combo2"},
      {"Combo2", K::Combo, "Graph style", "Frame1", 1560, 5955, 2655, 315},
      {"Check1", K::CheckBox, "Curve legend", "Frame1", 240, 6405 + dy, 1695, 285},
      {"Label1", K::Label, "Symbol size", "Frame1", 0, 0, 0, 255, 0, 0, "HScroll1"},
      {"HScroll1", K::ScrollBar, "Symbol size", "Frame1", 3600, 6420 + dy, 2535, 255},
      {"txtSS", K::ReadOnlyBox, "Symbol size value", "Frame1", 6195, 6405 + dy, 615, 285},
      {"Frame2", K::Frame, "Options", "", 120, 7050 + dy, 5895, 960},
      {"Option1_0", K::Option, "Set default format parameters", "Frame2", 240, 300, 4500, 255},
      {"Option1_1", K::Option, "Set format parameters to last used", "Frame2", 240, 600, 4500, 255},
      {"Command3", K::Button, "Help", "", 6480, 7620 + dy, 1140, 375},
      {"Command1", K::Button, "Cancel", "", 7740, 7620 + dy, 1140, 375},
      {"Command2", K::Button, "OK", "", 9000, 7620 + dy, 1140, 375},
  };
  t.insert(t.end(), rest.begin(), rest.end());
  return t;
}

// The order matters: the form must exist before controls are fetched, the lists must be filled
// before an index is set, and the handlers must be connected before the first values go in.
frmGraphOpt::frmGraphOpt(frmGraph& graph) : QDialog(&graph), graph_(graph) {
  setObjectName(graph.twin().optionsName);
  setWindowTitle("Graph Parameters and Options");
  setAccessibleName("Graph Parameters and Options");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  GiveScrollingPage(this);  // scrolls where the desktop is too small for it
  form_ = BuildForm(this, GraphOptionsControls(graph.twin()));

  auto* ok = form_.get<QPushButton>("Command2");
  ok->setDefault(true);
  ok->setAutoDefault(true);
  // The flag is set before accept, because accept leads to done and Unload, which reads it to tell
  // OK from the other ways of closing.
  connect(ok, &QPushButton::clicked, this, [this] {
    confirmed_ = true;
    accept();
  });
  connect(form_.get<QPushButton>("Command1"), &QPushButton::clicked, this, &QDialog::reject);
  // Help only hints at F1; it leaves the chart alone.
  connect(form_.get<QPushButton>("Command3"), &QPushButton::clicked, this, [] { ShowHelpHint(); });

  SelectAllTextOnFocus(form_.box("Text1"));
  for (int k = 0; k < AxisTitleCount; ++k) {
    SelectAllTextOnFocus(form_.box("Text2", k));
    SelectAllTextOnFocus(form_.box("Text3", k));
  }

  // Opening, in the dialog's order: the lists, their indexes, the option (its click runs), the
  // controls from the settings.
  auto* grid = form_.get<QComboBox>("Combo1");
  auto* style = form_.get<QComboBox>("Combo2");
  grid->addItems({"None", "Horizontal", "Vertical", "Horizontal & Vertical"});
  style->addItems({"Lines Only", "Symbols Only", "Lines & Symbols"});
  for (QComboBox* combo : {grid, style}) {
    // The boxes take typed text; a text that is none of the items is refused when typing ends.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setAccessibleName(combo->accessibleName());
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
            [this, combo] { CheckTypedEntry(combo); });
  }
  // Connected before the first index is set, so the symbol size controls follow the style from the
  // start.
  connect(style, &QComboBox::currentIndexChanged, this, [this] { ShowSymbolSizeCtl(); });
  // Sized once the lists are filled: the style boxes widen for their longest items.
  SetClientSizeTwips(this, kDialogWidth, graph.twin().optionsHeightTwips,
                     {form_.widget("Frame1"), form_.widget("Frame2"), form_.widget("Command2")});
  auto* scroll = form_.get<QScrollBar>("HScroll1");
  scroll->setRange(kSymbolMin, kSymbolMax);
  // The arrows move the symbol size by 10, a click in the trough by 5.
  scroll->setSingleStep(10);
  scroll->setPageStep(5);
  scroll->setFocusPolicy(Qt::StrongFocus);
  connect(scroll, &QScrollBar::valueChanged, this,
          [this](int value) { form_.box("txtSS")->setText(QString::number(value)); });
  OnOptionClick(form_.group("Option1"), [this](int index) { Option1_Click(index); });

  const Settings& s = settings();
  grid->setCurrentIndex(s.GridStyle);
  style->setCurrentIndex(s.GraphStyle - 1);
  // With GraphSetParams 0 the click handler resets the format here, before the user has done
  // anything. InitForm follows so that the controls also get the settings when the option is 1,
  // where the handler fills nothing.
  SetArrayIndex(form_.group("Option1"), s.GraphSetParams);
  InitForm();
  confirmed_ = false;
  CenterForm(this);
}

// The guard keeps the last used format from being overwritten, so a caller that wants the reset
// must set GraphSetParams to 0 first, as Option1_Click does.
void frmGraphOpt::SetGraphParms() {
  if (settings().GraphSetParams != 0) return;
  ResetGraphFormat();
}

void frmGraphOpt::InitForm() {
  const Settings& s = settings();
  const GraphState& g = Graphs();
  form_.box("Text1")->setText(q(s.GraphTitle));
  // The smaller of the two counts bounds the loop, so neither the title arrays nor the boxes are
  // overrun; boxes past the count keep their text.
  for (int k = 0; k < std::min<int>(g.TitleCountX, AxisTitleCount); ++k)
    form_.box("Text2", k)->setText(q(s.XAxisTitle[std::size_t(k)]));
  for (int k = 0; k < std::min<int>(g.TitleCountY, AxisTitleCount); ++k)
    form_.box("Text3", k)->setText(q(s.YAxisTitle[std::size_t(k)]));
  form_.check("Check1")->setChecked(s.CurveLegend == 1);
  // Called directly because setting the style below signals only when the index changes; if it
  // does change, the connected handler runs again with the new index.
  ShowSymbolSizeCtl();
  form_.get<QComboBox>("Combo1")->setCurrentIndex(s.GridStyle);
  // GraphStyle counts from 1 and the list from 0: style 3 selects index 2, "Lines & Symbols".
  form_.get<QComboBox>("Combo2")->setCurrentIndex(s.GraphStyle - 1);
  // The scroll bar limits the value to 3..20, so a stored size of 25 shows as 20 and OK would
  // store 20.
  form_.get<QScrollBar>("HScroll1")->setValue(s.SymbolSize);
  // The read-out also when the value did not change (no valueChanged then).
  form_.box("txtSS")->setText(QString::number(form_.get<QScrollBar>("HScroll1")->value()));
}

// Choosing the defaults takes effect in the settings immediately and refills the controls,
// dropping any edits not yet stored; Cancel does not bring the former format back. Choosing "last
// used" only unlocks the controls, and reaches the settings with OK.
void frmGraphOpt::Option1_Click(int index) {
  if (index == 0) {
    settings().GraphSetParams = 0;
    SetGraphParms();
    InitForm();
  }
  const bool editable = index == 1;
  std::vector<QWidget*> format = {form_.widget("Text1"),   form_.widget("Combo1"),
                                  form_.widget("Combo2"),  form_.widget("Check1"),
                                  form_.widget("txtSS"),   form_.widget("Label1"),
                                  form_.widget("HScroll1")};
  for (int k = 0; k < AxisTitleCount; ++k) {
    format.push_back(form_.widget("Text2", k));
    format.push_back(form_.widget("Text3", k));
  }
  for (QWidget* w : format) w->setEnabled(editable);
  // The titles of the graph on show stay editable in either mode.
  const int shown = Graphs().CurGraph;
  if (shown >= 0 && shown < AxisTitleCount) {
    form_.widget("Text2", shown)->setEnabled(true);
    form_.widget("Text3", shown)->setEnabled(true);
  }
}

void frmGraphOpt::ShowSymbolSizeCtl() {
  // Index 0 is "Lines Only" and -1 means no selection; neither draws symbols, so the size has no
  // use there.
  const bool symbols = form_.get<QComboBox>("Combo2")->currentIndex() > 0;
  form_.widget("Label1")->setVisible(symbols);
  form_.widget("HScroll1")->setVisible(symbols);
}

// The match takes the whole text but ignores case, so "horizontal" selects "Horizontal" and the
// item's own spelling replaces what was typed. Any other text, an empty one included, brings the
// message and falls back to the first item.
void frmGraphOpt::CheckTypedEntry(QComboBox* combo) {
  const int found = combo->findText(combo->currentText(), Qt::MatchFixedString);
  if (found >= 0) {
    combo->setCurrentIndex(found);
    combo->setEditText(combo->itemText(found));
    return;
  }
  ShowMessage("Please select a valid entry", MbOk);
  combo->setCurrentIndex(0);
  combo->setEditText(combo->itemText(0));
}

// Writes back the same ranges InitForm reads, so titles without a box in use stay untouched.
void frmGraphOpt::Unload() {
  if (confirmed_) {
    Settings& s = settings();
    const GraphState& g = Graphs();
    s.GraphTitle = form_.box("Text1")->text().toStdString();
    for (int k = 0; k < std::min<int>(g.TitleCountX, AxisTitleCount); ++k)
      s.XAxisTitle[std::size_t(k)] = form_.box("Text2", k)->text().toStdString();
    for (int k = 0; k < std::min<int>(g.TitleCountY, AxisTitleCount); ++k)
      s.YAxisTitle[std::size_t(k)] = form_.box("Text3", k)->text().toStdString();
    s.GridStyle = static_cast<int16_t>(std::max(0, form_.get<QComboBox>("Combo1")->currentIndex()));
    // The reverse of InitForm: index 2 is stored as 3. No selection (-1) is raised to 0 first and
    // becomes style 1.
    s.GraphStyle =
        static_cast<int16_t>(std::max(0, form_.get<QComboBox>("Combo2")->currentIndex()) + 1);
    s.CurveLegend = form_.check("Check1")->isChecked() ? 1 : 0;
    s.SymbolSize = static_cast<int16_t>(form_.get<QScrollBar>("HScroll1")->value());
    s.GraphSetParams = static_cast<int16_t>(GetArrayIndex(form_.group("Option1")));
    SaveDefaultSettings(GraphSection);
  }
  // Also after Cancel: a default reset made while the dialog was open reaches the chart.
  graph_.ApplySettings();
}

// The flag is set before Unload runs, so a second call while closing neither stores nor redraws
// again. Unload comes before QDialog::done, so the settings and the chart are up to date when the
// modal call returns.
void frmGraphOpt::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    Unload();
  }
  QDialog::done(result);
}

// Returns a reference to the one stored function, so assigning to the result installs the runner
// for later dialogs.
std::function<int(QDialog&)>& GraphOptionsRunner() {
  static std::function<int(QDialog&)> run;
  return run;
}

// The result of either run is ignored, since done has already stored and applied everything by
// then. The dialog lives on the stack and must be finished with when the runner returns.
void ShowGraphOptions(frmGraph& graph) {
  frmGraphOpt dialog(graph);
  if (GraphOptionsRunner()) {
    GraphOptionsRunner()(dialog);
  } else {
    dialog.exec();
  }
}

}  // namespace tesk
