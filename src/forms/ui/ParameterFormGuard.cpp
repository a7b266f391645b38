/*
 * Keeps a parameter form from closing on unaccepted or just-warned input. Focus leaving a watched
 * box puts its warning in a queue, which is emptied from the event loop once no mouse button is
 * down, or earlier when a button's command asks for it. A shown warning sets SuppressOK and starts
 * Timer1; AcceptOK reads and clears that flag, and the timer clears it when no OK came. A valid
 * AcceptOK or AcceptPrev sets Accepted, a user edit withdraws it, and CloseEvent passes the same
 * state_ to the closing rules.
 */
#include "forms/ui/ParameterFormGuard.h"

#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

#include "services/Messages.h"
#include "services/UnitLabels.h"
#include "services/ui/FormBuilder.h"

namespace tesk {

namespace {

// Calls `released` (queued) once a mouse event tells that no button is held any more: the
// release itself, or a move without buttons where the release went to another program.
class MouseReleaseWatch : public QObject {
 public:
  MouseReleaseWatch(QObject* parent, std::function<void()> released)
      : QObject(parent), released_(std::move(released)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
      // Removed at once, so that further mouse events before the deferred deletion cannot schedule
      // the callback again.
      QCoreApplication::instance()->removeEventFilter(this);
      // After the release has reached its widget: a clicked button shows the warning itself.
      QTimer::singleShot(0, parent(), released_);
      // Deletion has to wait, because this object is still running its own event filter.
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> released_;
};

}  // namespace

ParameterFormGuard::ParameterFormGuard(QWidget* form, FormAcceptance& state, FormCloseHooks hooks,
                                       std::function<bool()> batchMode)
    : QObject(form),
      form_(form),
      state_(state),
      hooks_(std::move(hooks)),
      batchMode_(std::move(batchMode)) {
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(200);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void ParameterFormGuard::Timer1_Timer() {
  state_.SuppressOK = false;
  Timer1->stop();
}

void ParameterFormGuard::WatchCaseHistory(const BuiltForm& controls,
                                          std::vector<CaseHistoryWarning> table) {
  warnings_ = std::move(table);
  watched_.clear();
  for (const CaseHistoryWarning& w : warnings_) {
    QWidget* box = controls.widget(w.box);
    // A null box takes its slot too, so that watched_[i] and warnings_[i] stay a pair.
    watched_.emplace_back(box);
    if (box) box->installEventFilter(this);
  }
}

void ParameterFormGuard::CaseHistoryCheck(const CaseHistoryWarning& warning, const QWidget* box) {
  const auto* edit = qobject_cast<const QLineEdit*>(box);
  if (!edit) return;
  const auto message =
      CaseHistoryWarningFor(warning, edit->text().toStdString(), Units().UnitSystem);
  if (!message) return;
  ShowMessage(*message, MbOk, "");
  state_.SuppressOK = true;
  // Starting a running timer restarts it, so the 200 ms count from the last warning.
  Timer1->start();
}

bool ParameterFormGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The window losing the focus (another window, a menu) is not leaving the box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // The loop goes on after a match: a box listed twice in the table queues both of its
      // warnings.
      for (size_t i = 0; i < watched_.size(); ++i) {
        if (watched_[i] != watched) continue;
        pending_.emplace_back(watched_[i], warnings_[i]);
        QTimer::singleShot(0, this, [this] { showWhenMouseFree(); });
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void ParameterFormGuard::showWhenMouseFree() {
  if (pending_.empty() || showing_ || releaseWatch_) return;
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    // The callback clears releaseWatch_ first, since the watch may still await its deletion and a
    // set pointer would make showWhenMouseFree return without showing anything.
    releaseWatch_ = new MouseReleaseWatch(this, [this] {
      releaseWatch_.clear();
      showWhenMouseFree();
    });
    return;
  }
  ShowPendingWarnings();
}

void ParameterFormGuard::ShowPendingWarnings() {
  if (showing_) return;
  const QScopedValueRollback<bool> showing(showing_, true);
  while (!pending_.empty()) {
    // The entry is copied and removed before its message opens; a warning queued while the message
    // is open is then shown by a later turn of this loop.
    const auto [box, warning] = pending_.front();
    pending_.erase(pending_.begin());
    // A box destroyed or a form hidden in the meantime drops the warning.
    if (box && form_->isVisible()) CaseHistoryCheck(warning, box);
  }
}

void ParameterFormGuard::WatchUserEdits() {
  // textEdited, clicked and activated come from the user's actions, not from setText, setChecked
  // or setCurrentIndex, so filling the form from code keeps the acceptance. Controls created after
  // this call are not connected.
  for (QLineEdit* box : form_->findChildren<QLineEdit*>())
    connect(box, &QLineEdit::textEdited, this, [this] { NoteEdit(); });
  for (QAbstractButton* button : form_->findChildren<QAbstractButton*>())
    if (button->isCheckable())
      connect(button, &QAbstractButton::clicked, this, [this] { NoteEdit(); });
  for (QComboBox* list : form_->findChildren<QComboBox*>())
    connect(list, &QComboBox::activated, this, [this] { NoteEdit(); });
}

void ParameterFormGuard::NoteEdit() { state_.Accepted = false; }

bool ParameterFormGuard::AcceptOK(QWidget* ok, const std::function<bool()>& validate) {
  // Enter can trigger OK while a box still has the focus; moving it makes that box queue its
  // warning, and processEvents then runs the queued call before validation.
  ok->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  bool closeNow = false;
  if (validate()) {
    state_.Accepted = true;
    // A valid form right after a warning becomes accepted but stays open; with SuppressOK cleared
    // below, the next valid OK returns true.
    closeNow = !state_.SuppressOK;
  }
  state_.SuppressOK = false;
  return closeNow;
}

bool ParameterFormGuard::AcceptPrev(const std::function<bool()>& validate) {
  QApplication::processEvents();
  if (!validate()) return false;
  state_.Accepted = true;
  return true;
}

void ParameterFormGuard::CloseEvent(QCloseEvent* event) {
  // A disabled form is refused before FormQueryUnload runs, so no question appears.
  if (!form_->isEnabled() || !FormQueryUnload(state_, hooks_, batchMode())) {
    event->ignore();
    return;
  }
  FormUnload(state_, hooks_, batchMode());
  event->accept();
}

}  // namespace tesk
