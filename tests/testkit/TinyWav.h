#pragma once
// A valid, silent 8-bit mono WAV, for packs whose sounds a test only needs to load.
#include <cstdint>
#include <string>

namespace sl::test {

inline std::string tinyWav() {
    std::string d(64, '\x80');
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + d.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(22050) + u16(1) +
           u16(8) + "data" + u32(d.size()) + d;
}

} // namespace sl::test
