#pragma once
#include <string>
#include <string_view>

namespace tesk {

// The SHA-256 digest of the bytes (32 bytes); "" when the digest could not be had.
std::string Sha256(std::string_view bytes);

}  // namespace tesk
