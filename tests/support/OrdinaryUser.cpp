/*
 * Runs a test step without root's power to ignore permissions. A root process gives the folders to
 * an unprivileged id, opens the way to them, and runs the step in a forked child that drops its
 * rights; the exit code carries the result back. Other users run the step in place, with the
 * folders untouched.
 */
#include "support/OrdinaryUser.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <utility>

namespace tesk::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Folders above the handed ones that "nobody" could not pass, opened up for the step.
class PassableParents {
 public:
  explicit PassableParents(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
      for (fs::path p = fs::absolute(folder).parent_path(); !p.empty(); p = p.parent_path()) {
        struct stat st {};
        // Only the missing search bit is added, so 0700 becomes 0701. A parent shared by two
        // folders is recorded once, since the second pass already finds the bit set.
        if (::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0 &&
            ::chmod(p.c_str(), (st.st_mode & 07777) | S_IXOTH) == 0)
          opened_.emplace_back(p, st.st_mode & 07777);
        if (p == p.root_path()) break;
      }
    }
  }
  ~PassableParents() {
    for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
      ::chmod(it->first.c_str(), it->second);
  }
  PassableParents(const PassableParents&) = delete;
  PassableParents& operator=(const PassableParents&) = delete;

 private:
  std::vector<std::pair<fs::path, mode_t>> opened_;
};

// lchown changes a symbolic link itself, so nothing outside the folder changes owner through a
// link.
void HandOver(const fs::path& folder) {
  ::lchown(folder.c_str(), kNobody, kNogroup);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    ::lchown(it->path().c_str(), kNobody, kNogroup);
}

int RunStep(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "exception in the step: " << e.what();
  } catch (...) {
    ADD_FAILURE() << "exception in the step";
  }
  // Failures noted in the child stay in its memory, so they are turned into an exit code for the
  // parent.
  return ::testing::Test::HasFailure() ? 1 : 0;
}

}  // namespace

void AsOrdinaryUser(const std::vector<fs::path>& folders, const std::function<void()>& step) {
  if (::geteuid() != 0) {
    RunStep(step);
    return;
  }
  for (const fs::path& folder : folders) HandOver(folder);
  // Lives in the parent until the child has been waited for; the child leaves by _exit, which runs
  // no destructor, so it does not restore the modes early.
  PassableParents parents(folders);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    // The user id goes last, because changing the groups needs the rights that setuid gives up.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) {
      std::fprintf(stderr, "could not become an ordinary user\n");
      ::_exit(3);
    }
    const int code = RunStep(step);
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the step as an ordinary user failed (status " << status << ")";
}

void PlantForeignFolder(const fs::path& folder) {
  if (::geteuid() == 0) {
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0755);
    ASSERT_EQ(::lchown(folder.c_str(), kNobody, kNogroup), 0) << folder;
    return;
  }
  // Without root no folder can be given away, so a symbolic link to a sibling directory takes the
  // name instead.
  fs::path target = folder;
  target += ".target";
  fs::create_directory(target);
  fs::create_directory_symlink(target, folder);
}

}  // namespace tesk::test
