// Every test program gets a temporary folder of its own as TMPDIR. The test runner starts many
// programs at once, and the per-user work folder under the temporary folder would otherwise be
// shared by them: two multiple-seam runs of the same project name would overwrite each other's
// work files. The name is short: some reports wrap a long project path.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ProcessTempFolder {
 public:
  ProcessTempFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "tk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;  // keep the shared folder rather than fail
    folder_ = pattern;
    ::setenv("TMPDIR", folder_.c_str(), 1);
  }
  ~ProcessTempFolder() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  ProcessTempFolder(const ProcessTempFolder&) = delete;
  ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

 private:
  std::string folder_;
};

const ProcessTempFolder processTempFolder;

}  // namespace
