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

bool TrySet(const char* name) { return std::setlocale(LC_NUMERIC, name) && HasCommaPoint(); }

// Compiles de_DE.UTF-8 once per test process into a private folder and points LOCPATH at it.
bool CompileLocale()
{
    static bool done = false, ok = false;
    if (done)
        return ok;
    done = true;
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE"))
        return false;
    // Removed when the test process ends.
    static struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("tesk-locale-" + std::to_string(::getpid()));
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } folder;
    std::string dir = folder.path.string();
    std::filesystem::create_directories(dir);
    std::string target = dir + "/de_DE.UTF-8";
    char* argv[] = {const_cast<char*>("localedef"), const_cast<char*>("-i"), const_cast<char*>("de_DE"),
                    const_cast<char*>("-f"), const_cast<char*>("UTF-8"), target.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::setenv("LOCPATH", dir.c_str(), 1);
    ok = std::filesystem::exists(target);
    return ok;
}

} // namespace

CommaLocale::CommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr))
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if ((active_ = TrySet(name)))
            return;
    active_ = CompileLocale() && TrySet("de_DE.UTF-8");
    if (!active_)
        std::setlocale(LC_NUMERIC, previous_.c_str());
}

CommaLocale::~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

} // namespace tesk::test
