#pragma once
// The window half of a parameter form's life, shared by both forms: the closing sequence in
// closeEvent, the OK and Prev Form acceptance, the case-history warnings on leaving a box and the
// 200 ms guard that keeps an OK click right after such a warning from closing the form.
//
// A form owns one guard, routes its closeEvent here and lets OK / Prev Form ask it:
//   guard_.CloseEvent(event);
//   if (guard_.AcceptOK(okButton, [this] { return validate(); })) close();
//   if (guard_.AcceptPrev([this] { return validate() && ...; })) close();
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

#include "forms/FormClosing.h"

class QCloseEvent;
class QTimer;
class QWidget;

namespace tesk {

class BuiltForm;

class ParameterFormGuard : public QObject {
  Q_OBJECT
 public:
  // `state` is the form's own flags; `batchMode` (may be empty) tells when closing does nothing.
  ParameterFormGuard(QWidget* form, FormAcceptance& state, FormCloseHooks hooks,
                     std::function<bool()> batchMode = {});

  // The warnings' timer: single shot, 200 ms, started after each warning; its tick ends the guard.
  QTimer* Timer1 = nullptr;
  void Timer1_Timer();

  // Leaving one of the table's boxes of `controls` with another value queues its warning (shown
  // from the event loop, never inside the focus change, and never while a mouse button is held:
  // a box opened between the press and the release of a click takes the click, so the warning
  // waits for the release and the clicked button shows it before its command); once shown,
  // SuppressOK is set and Timer1 started. Leaving the window is no leaving.
  void WatchCaseHistory(const BuiltForm& controls, std::vector<CaseHistoryWarning> table);
  // Shows the box's warning now when its value calls for one (what leaving it queues).
  void CaseHistoryCheck(const CaseHistoryWarning& warning, const QWidget* box);
  // Shows the queued warnings now. Every button of the form calls this before its command, so
  // that the warning of the box its click left comes first and alone, not on top of a box the
  // command opens.
  void ShowPendingWarnings();

  // An edit by the user after the form was accepted takes the acceptance back: the next close
  // asks again and stores nothing unless OK accepts once more. Typing, clicks on check boxes and
  // options and list choices of every control of the form count; call NoteEdit for edits made
  // through other windows.
  void WatchUserEdits();
  void NoteEdit();

  // OK: the focus to `ok`, pending events (a queued warning is shown now), validation; a valid
  // form is accepted. True when the form is to close now (accepted and no warning held it back).
  // SuppressOK is cleared in every case.
  bool AcceptOK(QWidget* ok, const std::function<bool()>& validate);
  // Prev Form: pending events, validation; true (accepted) when valid. The guard is not asked.
  bool AcceptPrev(const std::function<bool()>& validate);

  // The closing sequence for the form's closeEvent: refused while the form is disabled (a child
  // window or a run holds it) or when the discard question is answered No; otherwise stores,
  // logs and accepts the event.
  void CloseEvent(QCloseEvent* event);

  bool batchMode() const { return batchMode_ && batchMode_(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  FormAcceptance& state_;
  FormCloseHooks hooks_;
  std::function<bool()> batchMode_;
  std::vector<CaseHistoryWarning> warnings_;
  std::vector<QPointer<QWidget>> watched_;
  std::vector<std::pair<QPointer<QWidget>, CaseHistoryWarning>> pending_;
  // The queued warnings once no mouse button is held; until then a watch on the application's
  // mouse events calls this again when the buttons are released.
  void showWhenMouseFree();
  QPointer<QObject> releaseWatch_;
  bool showing_ = false;  // a warning box is open: the queued calls its loop runs wait for it
};

}  // namespace tesk
