/*
 * Turns arguments into text and puts them into numbered placeholders. A FormatArg carries its
 * finished text from construction, and integers also keep their value so that a D format can pad
 * them. formatArgs makes one pass over the pattern and does not rescan inserted text, so braces
 * inside an argument stay as they are.
 */
#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sl {

FormatArg::FormatArg(double v) {
    // Shortest text that reads back the same, as a game's text would show it.
    char buf[64];
    // Whole numbers below 1e15 print without point or exponent, so 100000000.0 gives "100000000".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        // Tries more digits until the text reads back equal: 0.25 fails as "0.2" and stops at
        // "0.25". 17 digits suffice for a finite double; NaN equals nothing and runs through them
        // all.
        for (int prec = 1; prec <= 17; ++prec) {
            std::snprintf(buf, sizeof buf, "%.*g", prec, v);
            if (std::strtod(buf, nullptr) == v) break;
        }
    }
    text = buf;
}

std::string pad2(int64_t v) {
    if (v >= 0 && v < 10) return "0" + std::to_string(v);
    return std::to_string(v);
}

std::string formatArgs(std::string_view p, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(p.size() + 16);
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives the literal "{0}".
        if (c == '{' && i + 1 < p.size() && p[i + 1] == '{') { out.push_back('{'); ++i; continue; }
        if (c == '}' && i + 1 < p.size() && p[i + 1] == '}') { out.push_back('}'); ++i; continue; }
        if (c != '{') { out.push_back(c); continue; }
        size_t close = p.find('}', i);
        // With no closing brace ahead, the rest is copied as written.
        if (close == std::string_view::npos) { out.append(p.substr(i)); break; }
        std::string_view inner = p.substr(i + 1, close - i - 1);
        std::string_view fmt;
        if (auto colon = inner.find(':'); colon != std::string_view::npos) {
            fmt = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
        }
        bool numeric = !inner.empty();
        size_t index = 0;
        for (char d : inner) {
            if (d < '0' || d > '9') { numeric = false; break; }
            index = index * 10 + (d - '0');
        }
        // "{}", "{name}" and an index past the arguments are copied with their braces and any
        // format.
        if (!numeric || index >= args.size()) {
            out.append(p.substr(i, close - i + 1));
        } else {
            const FormatArg& a = args[index];
            if (a.isInteger && fmt.size() >= 2 && (fmt[0] == 'D' || fmt[0] == 'd')) {
                // The width counts digits without the sign: D2 turns 5 into "05" and -5 into
                // "-05". Other formats, or a D format on a non-integer, fall through to the plain
                // text.
                int width = std::atoi(std::string(fmt.substr(1)).c_str());
                std::string digits = std::to_string(a.integer < 0 ? -a.integer : a.integer);
                while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
                out += (a.integer < 0 ? "-" : "") + digits;
            } else {
                out += a.text;
            }
        }
        i = close;
    }
    return out;
}

} // namespace sl
