#pragma once
// A fresh Ed25519 key pair for one test, made with OpenSSL: signs update files the way the
// release process does (name, line feed, bytes) and gives the public key as the setting holds it.
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tesk::test {

class UpdateKeys {
 public:
  UpdateKeys() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {
    if (!key_) throw std::runtime_error("Ed25519 key generation failed");
  }

  // The base64 text of the raw 32-byte public key.
  std::string publicKey() const {
    unsigned char raw[32];
    size_t len = sizeof raw;
    EVP_PKEY_get_raw_public_key(key_.get(), raw, &len);
    unsigned char text[64] = {};
    const int n = EVP_EncodeBlock(text, raw, static_cast<int>(len));
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
  }

  // The 64-byte signature of `message`.
  std::string sign(std::string_view message) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::string sig(64, '\0');
    size_t len = sig.size();
    if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
      throw std::runtime_error("Ed25519 signing failed");
    return sig;
  }

  // The signature of a setup file as published: over its name, a line feed and its bytes.
  std::string signFile(std::string_view name, std::string_view bytes) const {
    return sign(std::string(name) + "\n" + std::string(bytes));
  }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

}  // namespace tesk::test
