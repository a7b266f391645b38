#pragma once
// Steps that must meet file permissions as the program's users do. Root is not bound by them, and
// the tests also run as root (CI does): then the step runs in a child process that has given up
// root for the user "nobody", after the given folders (with everything in them) were handed to
// that user and the folders above them made passable. Otherwise the step runs right here.
// Test failures inside the step count as usual; so do exceptions that escape it.
#include <filesystem>
#include <functional>
#include <vector>

namespace tesk::test {

void AsOrdinaryUser(const std::vector<std::filesystem::path>& folders,
                    const std::function<void()>& step);

// A folder at `folder` that another user made: owned by "nobody" when the tests run as root;
// otherwise (a folder cannot be given away) a symbolic link to one, which is no more this user's
// own folder either.
void PlantForeignFolder(const std::filesystem::path& folder);

}  // namespace tesk::test
