/*
 * Turns hex colour text into a Color, checking the digits first because std::stoul would throw on
 * some text and accept signs or spaces in other.
 */
#include "platform/core/Math.h"

namespace sl {

Color Color::parse(const std::string& text) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return white();
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return white();
    uint32_t v = static_cast<uint32_t>(std::stoul(s, nullptr, 16));
    if (s.size() == 6) return hex(v);
    // "#FF000080" gives r = 1, g = b = 0 and a = 128 / 255, about 0.5.
    return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f};
}

} // namespace sl
