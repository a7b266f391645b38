#pragma once
// The working records of the open project as opening its parameter form and pressing Results
// leaves them, without the window: the saved records as opened, copied, with the Results
// command's settings (the multiple-seam record only when "Multiple seam" is ticked). The saved
// records keep their values. False when the Results command's checks refuse what the form shows
// (their message shown; the records are filled all the same). Header only: the user links
// forms_core.
#include "forms/FormOpening.h"
#include "project/ProjectState.h"

namespace tesk::test {

inline bool FormRunRecords(ProjectState& p, int unitSystem) {
  p.TeskInput.Method = p.TeskFormData.Method;
  auto takeYorb = [](YorbData& working, const YorbData& opened) {
    const int16_t run = working.RunStatus;
    working = opened;
    working.RunStatus = run;
  };
  if (p.TeskFormData.Method == 0) {
    VornaData v = p.VornaFormData;
    YorbData y = p.YorbFormData;
    VornaAsOpened({&v, &y}, unitSystem);
    p.VornaInput = v;
    VornaRunSettings(p.VornaInput);
    if (v.MultipleSeam != 0) takeYorb(p.YorbInput, y);
    return VornaResultsChecked({&v, &y});
  }
  FenuData f = p.FenuFormData;
  YorbData y = p.FenuYorbFormData;
  FenuAsOpened({&f, &y}, unitSystem);
  p.FenuInput = f;
  FenuRunSettings(p.FenuInput, p.FenuFormData, true);
  takeYorb(p.FenuYorbInput, y);
  return FenuResultsChecked({&f, &y});
}

}  // namespace tesk::test
