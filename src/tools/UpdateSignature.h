#pragma once
// Authenticity of a downloaded setup program: a detached Ed25519 signature (64 bytes, in
// "<file>.sig" beside it) checked against the public key of the `UpdatePublicKey` setting, the
// base64 text of the 32-byte raw key. The signature covers the file's name, a line feed and its
// bytes, so an old, validly signed setup served under a newer version's name is refused.
#include <filesystem>
#include <string>
#include <string_view>

namespace tesk {

struct SignatureCheck {
  bool ok = false;
  std::string reason;  // why the check failed; empty when it passed
  explicit operator bool() const { return ok; }
};

// The bytes a setup file's signature covers: its name, "\n", then its bytes.
std::string SignedUpdateMessage(std::string_view fileName, std::string_view bytes);

// One-shot Ed25519 verification of `message` against `signature` with the base64 public key.
SignatureCheck VerifyUpdateSignature(std::string_view message, std::string_view signature,
                                     std::string_view publicKeyBase64);

// A setup program that passed its check. What is started is a copy of exactly the bytes that
// were verified, in a folder made for it that only this user may write (mode 0700); the
// downloaded file itself may be changed by anything that writes into the Downloads folder.
// The folder goes with the object unless the setup was started from it.
class VerifiedSetup {
 public:
  VerifiedSetup() = default;
  ~VerifiedSetup();
  VerifiedSetup(VerifiedSetup&& other) noexcept;
  VerifiedSetup& operator=(VerifiedSetup&& other) noexcept;
  VerifiedSetup(const VerifiedSetup&) = delete;
  VerifiedSetup& operator=(const VerifiedSetup&) = delete;

  // The copy to start (empty while nothing was verified).
  const std::filesystem::path& program() const { return program_; }
  // Checked again just before the start: the downloaded file and the copy still hold the bytes
  // that were verified; the reason when either does not (changed, replaced, removed, a link).
  SignatureCheck unchanged() const;
  // The setup was started from the copy: it stays.
  void keep() { kept_ = true; }

 private:
  friend SignatureCheck PrepareSetupFile(const std::filesystem::path&, std::string_view,
                                         const std::filesystem::path&, VerifiedSetup&);
  void remove();
  std::filesystem::path source_;
  std::filesystem::path folder_;
  std::filesystem::path program_;
  std::string digest_;  // SHA-256 of the bytes verified
  bool kept_ = false;
};

// Checks the setup program before it may be started: opens it without following a symbolic
// link, refuses anything but a regular file, verifies the bytes read through that descriptor
// against "<setup>.sig" (read the same way), and only then makes it executable for its owner
// (mode 0700) through the same descriptor and writes the bytes it verified into a new private
// folder under `privateBase` (made when missing) as `verified`'s program (mode 0500). Nothing
// is changed or made when the check fails.
SignatureCheck PrepareSetupFile(const std::filesystem::path& setup,
                                std::string_view publicKeyBase64,
                                const std::filesystem::path& privateBase, VerifiedSetup& verified);

// Strict base64 (standard alphabet, padding required, no blanks); false when `text` is not.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace tesk
