/*
 * Temporary folders and environment changes are tied to the lifetime of objects: constructors
 * create or set, destructors undo. The two folder classes share MakeTempDir and RemoveAll. The
 * environment belongs to the whole process, so overlapping objects that change the same variable
 * must end in reverse order of their creation.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tesk::test {

namespace {

std::filesystem::path MakeTempDir(const char* prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

// Runs from destructors, so errors go into ec and are dropped instead of being thrown.
void RemoveAll(const std::filesystem::path& p) {
  std::error_code ec;
  // Folders a test made read-only must become writable again before they can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(p, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  std::filesystem::permissions(p, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(p, ec);
}

const char* const kVariables[] = {
    "HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CACHE_HOME",
    "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};

}  // namespace

// The folder is made first: if that throws, the environment is still untouched. All eight
// variables are saved before the first is changed, with nullopt for one that was not set, so that
// an unset variable is told apart from an empty one.
TempHome::TempHome() : home_(MakeTempDir("tesk-home-")) {
  for (const char* name : kVariables) {
    const char* value = std::getenv(name);
    saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  ::setenv("HOME", home_.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home_ / ".local/share").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (home_ / ".local/state").c_str(), 1);
  ::unsetenv("XDG_RUNTIME_DIR");
  ::unsetenv("XDG_CONFIG_DIRS");
  ::unsetenv("XDG_DATA_DIRS");
}

// The environment is put back before the folder goes, so HOME does not point at a removed folder
// in between.
TempHome::~TempHome() {
  for (const auto& [name, value] : saved_) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  RemoveAll(home_);
}

TempDir::TempDir() : path_(MakeTempDir("tesk-test-")) {}

TempDir::~TempDir() { RemoveAll(path_); }

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  // Copied before setenv, which may invalidate the text that getenv points at.
  if (const char* old = std::getenv(name)) old_ = old;
  ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    ::setenv(name_.c_str(), old_->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tesk::test
