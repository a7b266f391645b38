#pragma once
// The open project: one process-wide owner of the saved and working record sets,
// the project state values beside them and the report pages. There is exactly one
// project at a time; it is read and written on the user-interface thread only.

#include <cstdint>
#include <string>

#include "project/Records.h"

namespace tesk {

inline constexpr const char* kUntitledName = "Untitled";
inline constexpr const char* kProjectFileTag = "FRUV_101";  // the only tag the reader accepts
inline constexpr const char* kWorkCopyTag = "TESK_102";     // tag of the work copy
inline constexpr int16_t kProjFileFormatProject = 101;      // a project file's tag was accepted
inline constexpr int16_t kProjFileFormatImport = 50;        // an import file is being read

struct ProjectState {
  // Saved set: the values as entered; the forms show it, the project file holds it.
  TeskData TeskFormData;
  VornaData VornaFormData;
  FenuData FenuFormData;
  YorbData YorbFormData;
  YorbData FenuYorbFormData;

  // Working set: what the models, reports, graph sweeps and the work copy read.
  TeskData TeskInput;
  VornaData VornaInput;
  FenuData FenuInput;
  YorbData YorbInput;
  YorbData FenuYorbInput;

  std::string CurrentFileName = kUntitledName;  // full path of the project file
  std::string PrevFileName;     // name before an open / import / recent-file command
  std::string ProjTitle;        // one line
  std::string ProjDescription;  // lines joined by CR LF

  bool ProjectSaved = true;     // no unsaved changes
  bool ProjectEmpty = true;     // set by FileNew, cleared once the project holds data
  bool UnitsLocked = false;     // set once the project holds data: no unit change offered
  int16_t CurrentFileMode = 0;  // kind of the current file for the recent-file list
  int16_t ProjFileFormat = 0;   // 101 project file, 50 while an import is read, 0 after it

  // Report pages 0..6: page 0 the input echo, 1..6 the analysis sections;
  // lines joined by CR LF.
  IndexedArray<std::string, 0, 6> OutBuf;
  int16_t OutBufLastPage = 6;

  // Accepted project-file tags; only element 0 is filled.
  IndexedArray<std::string, 0, 4> AcceptedTags;
  int16_t CurTagIndex = 0;

  // Window-stacking state of the main window.
  std::string InputFormCaller;   // "frmMain" when the main window opened the parameter form
  bool PendingParmForm = false;  // open the parameter form when the main window is activated
  bool PendingDescForm = false;  // open the description dialog when the main window is activated

  ProjectState();
  // Back to the start-up values (for tests and start-up).
  void reset();

  // The accepted tag the writer puts on line 1 (empty when CurTagIndex is out of range).
  const std::string& currentTag() const;
};

// The process-wide project.
ProjectState& Project();

// Copies between the saved and the working set. Each is a whole-record copy of
// every member named.
void CopyHeaderToInput(ProjectState& p);  // TeskFormData -> TeskInput
void CopyVornaToInput(ProjectState& p);   // the five development records
void CopyFenuToInput(ProjectState& p);    // the five longwall records
void CopyYorbToInput(ProjectState& p);    // YorbFormData -> YorbInput

// After File > Open succeeded: header, development records, development multiple seam.
void CopyAfterOpen(ProjectState& p);

// Before File > Print and Print Preview: the records of the project type
// (TeskFormData.Method 0 development, otherwise longwall) and, so that the report does
// not print another run's multiple-seam values, that type's multiple-seam record
// without its RunStatus.
void CopyBeforePrint(ProjectState& p);

}  // namespace tesk
