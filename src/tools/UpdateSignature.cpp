/*
 * Decides whether a downloaded setup program may be run and makes the copy that is run.
 * PrepareSetupFile reads the setup and its ".sig" through descriptors, rebuilds the signed
 * message, has VerifyUpdateSignature check it, then writes the checked bytes into a new private
 * folder owned by a VerifiedSetup. That object deletes the folder when it goes unless keep() was
 * called, and its unchanged() compares both files with the stored digest again. Failures come back
 * as a SignatureCheck with a reason.
 */
#include "tools/UpdateSignature.h"

#include "services/Sha256.h"
#include "tools/UpdateVersion.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesk {
namespace {

constexpr std::size_t kPublicKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// An open descriptor that closes itself.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens `path` for reading without following a link and checks it is a regular file of at most
// `maxBytes`; the reason is set on failure.
bool openRegular(const std::filesystem::path& path, const char* what, long long maxBytes, Fd& file,
                 long long& size, std::string& reason) {
  // O_NOFOLLOW makes a link as the last path component fail with ELOOP; O_NONBLOCK keeps the open
  // from hanging on a FIFO before the type check below can refuse it.
  file.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (file.fd < 0) {
    // Copied first, because building the strings may change errno.
    const int err = errno;
    reason = err == ELOOP    ? std::string(what) + " is a symbolic link"
             : err == ENOENT ? std::string(what) + " is missing"
                             : std::string(what) + " cannot be opened (" + std::strerror(err) + ")";
    return false;
  }
  struct stat st {};
  // Asks the descriptor, not the path, so the file checked is the one read later even if the name
  // is replaced meanwhile.
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = std::string(what) + " is not a regular file";
    return false;
  }
  // A file of exactly maxBytes passes. The limit also bounds the buffer readAll allocates from
  // this size.
  if (st.st_size > maxBytes) {
    reason = std::string(what) + " is too large";
    return false;
  }
  size = st.st_size;
  return true;
}

// Appends exactly `size` bytes read from the descriptor to `out`.
bool readAll(int fd, long long size, std::string& out) {
  // What `out` already holds stays in front; PrepareSetupFile relies on this to put the file's
  // bytes behind the name and line feed.
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < static_cast<std::size_t>(size)) {
    const ssize_t n = ::read(fd, out.data() + start + done, static_cast<std::size_t>(size) - done);
    if (n < 0 && errno == EINTR) continue;
    // End of file before `size` bytes means the file shrank, which counts as a failure like a read
    // error.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  char extra = 0;
  return ::read(fd, &extra, 1) == 0;  // the file must not have grown meanwhile
}

// A write may take only part of the bytes, so the view shrinks by what was accepted until nothing
// is left.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool DecodeBase64(std::string_view text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only in the last group, as its fourth character or as its third and fourth
      // together; any other '=' falls through to base64Value and is refused.
      if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
        v[k] = 0;
        ++pad;
        continue;
      }
      v[k] = base64Value(c);
      if (v[k] < 0 || pad > 0) return false;
    }
    // Four 6-bit values make 24 bits, and each '=' drops one byte: "TWE=" gives 19, 22, 4, 0, so
    // 0x4D6100, of which the two bytes "Ma" are kept.
    const unsigned triple =
        (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out += char((triple >> 16) & 0xFF);
    if (pad < 2) out += char((triple >> 8) & 0xFF);
    if (pad < 1) out += char(triple & 0xFF);
  }
  return true;
}

std::string SignedUpdateMessage(std::string_view fileName, std::string_view bytes) {
  std::string message;
  message.reserve(fileName.size() + 1 + bytes.size());
  message.append(fileName).append("\n").append(bytes);
  return message;
}

SignatureCheck VerifyUpdateSignature(std::string_view message, std::string_view signature,
                                     std::string_view publicKeyBase64) {
  if (publicKeyBase64.empty()) return {false, "no update key is set"};
  std::string raw;
  if (!DecodeBase64(publicKeyBase64, raw) || raw.size() != kPublicKeyBytes)
    return {false, "the update key is not a base64 Ed25519 public key"};
  if (signature.size() != kSignatureBytes) return {false, "the signature is not 64 bytes long"};
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                  reinterpret_cast<const unsigned char*>(raw.data()), raw.size()),
      &EVP_PKEY_free);
  if (!key) return {false, "the update key is not a base64 Ed25519 public key"};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // The digest argument stays null because Ed25519 does its own hashing; OpenSSL refuses a
  // separate digest for it.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return {false, "the signature check could not be set up"};
  const int verified = EVP_DigestVerify(
      ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
      reinterpret_cast<const unsigned char*>(message.data()), message.size());
  // Only 1 means a match; 0 is a mismatch and negative values are errors, so a plain truth test
  // would accept errors.
  if (verified != 1) return {false, "the signature does not match"};
  return {true, {}};
}

SignatureCheck PrepareSetupFile(const std::filesystem::path& setup,
                                std::string_view publicKeyBase64,
                                const std::filesystem::path& privateBase, VerifiedSetup& verified) {
  // Drops an earlier result, and its folder unless kept, so any failure below leaves the caller
  // with an empty program().
  verified = VerifiedSetup();
  std::string reason;
  Fd file;
  long long size = 0;
  if (!openRegular(setup, "the update file", Updates().SetupMaxBytes, file, size, reason))
    return {false, reason};
  // Appends to the whole name: "a.run" becomes "a.run.sig", where replace_extension would give
  // "a.sig".
  std::filesystem::path sigPath = setup;
  sigPath += ".sig";
  Fd sigFile;
  long long sigSize = 0;
  if (!openRegular(sigPath, "the signature file", 4096, sigFile, sigSize, reason))
    return {false, reason};
  std::string signature;
  if (!readAll(sigFile.fd, sigSize, signature)) return {false, "the signature file cannot be read"};

  // The message is built in place: name, line feed, then the bytes read through the descriptor.
  const std::string name = setup.filename().string();
  // Reading straight behind the prefix avoids holding a setup of up to SetupMaxBytes twice.
  std::string message = SignedUpdateMessage(name, {});
  if (!readAll(file.fd, size, message)) return {false, "the update file cannot be read"};
  SignatureCheck check = VerifyUpdateSignature(message, signature, publicKeyBase64);
  if (!check) return check;
  // Comes after the signature check, so a refused file never gains the execute bit.
  if (::fchmod(file.fd, S_IRWXU) != 0)
    return {false, std::string("the update file cannot be made executable (") +
                       std::strerror(errno) + ")"};

  // The verified bytes, not the file they came from, go into the private folder.
  const std::string_view bytes = std::string_view(message).substr(name.size() + 1);
  VerifiedSetup made;
  made.source_ = setup;
  made.digest_ = Sha256(bytes);
  if (made.digest_.empty()) return {false, "the update file cannot be checked again"};
  // The error is not looked at here; if the base folder is missing, mkdtemp fails and gives the
  // reason.
  std::error_code ec;
  std::filesystem::create_directories(privateBase, ec);
  // mkdtemp replaces the X's in this string itself, so it must be writable and is read again
  // afterwards.
  std::string folder = (privateBase / "setup-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr)
    return {false,
            "no private folder for the update file (" + std::string(std::strerror(errno)) + ")"};
  // Set right after the folder exists: from here on, an early return lets `made` delete it.
  made.folder_ = folder;
  made.program_ = made.folder_ / name;
  Fd copy;
  // O_EXCL insists on creating the file. The read and execute mode binds later opens, while this
  // descriptor can still write.
  copy.fd = ::open(made.program_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   S_IRUSR | S_IXUSR);
  // The copy is closed here because Linux will not execute a file open for writing, and because
  // close can report a late write error. The exchange to -1 keeps ~Fd from closing it again.
  if (copy.fd < 0 || !writeAll(copy.fd, bytes) || ::close(std::exchange(copy.fd, -1)) != 0)
    return {false, "the update file cannot be copied to " + made.folder_.string() + " (" +
                       std::strerror(errno) + ")"};
  verified = std::move(made);
  return check;
}

VerifiedSetup::~VerifiedSetup() { remove(); }

VerifiedSetup::VerifiedSetup(VerifiedSetup&& other) noexcept { *this = std::move(other); }

VerifiedSetup& VerifiedSetup::operator=(VerifiedSetup&& other) noexcept {
  if (this != &other) {
    // Must run before the members are overwritten, since it needs this object's own folder_ and
    // kept_.
    remove();
    source_ = std::move(other.source_);
    // The exchange leaves `other` with an empty path for certain, so its destructor cannot delete
    // the folder now owned here.
    folder_ = std::exchange(other.folder_, {});
    program_ = std::exchange(other.program_, {});
    digest_ = std::move(other.digest_);
    kept_ = other.kept_;
  }
  return *this;
}

void VerifiedSetup::remove() {
  if (folder_.empty() || kept_) return;
  // With an error code remove_all reports failure instead of throwing, as the destructor and the
  // noexcept move need.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
  folder_.clear();
  program_.clear();
}

SignatureCheck VerifiedSetup::unchanged() const {
  if (program_.empty()) return {false, "nothing was verified"};
  // Each file is opened and read whole again, under the same link, type and size rules as the
  // first time.
  for (const auto& [path, what] : {std::pair{source_, "the update file"},
                                   std::pair{program_, "the verified copy of the update file"}}) {
    std::string reason;
    Fd file;
    long long size = 0;
    std::string bytes;
    if (!openRegular(path, what, Updates().SetupMaxBytes, file, size, reason))
      return {false, reason};
    if (!readAll(file.fd, size, bytes) || Sha256(bytes) != digest_)
      return {false, std::string(what) + " no longer holds the bytes that were verified"};
  }
  return {true, {}};
}

}  // namespace tesk
