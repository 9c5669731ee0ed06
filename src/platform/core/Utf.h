#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sl::utf {

// Invalid UTF-8 sequences become U+FFFD.
std::u32string toUtf32(std::string_view utf8);
std::string fromUtf32(std::u32string_view text);
std::string fromCodepoint(char32_t cp);
// UTF-16 little-endian bytes of a UTF-8 text, and back.
std::vector<uint8_t> toUtf16LE(std::string_view utf8);
std::string fromUtf16LE(const std::vector<uint8_t>& bytes);
// Number of code points.
size_t length(std::string_view utf8);

} // namespace sl::utf
