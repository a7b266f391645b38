/*
 * Gives a reader a fresh folder to run in and checks what it leaves there. The constructor makes
 * the folder, Write puts the input into it, an Entered object keeps the whole process inside it
 * for its lifetime, and ExpectOnly looks for stray entries. Failed steps abort, except removal of
 * the folder, whose errors are ignored.
 */
#include "Harness.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

namespace tesk::fuzz {

namespace fs = std::filesystem;

Folder::Folder() {
  // A memory file system where there is one: a disk write per input would set the pace.
  std::error_code ec;
  const fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "tesk-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so path_ is set only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr)
    Violated("a temporary folder can be made", __FILE__, __LINE__);
  path_ = pattern;
}

Folder::~Folder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// An open descriptor, not a path, remembers the old folder for fchdir.
Folder::Entered::Entered(const fs::path& folder)
    : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0 || ::chdir(folder.c_str()) != 0)
    Violated("the test folder can be entered", __FILE__, __LINE__);
}

Folder::Entered::~Entered() {
  if (::fchdir(previous_) != 0) Violated("the working folder is restored", __FILE__, __LINE__);
  ::close(previous_);
}

fs::path Folder::Write(std::string_view name, const uint8_t* data, size_t size) const {
  const fs::path file = path_ / name;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) Violated("the input file can be written", __FILE__, __LINE__);
  // Empty input skips fwrite and leaves an empty file.
  if (size > 0 && std::fwrite(data, 1, size, out) != size)
    Violated("the input is written whole", __FILE__, __LINE__);
  std::fclose(out);
  return file;
}

void Folder::ExpectOnly(std::initializer_list<std::string_view> names) const {
  // Looks at the top level only; a subfolder counts as an entry too.
  for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
    const std::string name = entry.path().filename().string();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      std::fprintf(stderr, "unexpected file left in the test folder: %s\n", name.c_str());
      std::abort();
    }
  }
}

}  // namespace tesk::fuzz
