/*
 * Runs an update as a chain of up to three transfers: the version file, the setup program and its
 * signature. startTransfer records the step and marks the dialog busy; transferEnded clears that
 * state and picks the next action from the step. automatic_ carries the chain through without
 * questions, and a failure, a cancellation or an up-to-date answer clears it. Installing verifies
 * the downloaded file again at the moment of use and starts the verified program, not the path in
 * the Downloads folder. setupFileName_, set by a successful version check, links the stages.
 */
#include "tools/ui/frmUpdate.h"

#include "services/Desktop.h"
#include "services/Messages.h"
#include "services/Settings.h"
#include "services/TextFormat.h"
#include "tools/UpdateSignature.h"
#include "tools/UpdateTexts.h"
#include "tools/UpdateVersion.h"
#include "tools/ui/DownloadFile.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <utility>

namespace tesk {
namespace {

namespace texts = update_texts;

// Takes the length from the view, so the text needs no terminating zero.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QString display(std::string_view s) { return q(s).replace("\r\n", "\n"); }

}  // namespace

// Callers test for an empty URL, so a refused address and a missing one are handled alike.
QUrl UpdateBaseUrl() {
  const QUrl url(QString::fromStdString(settings().UpdateBaseUrl).trimmed());
  return IsAllowedUpdateUrl(url) ? url : QUrl();
}

DownloadLimits VersionFileLimits() {
  const UpdateState& u = Updates();
  return {u.VersionMaxBytes, u.VersionTimeoutMs, u.VersionTimeoutMs};
}

// Joins with exactly one slash where the base has one or none at its end: /a and /a/ with file b
// both give /a/b.
QUrl UpdateFileUrl(const QUrl& base, const QString& fileName) {
  QString text = base.toString();
  if (!text.endsWith('/')) text += '/';
  return QUrl(text + fileName);
}

QString WebPageUrl() {
  const QUrl base = UpdateBaseUrl();
  if (base.isEmpty()) return {};
  return base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() +
         q(texts::WebPagePath);
}

// The path is made canonical after mkpath because the folder must exist for that. DownloadSetup
// compares this text with the target's absolute path, so an uncleaned form would not match.
QString UpdateDownloadFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
  return QFileInfo(folder).canonicalFilePath();
}

std::string PrivateSetupFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (base.isEmpty()) base = QDir::tempPath();
  return (base + "/updates").toStdString();
}

// Without a clock the current date is used; a caller can pass a fixed day to control the release
// age.
frmUpdate::frmUpdate(UpdateHost host, Clock today, QWidget* parent)
    : QDialog(parent),
      host_(std::move(host)),
      today_(today ? std::move(today) : Clock([] { return QDate::currentDate(); })) {
  setObjectName("frmUpdate");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  buildControls();
  Form_Load();
}

// Defined here because the header only declares Download, and the unique_ptr needs the complete
// type to delete it.
frmUpdate::~frmUpdate() = default;

void frmUpdate::buildControls() {
  const auto label = [this](const char* name, const QString& accessible) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAccessibleName(accessible);
    return l;
  };
  const auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // The ampersand marks the shortcut key and is not part of the name: &Install Update becomes
    // Install Update.
    b->setAccessibleName(QString(caption).remove('&'));
    return b;
  };
  lblUpdate = label("lblUpdate", "Release age");
  lblInfo = label("lblInfo", "Current version");
  chkShow = new QCheckBox("Disable check for program &updates", this);
  chkShow->setObjectName("chkShow");
  chkShow->setAccessibleName(q(texts::DisableCheck));
  cmdCheck = button("cmdCheck", "&Check for Updates");
  lblLastVer = label("lblLastVer", "Version available");
  cmdDownUpdate = button("cmdDownUpdate", "&Download Update");
  cmdInstall = button("cmdInstall", "&Install Update");
  Label2 = label("Label2", q(texts::WebPageLabel));
  Label2->setText(q(texts::WebPageLabel));
  Picture1 = new QFrame(this);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::NoFrame);
  lblURL = new QLabel(Picture1);
  lblURL->setObjectName("lblURL");
  lblURL->setAccessibleName("URL to program web page");
  lblURL->installEventFilter(this);
  Label2->setBuddy(lblURL);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setAccessibleName("Transfer activity");
  lblbytes = label("lblbytes", "Bytes received");
  // Only live during a transfer; Esc stops the transfer too.
  cmdCancel = button("cmdCancel", "Cancel");
  cmdCancel->setEnabled(false);
  Command1 = button("Command1", "OK");

  auto* linkLayout = new QHBoxLayout(Picture1);
  linkLayout->setContentsMargins(0, 0, 0, 0);
  linkLayout->addWidget(lblURL);
  linkLayout->addStretch();

  auto* checkRow = new QHBoxLayout;
  checkRow->addWidget(cmdCheck);
  checkRow->addWidget(lblLastVer, 1);
  auto* downloadRow = new QHBoxLayout;
  downloadRow->addWidget(cmdDownUpdate);
  downloadRow->addWidget(cmdInstall);
  downloadRow->addStretch();
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(ProgressBar1, 1);
  progressRow->addWidget(lblbytes);
  progressRow->addWidget(cmdCancel);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(Command1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblUpdate);
  layout->addWidget(lblInfo);
  layout->addWidget(chkShow);
  layout->addLayout(checkRow);
  layout->addLayout(downloadRow);
  layout->addWidget(Label2);
  layout->addWidget(Picture1);
  layout->addLayout(progressRow);
  layout->addLayout(okRow);
  // Holds the dialog at its layout's size hint, so the user cannot resize it and it follows the
  // length of its texts.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  lblUpdate->setFixedWidth(460);
  lblbytes->setMinimumWidth(90);
  lblbytes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Install is the default button; Esc only closes the dialog (QDialog's own reject).
  for (QPushButton* b : {cmdCheck, cmdDownUpdate, cmdCancel, Command1}) b->setAutoDefault(false);
  cmdInstall->setDefault(true);

  setTabOrder(chkShow, cmdCheck);
  setTabOrder(cmdCheck, cmdDownUpdate);
  setTabOrder(cmdDownUpdate, cmdInstall);
  setTabOrder(cmdInstall, lblURL);
  setTabOrder(lblURL, cmdCancel);
  setTabOrder(cmdCancel, Command1);

  connect(cmdCheck, &QPushButton::clicked, this, &frmUpdate::cmdCheck_Click);
  connect(cmdDownUpdate, &QPushButton::clicked, this, &frmUpdate::cmdDownUpdate_Click);
  connect(cmdInstall, &QPushButton::clicked, this, &frmUpdate::cmdInstall_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmUpdate::cmdCancel_Click);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void frmUpdate::Form_Load() {
  setupFileName_.clear();
  lblbytes->clear();
  cmdDownUpdate->setEnabled(false);
  cmdInstall->setEnabled(false);
  const QDate released(ReleaseYear, ReleaseMonth, ReleaseDay);
  // The age is in whole days: a release on 1 March seen on 31 March gives 30, and a clock set
  // before the release gives a negative count.
  lblUpdate->setText(display(texts::ReleaseAgeText(released.daysTo(today_()))));
  setWindowTitle(q(texts::DialogTag) + " for " + QString::fromStdString(Titles().ExeNameUpper));
  const QString page = WebPageUrl();
  lblURL->setText(page);
  // Without an address the label is plain text: nothing to focus or open.
  lblURL->setFocusPolicy(page.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
  lblURL->setCursor(page.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  setLinkColour("black", false);
  const QString date = QLocale(QLocale::English).toString(released, "dd-MMM-yyyy");
  lblInfo->setText(display(texts::ProgramInfoText(GetVersion(true), date.toStdString())));
  lblLastVer->setText(q(texts::VersionAvailable));
}

QString frmUpdate::SetupFile() const { return UpdateDownloadFolder() + "/" + setupFileName_; }

void frmUpdate::setBusy(bool busy) {
  QWidget* controls[5] = {cmdCheck, cmdDownUpdate, cmdInstall, Command1, chkShow};
  // A repeated call must do nothing. A second busy call would save the states already disabled,
  // and the buttons would stay disabled after the transfer.
  if (busy == busy_) return;
  busy_ = busy;
  for (int i = 0; i < 5; ++i) {
    if (busy) {
      // The states are saved rather than recomputed, so Download and Install come back just as the
      // earlier steps left them.
      enabledBeforeBusy_[i] = controls[i]->isEnabled();
      controls[i]->setEnabled(false);
    } else {
      controls[i]->setEnabled(enabledBeforeBusy_[i]);
    }
  }
  cmdCancel->setEnabled(busy);
  // The button that started the transfer may have just been disabled, so the keyboard focus goes
  // to the one that still works.
  if (busy && cmdCancel->isVisible()) cmdCancel->setFocus();
  if (!busy && cmdInstall->isEnabled()) cmdInstall->setDefault(true);
}

void frmUpdate::showProgress(int reads, qint64 total) {
  // The size of the file plays no part here: the bar shows activity and starts over every 100
  // reads, so 250 reads show 50.
  ProgressBar1->setValue(reads % 100);
  lblbytes->setText(QString::number(total));
}

void frmUpdate::cmdCheck_Click() {
  if (busy_) return;
  // Read afresh for each check; the paths that end the chain clear it, so a later manual Download
  // does not install by itself.
  automatic_ = Updates().AutoInstall;
  const QUrl base = UpdateBaseUrl();
  if (base.isEmpty()) {
    automatic_ = false;
    lblLastVer->setText(q(texts::NoSiteConfigured));
    lblLastVer->setStyleSheet("color: red;");
    return;
  }
  startTransfer(Step::Version, UpdateFileUrl(base, q(VersionFile)), {}, VersionFileLimits());
}

void frmUpdate::cmdCancel_Click() {
  // Only asks the transfer to stop. The display is reset in transferEnded when the cancelled
  // status arrives.
  if (transfer_) transfer_->cancel();
}

void frmUpdate::startTransfer(Step step, const QUrl& url, const QString& path,
                              const DownloadLimits& limits) {
  // Set before the start, because transferEnded has nothing else to tell it which transfer has
  // ended.
  step_ = step;
  transfer_ = std::make_unique<Download>(url, path, limits);
  connect(transfer_.get(), &Download::finished, this, &frmUpdate::transferEnded);
  // The count shown stays the setup program's while its signature follows.
  if (step != Step::Signature) {
    connect(transfer_.get(), &Download::progress, this, &frmUpdate::showProgress);
    lblbytes->clear();
  }
  // Must precede the start, so that the end of the transfer finds the busy state to undo.
  setBusy(true);
  transfer_->start();
}

void frmUpdate::transferEnded() {
  // Deleted later: this runs inside the transfer's own signal.
  Download* ended = transfer_.release();
  ended->deleteLater();
  const DownloadResult result = ended->result();
  // Must come before the step is handled. The handlers enable Download or Install, which a later
  // restore would overwrite, and they may start the next transfer, which has to save the button
  // states anew.
  setBusy(false);
  if (result.status == DownloadStatus::Cancelled) {
    automatic_ = false;
    ProgressBar1->setValue(0);
    lblbytes->setText(q(texts::TransferCancelled));
    return;
  }
  switch (step_) {
    case Step::Version:
      if (result.ok()) {
        // This may already have started the setup transfer when it returns, so the code after it
        // must not rely on step_ or transfer_ still describing the version check.
        CheckVersionFile(ended->body());
      } else {
        automatic_ = false;
        lblLastVer->setText(q(texts::ConnectionFailed));
        lblLastVer->setToolTip(result.detail);
      }
      lblLastVer->setStyleSheet("color: red;");
      break;
    case Step::Setup:
      // The setup program alone does not complete a download: its signature is fetched next to it
      // under the same name plus .sig, and downloadSucceeded waits for both.
      if (!result.ok())
        downloadFailed(SetupFile(), result.detail);
      else
        startTransfer(Step::Signature, UpdateFileUrl(UpdateBaseUrl(), setupFileName_ + ".sig"),
                      SetupFile() + ".sig", VersionFileLimits());
      break;
    case Step::Signature:
      if (result.ok())
        downloadSucceeded();
      else
        downloadFailed(SetupFile() + ".sig", result.detail);
      break;
  }
}

void frmUpdate::CheckVersionFile(const QByteArray& body) {
  const std::string server =
      ReadServerVersion(std::string_view(body.constData(), size_t(body.size())));
  // The version text comes from the server and becomes part of a file name and a URL, so it is
  // checked before either is built.
  if (!IsValidServerVersion(server)) {
    automatic_ = false;
    ShowMessage(std::string(texts::InvalidVersion), MbOkCancel, "");
    return;
  }
  const std::string running = RunningVersionText();
  setupFileName_ = QString::fromStdString(SetupFileName(Titles().ExeNameUpper, server));
  lblLastVer->setText(QString::fromStdString(texts::ServerVersionText(server, running)));
  lblLastVer->setToolTip({});
  if (!IsNewerVersion(server, running)) {
    automatic_ = false;
    ShowDirectMessage(std::string(texts::UpToDate), MbOkCancel, Titles().ProgramTitle);
    return;
  }
  // Enabled before the question, so that a user who answers No can still download later.
  cmdDownUpdate->setEnabled(true);
  if (automatic_ ||
      ShowDirectMessage(std::string(texts::DownloadQuestion), MbYesNoCancel + MbIconQuestion,
                        Titles().ProgramTitle) == IdYes)
    DownloadSetup(true);
}

void frmUpdate::cmdDownUpdate_Click() {
  if (busy_) return;
  DownloadSetup(true);
}

void frmUpdate::DownloadSetup(bool showCompletion) {
  const QUrl base = UpdateBaseUrl();
  const QString folder = UpdateDownloadFolder();
  // No site, or no successful version check yet: there is nothing to fetch, and an automatic run
  // ends here without a message.
  if (base.isEmpty() || setupFileName_.isEmpty()) {
    automatic_ = false;
    return;
  }
  const QString path = folder + "/" + setupFileName_;
  // The name is validated digits around fixed text; the target must still sit in the folder.
  if (folder.isEmpty() || QFileInfo(path).absolutePath() != folder) {
    downloadFailed(path, q(texts::NoDownloadFolder));
    return;
  }
  const UpdateState& u = Updates();
  // Kept in a member because the message is due only after the signature transfer, two events
  // later.
  showCompletion_ = showCompletion;
  // The setup program has a timeout and a separate overall deadline, where the version file and
  // the signature use one value for both.
  startTransfer(Step::Setup, UpdateFileUrl(base, setupFileName_), path,
                {u.SetupMaxBytes, u.SetupTimeoutMs, u.SetupDeadlineMs});
}

void frmUpdate::downloadFailed(const QString& path, const QString& reason) {
  automatic_ = false;
  ShowMessage(texts::SetupNotDownloaded(path.toStdString(), reason.toStdString()),
              MbOk + MbIconStop, "");
}

void frmUpdate::downloadSucceeded() {
  if (showCompletion_)
    ShowMessage(std::string(texts::DownloadCompleted) + SetupFile().toStdString(), MbOk, "");
  // A manual download stops here and leaves the next step to the Install button; an automatic one
  // goes straight on.
  if (!automatic_) {
    cmdInstall->setEnabled(true);
    return;
  }
  cmdInstall_Click();
}

void frmUpdate::cmdInstall_Click() {
  if (busy_ || setupStarted_) return;
  const bool automatic = std::exchange(automatic_, false);  // whatever follows is the user's
  const QString path = SetupFile();
  const std::string pathText = path.toStdString();
  const QFileInfo info(path);
  // exists() follows links and is false for a dangling one. Such a link is let through to the
  // verification instead of being reported as not found.
  if (setupFileName_.isEmpty() || (!info.exists() && !info.isSymLink())) {
    ShowMessage(texts::SetupNotFound(pathText), MbOk, "");
    return;
  }
  // Must live until the program has started: it is asked again after the questions and supplies
  // the path that is run.
  VerifiedSetup verified;
  const SignatureCheck check =
      PrepareSetupFile(pathText, settings().UpdatePublicKey, PrivateSetupFolder(), verified);
  if (!check) {
    ShowMessage(texts::SetupNotVerified(pathText, check.reason), MbOk + MbIconStop, "");
    return;
  }
  if (automatic) ShowMessage(std::string(texts::ClosingNotice), MbOk, "");
  // The main window is open in both modes, so the program leaves through its close path.
  if (host_.askSaveBeforeInstall && !host_.askSaveBeforeInstall()) return;
  // The questions above may have waited long; what is started must still be what was verified.
  if (const SignatureCheck still = verified.unchanged(); !still) {
    ShowMessage(texts::SetupChanged(pathText, still.reason), MbOk + MbIconStop, "");
    return;
  }
  if (!StartProgram(verified.program().string(), {})) {
    ShowMessage(texts::SetupNotStarted(pathText), MbOk + MbIconStop, "");
    return;
  }
  // Reached only after a successful start; the refusals above return without it.
  verified.keep();
  // Set before accept() so that whoever is waiting for the dialog to close already sees
  // SetupStarted() as true.
  setupStarted_ = true;
  accept();
}

// OK, Esc and the window's close button all arrive here, so one test covers them.
void frmUpdate::done(int result) {
  // Esc or closing the window during a transfer stops the transfer; the dialog stays.
  if (busy_) {
    cmdCancel_Click();
    return;
  }
  // A ticked box switches the reminder off; leaving it clear changes nothing, but the settings are
  // saved either way.
  if (chkShow->isChecked()) settings().RemindAnnualUpdates = 0;
  SaveDefaultSettings(SettingsSectionNo);
  QDialog::done(result);
}

// linkColour_ is also the link's state, which eventFilter reads: black at rest, blue when hovered
// or focused, red while pressed.
void frmUpdate::setLinkColour(const QString& colour, bool underline) {
  linkColour_ = colour;
  lblURL->setStyleSheet(
      QString("color: %1; text-decoration: %2;").arg(colour, underline ? "underline" : "none"));
}

void frmUpdate::openWebPage() {
  const QString page = WebPageUrl();
  if (!page.isEmpty()) OpenDocument(page.toStdString());
}

bool frmUpdate::eventFilter(QObject* watched, QEvent* event) {
  if (watched != lblURL || lblURL->text().isEmpty()) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::FocusIn:
      if (linkColour_ == "black") setLinkColour("blue", true);
      break;
    case QEvent::Leave:
      // Hover and focus both keep the link blue, so losing one returns it to black only if the
      // other is gone too.
      if (!lblURL->hasFocus()) setLinkColour("black", false);
      break;
    case QEvent::FocusOut:
      if (!lblURL->underMouse()) setLinkColour("black", false);
      break;
    case QEvent::MouseButtonPress:
      if (linkColour_ == "blue") setLinkColour("red", false);
      return true;
    case QEvent::MouseButtonRelease:
      // Only a press that began on the active link counts, and releasing outside the label cancels
      // it, as with a button.
      if (linkColour_ == "red") {
        setLinkColour("blue", true);
        if (lblURL->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
          openWebPage();
      }
      return true;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // These keys are consumed here; passed on, Enter could reach the dialog's default button,
      // Install.
      if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        openWebPage();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tesk
