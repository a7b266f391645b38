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
} // namespace

frmRuv2DOut::frmRuv2DOut(QWidget* parent) : QDialog(parent)
{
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
    int top = 120;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        button->setAccessibleName(QString(b.caption).trimmed());
        // 2415 twips wide, grown about the window's middle where this platform's font needs more.
        const int width = std::min(std::max(px(2415), button->sizeHint().width() + 8), this->width() - 8);
        button->setGeometry((this->width() - width) / 2, px(top), width, px(615));
        button->setAutoDefault(false);
        *b.control = button;
        top += 735;
        if (b.extension) {
            const std::string ext = b.extension;
            connect(button, &QPushButton::clicked, this, [this, ext] { OpenWorkFile(ext); });
        }
    }
    // Exit is both the default and the cancel button: Enter and Esc close the window.
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmRuv2DOut::OpenWorkFile(const std::string& extension)
{
    std::string path;
    if (!runProtected([&] { path = GetWorkFileName(Project().CurrentFileName, extension); }))
        return false;
    // The desktop's viewer shows nothing for a missing file, so say so here.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        ShowMessage("Requested File not found: " + path, MbOk + MbIconExclamation);
        return false;
    }
    return StartExternalViewer(path, MbOk + MbIconExclamation, "");
}

} // namespace tesk
