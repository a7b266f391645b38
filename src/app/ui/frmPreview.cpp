#include "app/ui/frmPreview.h"

#include "project/ProjectState.h"
#include "services/AppError.h"
#include "services/Messages.h"
#include "services/ReportPrinter.h"
#include "services/ui/WindowServices.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesk {

namespace {

constexpr int kPage = 0;  // the window only ever shows the input-data page

}  // namespace

frmPreview::frmPreview(QWidget* parent) : QDialog(parent), page_(Project().OutBuf(kPage)) {
  setObjectName("frmPreview");
  setWindowTitle("Print Preview");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setAccessibleName("Report");
  SetUpReportBox(RichTextBox1);
  // The page keeps its CR LF; the box shows plain line ends.
  RichTextBox1->setPlainText(QString::fromStdString(page_).replace("\r\n", "\n"));

  struct Button {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (frmPreview::*command)();
  };
  const Button buttons[] = {
      {&Command2, "Command2", "&Copy to Clipboard", &frmPreview::Copy},
      {&Command8, "Command8", "Help", nullptr},
      {&Command3, "Command3", "&Print", &frmPreview::Print},
      {&Command1, "Command1", "OK", nullptr},
  };
  auto* row = new QHBoxLayout;
  for (const Button& b : buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    button->setAccessibleName(QString(b.caption).remove('&'));
    button->setAutoDefault(false);
    if (b.command) connect(button, &QPushButton::clicked, this, b.command);
    *b.button = button;
    row->addWidget(button);
    if (b.button == &Command3) row->addStretch();
  }
  connect(Command8, &QPushButton::clicked, this, [] { ShowHelpHint(); });
  // OK is the default button and, as the dialog's reject, Esc's too.
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RichTextBox1);
  layout->addLayout(row);
  // Wide enough for a report line of 80 columns and a screenful of lines.
  const QFontMetrics metrics(RichTextBox1->font());
  const int width = metrics.horizontalAdvance(QString(84, 'M')) + 40;
  setFixedSize(std::max(width, sizeHint().width()), std::max(480, metrics.lineSpacing() * 30));

  AddHistory("Preview displayed");
  CenterForm(this);
  Command1->setFocus();
}

void frmPreview::Copy() {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(page_));
  AddHistory("Output copied to clipboard");
}

void frmPreview::Print() {
  // Retry repeats the failing step, Cancel (or a cancelled dialog) goes on with the next one,
  // anything else ends the command.
  const std::function<void()> steps[] = {
      [] { PrintReport(PrintStart); },
      [this] { PrintReport(PrintBlock, page_); },
      [] { PrintReport(PrintEnd); },
  };
  for (const auto& step : steps) {
    const ProtectedResult r = runProtected(step, OnResume::Continue);
    if (!r && r.action != ErrorAction::DialogCancelled) return;
  }
}

}  // namespace tesk
