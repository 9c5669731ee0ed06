/*
 * Converts text between UTF-8, UTF-32 and little-endian UTF-16, with UTF-32 as the common middle
 * form. Malformed input does not stop a conversion: it turns into U+FFFD, so the outputs hold only
 * valid code points. No byte order mark is added or removed.
 */
#include "platform/core/Utf.h"

namespace sl::utf {

std::u32string toUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        // The high bits of the lead byte give the number of continuation bytes. For E2 82 AC, cp
        // starts at 0x2 with extra = 2, then becomes 0x82 and 0x20AC.
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c >> 5) == 0x6) { cp = c & 0x1F; extra = 1; }
        else if ((c >> 4) == 0xE) { cp = c & 0x0F; extra = 2; }
        else if ((c >> 3) == 0x1E) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) { ok = false; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Only the lead byte is skipped, so decoding can resume at the next one: E2 82 41 gives
        // U+FFFD twice, then "A".
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        static const char32_t minFor[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values past the Unicode range. These sequences
        // are structurally whole, so all their bytes are consumed for a single U+FFFD: C0 80 gives
        // one, not two.
        if (cp < minFor[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string fromCodepoint(char32_t cp) {
    std::string out;
    // Replacing first guarantees that the branches below see only encodable values, at most four
    // bytes long.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string fromUtf32(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) out += fromCodepoint(cp);
    return out;
}

std::vector<uint8_t> toUtf16LE(std::string_view utf8) {
    std::vector<uint8_t> out;
    for (char32_t cp : toUtf32(utf8)) {
        auto put = [&](uint16_t u) {
            out.push_back(static_cast<uint8_t>(u & 0xFF));
            out.push_back(static_cast<uint8_t>(u >> 8));
        };
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600, which splits into D83D and DE00 and is stored as 3D D8 00
            // DE.
            cp -= 0x10000;
            put(static_cast<uint16_t>(0xD800 | (cp >> 10)));
            put(static_cast<uint16_t>(0xDC00 | (cp & 0x3FF)));
        } else {
            put(static_cast<uint16_t>(cp));
        }
    }
    return out;
}

std::string fromUtf16LE(const std::vector<uint8_t>& b) {
    std::u32string cps;
    // A trailing odd byte is ignored.
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        char32_t u = b[i] | (char32_t(b[i + 1]) << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
            char32_t lo = b[i + 2] | (char32_t(b[i + 3]) << 8);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                cps.push_back(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                // Skips the low surrogate; the loop's own step skips the high one.
                i += 2;
                continue;
            }
        }
        // Only the unpaired surrogate is replaced; the unit after it is read on its own in the
        // next pass.
        cps.push_back((u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return fromUtf32(cps);
}

// Each U+FFFD put in for malformed bytes counts as well.
size_t length(std::string_view utf8) { return toUtf32(utf8).size(); }

} // namespace sl::utf
