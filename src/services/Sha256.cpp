/*
 * Hashes the bytes in one OpenSSL call and returns the raw digest bytes, not hex text.
 */
#include "services/Sha256.h"

#include <openssl/evp.h>

namespace tesk {

std::string Sha256(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    return {};
  return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace tesk
