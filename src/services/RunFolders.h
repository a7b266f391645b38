#pragma once
// The running program's own work folders (see PrivateTempFolder) are removed when it ends, also
// when it is ended by SIGTERM, SIGHUP or SIGINT; folders left by a program that could not remove
// them (killed outright, or an older version) are removed by the next program that starts.
// Each folder holds an owner file naming the program that made it: its process id and the time
// that process started, so that a process id used again by another program is not taken for it.
#include <string>

namespace tesk {

// Marks `folder`, just made by this program, as its own (the owner file, complete before another
// program can see it), and has it removed when a termination signal ends the program: the
// handler, installed with the first folder, removes the folder's files and sub-folders and the
// folder itself, and ends the program as the signal would have. A signal that was ignored when the
// program started stays ignored; one that already has a handler keeps it. False, with errno set,
// when the owner file could not be written (a full disk): the folder is then not marked.
bool ClaimRunFolder(const std::string& folder);

// Removes this user's run folders whose program is no longer running: in the per-user folder
// <temp>/tesk-ruv-<uid>/ those called run-XXXXXX, and beside it the private folders
// <temp>/tesk-ruv-<uid>-XXXXXX that served in its place. A folder without an owner file, or whose
// owner file cannot be read (made by an older version, or being made right now), is removed only
// when nothing changed in it for a day.
void RemoveStaleRunFolders();

}  // namespace tesk
