/*
 * Shows a tabbed dialog of buttons, each opening one resource document. The layout gives the
 * buttons placeholder captions, and the constructor then replaces them with titles from
 * DocTables() and connects the clicks. One index ties together a button's name, its title and its
 * file name, so a document needs the same index in the layout and in the tables.
 */
#include "tools/ui/frmResource.h"

#include "services/DataFolders.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/ui/WindowServices.h"
#include "tools/DocTables.h"

namespace tesk {
namespace {

using K = ControlKind;

constexpr int kLefts[] = {240, 4320, 8400};
constexpr int kTops[] = {600, 1440, 2280};
constexpr int kLongCaption = 28;

// View(22, 1, 0, 1) gives "cmdView_22" on the page "SSTab1/1" at left 4320 and top 600. Row and
// column must be 0 to 2, the range of kTops and kLefts.
ControlSpec View(int index, int tab, int row, int column) {
  return {"cmdView_" + std::to_string(index),
          K::Button,
          "[Document " + std::to_string(index) + "]",
          "SSTab1/" + std::to_string(tab),
          kLefts[column],
          kTops[row],
          3855,
          735};
}

}  // namespace

// Breaks a title longer than 28 characters into two lines at the space nearest its middle.
// "Longwall Pillar Design for Deep Cover" has 37 characters and its middle at 18; the space at 15
// is nearer than the one at 22, so "Design" starts the second line. On a tie the earlier space
// wins, and a title without spaces stays on one line.
QString ButtonCaption(const std::string& title) {
  QString caption = QString::fromStdString(title);
  if (caption.size() <= kLongCaption) return caption;
  int best = -1;
  for (int i = 0; i < caption.size(); ++i)
    if (caption[i] == ' ' &&
        (best < 0 || std::abs(i - caption.size() / 2) < std::abs(best - caption.size() / 2)))
      best = i;
  if (best >= 0) caption[best] = '\n';
  return caption;
}

const std::vector<ControlSpec>& frmResource::Layout() {
  static const std::vector<ControlSpec> layout = {
      {"SSTab1", K::Tabs,
       "Empirical|Longwall Pillar Design|Pillar Design for Development and Retreat Mining|Multiple "
       "Seam Analysis",
       "", 120, 120, 12600, 3600},
      View(11, 0, 0, 0),
      View(12, 0, 0, 1),
      View(21, 1, 0, 0),
      View(22, 1, 0, 1),
      View(23, 1, 0, 2),
      View(31, 2, 0, 0),
      View(32, 2, 0, 1),
      View(33, 2, 0, 2),
      View(34, 2, 1, 0),
      View(35, 2, 1, 1),
      View(36, 2, 1, 2),
      View(37, 2, 2, 0),
      View(38, 2, 2, 1),
      View(39, 2, 2, 2),
      View(41, 3, 0, 0),
      View(42, 3, 0, 1),
      View(43, 3, 0, 2),
      View(44, 3, 1, 0),
      {"Command1", K::Button, "OK", "", 11505, 3840, 1215, 375},
  };
  return layout;
}

frmResource::frmResource(QWidget* parent) : QDialog(parent) {
  setObjectName("frmResource");
  setWindowTitle("Resource Files");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  form_ = BuildForm(this, Layout());
  form_.widget("SSTab1")->setAccessibleName("Document groups");
  auto* ok = form_.get<QPushButton>("Command1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Esc closes as well

  for (int index : kDocIndexes) {
    QPushButton* button = cmdView(index);
    const std::string& title = DocTables().Title[size_t(index)];
    button->setText(ButtonCaption(title));
    // Takes the title itself, since the caption may hold a line break.
    button->setAccessibleName(QString::fromStdString(title));
    button->setAutoDefault(false);
    button->setVisible(true);
    connect(button, &QPushButton::clicked, this, [this, index] { cmdView_Click(index); });
  }
  // Has to follow the loop, which makes each button it visits visible.
  cmdView(39)->setVisible(false);
  form_.tabs("SSTab1")->setCurrentIndex(0);
  SetClientSizeTwips(this, 12960, 4680);
  setFixedSize(size());
  if (parent) move(parent->geometry().center() - rect().center());
}

void frmResource::cmdView_Click(int index) {
  // The two parts are joined without a separator, so AppDataPath must already end in one.
  const std::string path = Folders().AppDataPath + DocTables().FileName[size_t(index)];
  if (!FileExists(path)) {
    ShowDirectMessage("Resource file (" + path + ") not available", MbOk, Titles().ProgramTitle);
    return;
  }
  if (!OpenDocument(path)) ShowDirectMessage("Operation Failed", MbOk, Titles().ProgramTitle);
}

}  // namespace tesk
