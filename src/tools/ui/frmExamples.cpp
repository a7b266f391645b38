/*
 * Builds the dialog of example projects and acts on its buttons. The constructor makes the
 * controls from one layout table, swaps each tab's placeholder for a list filled from
 * ExampleTables(), and wires three buttons per group to one click handler. The handler takes the
 * current row of that group's list and either opens a PDF or copies the example into the user's
 * folder, records the request in ExampleLoad() and closes the dialog. Callers count groups from 1,
 * while the arrays and control names count from 0.
 */
#include "tools/ui/frmExamples.h"

#include "services/DataFolders.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/ui/WindowServices.h"
#include "tools/DocTables.h"

#include <QHeaderView>
#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk {
namespace {

using K = ControlKind;
namespace fs = std::filesystem;

// Indexed by group - 1, as kButtons and the tables in ExampleTables() are, so all of them must
// keep the same order. A caption must not contain "|", because MakeLayout joins the captions with
// it.
const char* const kTabs[kExampleGroups] = {"Development", "Side Gob Bleeder", "Longwall Gate",
                                           "Well Pad",    "Pillar Recovery",  "Multiple Seam"};
const char* const kButtons[kExampleGroups] = {"cmdViewDev", "cmdViewGobBleed", "cmdViewLW",
                                              "cmdViewPad", "cmdViewPillar",   "cmdViewMulti"};
const char* const kCaptions[3] = {"Open Introduction on ALL Examples",
                                  "Open Selected Example Explanation",
                                  "Load Selected Example TESK File"};

// Group g sits on the page "SSTab1/g", and the accessors rebuild the control names made here. For
// g = 2 and k = 1 the button is "cmdViewLW_1" on "SSTab1/2", with its top at 1200 + 900 * 1 =
// 2100.
std::vector<ControlSpec> MakeLayout() {
  std::string tabs;
  for (const char* t : kTabs) tabs.append(tabs.empty() ? "" : "|").append(t);
  std::vector<ControlSpec> t = {{"SSTab1", K::Tabs, tabs, "", 120, 120, 10200, 5520}};
  for (int g = 0; g < kExampleGroups; ++g) {
    const std::string page = "SSTab1/" + std::to_string(g);
    t.push_back({"VSFlexGrid1_" + std::to_string(g), K::Picture,
                 std::string(kTabs[g]) + " examples", page, 240, 540, 5175, 4815});
    for (int k = 0; k < 3; ++k)
      t.push_back({std::string(kButtons[g]) + "_" + std::to_string(k), K::Button, kCaptions[k],
                   page, 5640, 1200 + 900 * k, 4335, 495});
  }
  t.push_back({"Command1", K::Button, "OK", "", 9105, 5760, 1215, 375});
  return t;
}

// Reads both files whole, in binary, so a difference in line endings alone still counts as a
// change.
bool SameFileContents(const std::string& a, const std::string& b) {
  auto read = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  return read(a) == read(b);
}

}  // namespace

const std::vector<ControlSpec>& frmExamples::Layout() {
  static const std::vector<ControlSpec> layout = MakeLayout();
  return layout;
}

frmExamples::frmExamples(QWidget* parent) : QDialog(parent) {
  setObjectName("frmExamples");
  setWindowTitle("Examples");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  form_ = BuildForm(this, Layout());
  form_.widget("SSTab1")->setAccessibleName("Example groups");
  auto* ok = form_.get<QPushButton>("Command1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  const ExampleTablesState& tables = ExampleTables();
  for (int group = 1; group <= kExampleGroups; ++group) {
    // The list takes the place the table gives it.
    const std::string name = "VSFlexGrid1_" + std::to_string(group - 1);
    // The list gets the placeholder's own parent, since the copied geometry is relative to it. The
    // name, geometry and parent are read before the placeholder is deleted, and the list is then
    // registered under the same name, where VSFlexGrid1() looks for it.
    QWidget* place = form_.widget(name);
    auto* list = new QTableWidget(tables.Count[size_t(group - 1)], 2, place->parentWidget());
    list->setObjectName(QString::fromStdString(name));
    list->setAccessibleName(place->accessibleName());
    list->setGeometry(place->geometry());
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setColumnWidth(0, TwipsToPixels(300) + 8);
    list->setColumnWidth(1, TwipsToPixels(3300));
    list->horizontalHeader()->setStretchLastSection(true);  // names are never cut
    list->setWordWrap(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int n = 0; n < tables.Count[size_t(group - 1)]; ++n) {
      list->setItem(n, 0, new QTableWidgetItem(QString::number(n + 1)));
      list->setItem(
          n, 1,
          new QTableWidgetItem(QString::fromStdString(tables.Name[size_t(group - 1)][size_t(n)])));
    }
    // Makes the first example current, so the buttons have a row to act on before the user picks
    // one.
    list->setCurrentCell(0, 1);
    QWidget::setTabOrder(list, cmdView(group, 0));
    delete place;
    form_.add(name, list);
    for (int k = 0; k < 3; ++k) {
      // Push buttons in a dialog are auto-default; turning that off keeps OK as the button Enter
      // presses.
      cmdView(group, k)->setAutoDefault(false);
      connect(cmdView(group, k), &QPushButton::clicked, this,
              [this, group, k] { cmdView_Click(group, k); });
    }
  }
  form_.tabs("SSTab1")->setCurrentIndex(0);
  std::error_code ignored;
  fs::create_directories(Folders().UserDataPath + "examples", ignored);
  SetClientSizeTwips(this, 10560, 6600);
  setFixedSize(size());
  // Needs the final size, so it follows setFixedSize. A 700 by 400 dialog has its rect centre at
  // (349, 199); over a parent centred at (800, 500) it moves to (451, 301).
  if (parent) move(parent->geometry().center() - rect().center());
}

QTableWidget* frmExamples::VSFlexGrid1(int group) const {
  return form_.get<QTableWidget>("VSFlexGrid1_" + std::to_string(group - 1));
}

QPushButton* frmExamples::cmdView(int group, int element) const {
  return form_.get<QPushButton>(std::string(kButtons[group - 1]) + "_" + std::to_string(element));
}

void frmExamples::cmdView_Click(int group, int element) {
  const std::string code = ExampleGroupCode(group);
  const ExampleTablesState& tables = ExampleTables();
  // currentRow() is -1 when no cell is current; the max keeps that from becoming a huge index in
  // the size_t cast below.
  const int row = std::max(0, VSFlexGrid1(group)->currentRow());
  const std::string name = tables.Name[size_t(group - 1)][size_t(row)];
  const std::string examples = Folders().AppDataPath + "examples/";
  if (element == 0 || element == 1) {
    const std::string document = element == 0
                                     ? examples + tables.IntroName[size_t(group - 1)] + ".pdf"
                                     : examples + code + "/" + name + ".pdf";
    if (!FileExists(document)) {
      ShowMessage("Help file (" + document + ") not available", MbOk, "");
      return;
    }
    bool opened = false;
    {
      // The inner block ends the life of busy before a failure message can appear.
      WaitCursor busy;
      opened = OpenDocument(document);
    }
    if (!opened) ShowMessage("Operation Failed", MbOk, "");
    return;
  }
  const std::string source = examples + code + "/" + name + ".tes";
  const std::string folder = Folders().UserDataPath + "examples/" + code + "/";
  const std::string target = folder + name + ".tes";
  if (!FileExists(source)) {
    ShowMessage("TES example file (" + source + ") not available", MbOk, "");
    return;
  }
  // A copy the user has changed is replaced only when asked.
  bool copy = true;
  // No question is asked when the target is missing or identical. Otherwise Yes replaces the
  // user's copy, No loads it as it stands, and Cancel leaves the dialog open with nothing
  // requested.
  if (FileExists(target) && !SameFileContents(source, target)) {
    const int answer = ShowMessage(
        "The example file (" + target + ") has been changed. Replace it with the original example?",
        MbYesNoCancel + MbIconQuestion, "");
    if (answer == IdCancel) return;
    copy = answer == IdYes;
  }
  if (copy) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // The example opens only from a copy that was made.
    if (!CopyTextFile(source, target)) return;
  }
  // Set only once the target is ready and before accept() closes the dialog; the earlier returns
  // leave any previous request untouched.
  ExampleLoad().ExampleLoadRequested = -1;
  ExampleLoad().ExampleLoadPath = target;
  accept();
}

}  // namespace tesk
