#include "laminated/ui/frmRuv2DOut.h"

#include <QPushButton>

#include <algorithm>
#include <filesystem>

#include "project/ProjectState.h"
#include "project/WorkFiles.h"
#include "services/AppError.h"
#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/ui/QtDesktopPort.h"

namespace tesk {

namespace {
// Twips of the layout at 15 twips to the pixel.
constexpr int px(int twips) { return twips / 15; }
}  // namespace

frmRuv2DOut::frmRuv2DOut(QWidget* parent) : QDialog(parent) {
  setObjectName("frmRuv2DOut");
  setWindowTitle("Access Ruv2D Output File(s)");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(px(3375 - 90), px(3660 - 405));

  struct Button {
    QPushButton** control;
    const char* name;
    const char* caption;
    const char* extension;
  };
  const Button buttons[] = {{&cmdOutput, "cmdOutput", "Ruv2D Progress ", ".out"},
                            {&cmdInput, "cmdInput", "Ruv2D Generated Input File", ".dat"},
                            {&cmdResults, "cmdResults", "Ruv2D Results", ".yo1"},
                            {&cmdExit, "cmdExit", "Exit", nullptr}};
  QList<QPushButton*> created;
  for (const Button& b : buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    button->setAccessibleName(QString(b.caption).trimmed());
    button->setAutoDefault(false);
    *b.control = button;
    created.append(button);
    if (b.extension) {
      const std::string ext = b.extension;
      connect(button, &QPushButton::clicked, this, [this, ext] { OpenWorkFile(ext); });
    }
  }
  // One width for all four: 2415 twips, or what the longest caption needs at this platform's
  // font, the window widening to keep its margin on both sides.
  int width = px(2415);
  for (QPushButton* button : created) width = std::max(width, button->sizeHint().width() + 8);
  const int margin = (this->width() - px(2415)) / 2;
  setFixedSize(std::max(this->width(), width + 2 * margin), height());
  for (int i = 0; i < created.size(); ++i)
    created[i]->setGeometry((this->width() - width) / 2, px(120 + 735 * i), width, px(615));
  // Exit is both the default and the cancel button: Enter and Esc close the window.
  cmdExit->setDefault(true);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmRuv2DOut::OpenWorkFile(const std::string& extension) {
  std::string path;
  if (!runProtected([&] { path = GetWorkFileName(Project().CurrentFileName, extension); }))
    return false;
  // The desktop's viewer shows nothing for a missing file, so say so here.
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    ShowMessage("Requested File not found: " + QuotedName(path), MbOk + MbIconExclamation);
    return false;
  }
  return StartExternalViewer(path, MbOk + MbIconExclamation, "");
}

}  // namespace tesk
