#pragma once
// A temporary HOME (and XDG_* folders) for one test: created empty, set in the environment,
// removed with everything in it and the old environment restored at the end.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tesk::test {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return home_; }

 private:
  std::filesystem::path home_;
  std::map<std::string, std::optional<std::string>> saved_;
};

// A fresh empty folder under the system temporary folder, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An environment variable set for one test: its old value, or its absence, comes back at the end,
// also when a failed assertion ends the test early.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// The whole file as bytes ("" when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace tesk::test
