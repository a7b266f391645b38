/*
 * Creates the longwall form, sets its caption callback before loading it, and leaves showing to
 * the caller.
 */
#include "app/ui/LongwallFormOpener.h"

#include "app/ui/frmMain.h"
#include "forms/ui/frmFENUParm.h"

namespace tesk {

QWidget* OpenLongwallForm(frmMain& main) {
  auto* form = new frmFENUParm;
  form->SetMainFormCaption = [&main] { main.SetCaption(); };
  form->Form_Load();
  return form;
}

}  // namespace tesk
