#pragma once
// Saves that die half-way: the save runs in a child process that is killed (SIGKILL) when its
// writing of a file in a given folder reaches a chosen point, as a power cut or a killed program
// would stop it. Linking this in replaces write() and rename() of the test program with versions
// that pass everything through unless a child armed them.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tesk::test {

enum class KillPoint {
  FileOpened,    // before the first byte is written
  HalfWritten,   // after half of the first write's bytes
  BeforeRename,  // the file is complete, the rename over the target not yet done
};

// True when the child died at `point`; false when it finished without reaching it.
bool SaveKilledAt(KillPoint point, const std::filesystem::path& folder, const std::function<void()>& save);

// The names in `folder` a user sees (those not starting with ".").
std::vector<std::string> VisibleFiles(const std::filesystem::path& folder);

}  // namespace tesk::test
