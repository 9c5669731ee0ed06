#pragma once
// Single DES in CBC mode with PKCS7 padding, over nettle. Only the config cipher uses it; it
// protects app data from casual reading, not from an attacker.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sl::crypto {

using DesBlock = std::array<uint8_t, 8>;

// Pads with PKCS7 (always at least one byte) and enciphers.
std::vector<uint8_t> desCbcEncrypt(const DesBlock& key, const DesBlock& iv, const std::vector<uint8_t>& plain);
// Deciphers and strips PKCS7; nullopt when the length is not a whole number of blocks or the
// padding is not valid (which is what a wrong key usually gives).
std::optional<std::vector<uint8_t>> desCbcDecrypt(const DesBlock& key, const DesBlock& iv,
                                                  const std::vector<uint8_t>& cipher);

} // namespace sl::crypto
