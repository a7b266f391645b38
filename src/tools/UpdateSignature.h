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

// Checks the setup program before it may be started: opens it without following a symbolic
// link, refuses anything but a regular file, verifies the bytes read through that descriptor
// against "<setup>.sig" (read the same way), and only then makes it executable for its owner
// (mode 0700) through the same descriptor. Nothing is changed when the check fails.
SignatureCheck PrepareSetupFile(const std::filesystem::path& setup,
                                std::string_view publicKeyBase64);

// Strict base64 (standard alphabet, padding required, no blanks); false when `text` is not.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace tesk
