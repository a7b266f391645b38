/*
 * Owns the single project object and copies records from the saved set to the working set, never
 * back. Opening takes the header and the development records; printing takes the records of the
 * type that Method selects.
 */
#include "project/ProjectState.h"

namespace tesk {

ProjectState::ProjectState() { AcceptedTags(0) = kProjectFileTag; }

// Goes through the constructor, so the accepted tag is filled in again.
void ProjectState::reset() { *this = ProjectState(); }

const std::string& ProjectState::currentTag() const {
  static const std::string empty;
  return AcceptedTags.inRange(CurTagIndex) ? AcceptedTags(CurTagIndex) : empty;
}

ProjectState& Project() {
  static ProjectState state;
  return state;
}

void CopyHeaderToInput(ProjectState& p) { p.TeskInput = p.TeskFormData; }
void CopyVornaToInput(ProjectState& p) { p.VornaInput = p.VornaFormData; }
void CopyFenuToInput(ProjectState& p) { p.FenuInput = p.FenuFormData; }
void CopyYorbToInput(ProjectState& p) { p.YorbInput = p.YorbFormData; }

void CopyAfterOpen(ProjectState& p) {
  CopyHeaderToInput(p);
  CopyVornaToInput(p);
  CopyYorbToInput(p);
}

namespace {
void copyKeepingRunStatus(const YorbData& from, YorbData& to) {
  // The whole-record assignment would overwrite RunStatus, so the target's value is put back
  // afterwards.
  const int16_t run = to.RunStatus;
  to = from;
  to.RunStatus = run;
}
}  // namespace

void CopyBeforePrint(ProjectState& p) {
  if (p.TeskFormData.Method == 0) {
    CopyVornaToInput(p);
    copyKeepingRunStatus(p.YorbFormData, p.YorbInput);
  } else {
    CopyFenuToInput(p);
    copyKeepingRunStatus(p.FenuYorbFormData, p.FenuYorbInput);
  }
}

}  // namespace tesk
