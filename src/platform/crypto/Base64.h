#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), over nettle.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl::crypto {

std::string base64Encode(const std::vector<uint8_t>& bytes);
// nullopt for anything that is not whole, padded Base64 (whitespace is not accepted either).
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

} // namespace sl::crypto
