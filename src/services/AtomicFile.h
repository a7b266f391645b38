#pragma once
// Whole-file writes that never leave a truncated file behind: the bytes go to a temporary file in
// the target's folder, are flushed to disk (or, inside a DeferredFlush, later with the batch's
// other files), and the temporary file is renamed over the target.
// On any failure the original stays as it was and an AppError (53, 61, 70, 75, 76 ...) is raised.
// Binary mode: the caller supplies the line ends (CR LF).
#include <filesystem>
#include <string>
#include <string_view>

namespace tesk {

void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// The same, built up piece by piece: append(), then commit(). Without commit() (an exception on
// the way, for one) the temporary file is removed and the target is untouched.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void append(std::string_view bytes);
    void commit();

    const std::filesystem::path& target() const { return target_; }

private:
    std::filesystem::path target_;
    std::string bytes_;
    bool committed_ = false;
};

} // namespace tesk
