#pragma once
// What every reader harness shares: one private folder per fuzzing process that the input is
// written into and that is the working folder while a reader runs (only then: libFuzzer's own
// paths may be relative), and the checks that must hold whatever the bytes were. A failed check
// aborts, so libFuzzer keeps the input that led to it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tesk::fuzz {

[[noreturn]] inline void Violated(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}

#define FUZZ_REQUIRE(cond) ((cond) ? void(0) : ::tesk::fuzz::Violated(#cond, __FILE__, __LINE__))

class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes the bytes as the file `name` in the folder (replacing it) and returns its path.
  std::filesystem::path Write(std::string_view name, const uint8_t* data, size_t size) const;
  // Makes the folder the working folder until the result is destroyed.
  class Entered {
   public:
    explicit Entered(const std::filesystem::path& folder);
    ~Entered();
    Entered(const Entered&) = delete;
    Entered& operator=(const Entered&) = delete;

   private:
    int previous_;
  };
  Entered Enter() const { return Entered(path_); }

  // The folder holds no file but those named (some may be missing). The readers get only paths in
  // here and run with it as the working folder, so anything they created or left would show here.
  void ExpectOnly(std::initializer_list<std::string_view> names) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tesk::fuzz
