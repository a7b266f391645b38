#pragma once
// The program-updates dialog: the running version and its age, a check of the update site for a
// newer release, its download (setup program and signature) into the Downloads folder with a
// progress display, and its installation once the signature verifies.
#include <QDate>
#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tesk {

// What the dialog needs of the main window.
struct UpdateHost {
  // The main window's save question before the program ends to install; false when the user
  // cancelled it (nothing is started then). Unset: nothing to ask.
  std::function<bool()> askSaveBeforeInstall;
};

// The update site's address from the settings, when it may be used (https, or http to this
// machine); an empty URL otherwise.
QUrl UpdateBaseUrl();
// Limits of the version-file transfer (in memory; the timeout also bounds the whole transfer).
struct DownloadLimits;
DownloadLimits VersionFileLimits();
class Download;
// A file of the update folder.
QUrl UpdateFileUrl(const QUrl& base, const QString& fileName);
// The program's web page: scheme and host of the update site and "/halvard/"; empty without one.
QString WebPageUrl();
// The user's Downloads folder (created when missing), canonical, without a final "/"; "" when it
// cannot be had.
QString UpdateDownloadFolder();
// Where the verified copies of setup programs are kept, each in a private folder of its own:
// the user's cache folder (the temporary folder without one).
std::string PrivateSetupFolder();

class frmUpdate : public QDialog {
  Q_OBJECT
 public:
  using Clock = std::function<QDate()>;
  explicit frmUpdate(UpdateHost host = {}, Clock today = {}, QWidget* parent = nullptr);
  ~frmUpdate() override;  // a running transfer stops and leaves nothing behind

  // The three buttons' actions. Transfers run in the event loop: Check and Download return
  // once theirs has started. A check made in automatic mode (the start-up check's) downloads
  // without asking and then runs Install by itself.
  void cmdCheck_Click();
  void cmdDownUpdate_Click();
  void cmdInstall_Click();
  // Stops the running transfer; what it wrote is removed.
  void cmdCancel_Click();

  // True once Install started the setup program; the program must end then.
  bool SetupStarted() const { return setupStarted_; }
  // The local path of the setup program (Downloads folder and the setup name).
  QString SetupFile() const;
  bool transferring() const { return busy_; }
  // True while the check, download and install run on by themselves (the start-up check's).
  bool automatic() const { return automatic_; }

  QLabel* lblUpdate = nullptr;
  QLabel* lblInfo = nullptr;
  QCheckBox* chkShow = nullptr;
  QPushButton* cmdCheck = nullptr;
  QLabel* lblLastVer = nullptr;
  QPushButton* cmdDownUpdate = nullptr;
  QPushButton* cmdInstall = nullptr;
  QLabel* Label2 = nullptr;
  QFrame* Picture1 = nullptr;
  QLabel* lblURL = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* lblbytes = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* Command1 = nullptr;

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  enum class Step { Version, Setup, Signature };
  void CheckVersionFile(const QByteArray& body);
  void DownloadSetup(bool showCompletion);
  void startTransfer(Step step, const QUrl& url, const QString& path, const DownloadLimits& limits);
  void transferEnded();
  void downloadFailed(const QString& path, const QString& reason);
  void downloadSucceeded();
  void setBusy(bool busy);
  void showProgress(int reads, qint64 total);
  void setLinkColour(const QString& colour, bool underline);
  void openWebPage();

  UpdateHost host_;
  Clock today_;
  QString setupFileName_;
  QString linkColour_ = "black";
  bool setupStarted_ = false;
  bool busy_ = false;
  bool automatic_ = false;
  bool showCompletion_ = false;
  bool enabledBeforeBusy_[5] = {};
  Step step_ = Step::Version;
  std::unique_ptr<Download> transfer_;
};

}  // namespace tesk
