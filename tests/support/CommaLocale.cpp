/*
 * Puts the process under a numeric locale with a decimal comma and later puts the former one back.
 * The constructor notes the current LC_NUMERIC name, tries installed locales in turn, and only
 * when none fits has one compiled. The locale is process-wide state, so nested objects must end in
 * reverse order.
 */
#include "support/CommaLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tesk::test {

namespace {

bool HasCommaPoint() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

// Success of setlocale alone is not enough. A rejected name may still have changed the locale, so
// the caller has to restore it.
bool TrySet(const char* name) { return std::setlocale(LC_NUMERIC, name) && HasCommaPoint(); }

// Compiles de_DE.UTF-8 into a per-user cache folder under the temporary folder (once per machine:
// compiling takes seconds) and points LOCPATH at it.
bool CompileLocale() {
  static bool done = false, ok = false;
  // The first outcome, failure included, holds for the rest of the process.
  if (done) return ok;
  done = true;
  namespace fs = std::filesystem;
  const fs::path cache = fs::temp_directory_path() / ("tesk-locale-" + std::to_string(::getuid()));
  const fs::path target = cache / "de_DE.UTF-8";
  std::error_code ec;
  if (!fs::exists(target / "LC_NUMERIC", ec)) {
    if (!fs::exists("/usr/share/i18n/locales/de_DE")) return false;
    fs::create_directories(cache, ec);
    // Built under a private name, then renamed, so parallel tests never see half a locale.
    const fs::path building = cache / ("build-" + std::to_string(::getpid()));
    std::string out = building.string();
    char* argv[] = {const_cast<char*>("localedef"),
                    const_cast<char*>("-i"),
                    const_cast<char*>("de_DE"),
                    const_cast<char*>("-f"),
                    const_cast<char*>("UTF-8"),
                    out.data(),
                    nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // When another process has already put its build in place, this rename fails into ec, the
    // leftover is removed, and the final check accepts the other's copy.
    fs::rename(building, target, ec);
    fs::remove_all(building, ec);
  }
  ::setenv("LOCPATH", cache.c_str(), 1);
  ok = fs::exists(target / "LC_NUMERIC", ec);
  return ok;
}

}  // namespace

CommaLocale::CommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
    if ((active_ = TrySet(name))) return;
  active_ = CompileLocale() && TrySet("de_DE.UTF-8");
  if (!active_) std::setlocale(LC_NUMERIC, previous_.c_str());
}

CommaLocale::~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

}  // namespace tesk::test
