#pragma once
// Text formatting with numbered placeholders ("{0}d {1}h"), the form the game's texts use.
// "{0:D2}" pads an integer to two digits; "{{" and "}}" are literal braces. A placeholder with
// no argument is left as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sl {

struct FormatArg {
    std::string text;
    bool isInteger = false;
    int64_t integer = 0;

    FormatArg(std::string_view s) : text(s) {}
    FormatArg(const std::string& s) : text(s) {}
    FormatArg(const char* s) : text(s ? s : "") {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : text(std::to_string(v)), isInteger(true), integer(static_cast<int64_t>(v)) {}
    FormatArg(bool v) : text(v ? "True" : "False") {}
    FormatArg(double v);
    FormatArg(float v) : FormatArg(static_cast<double>(v)) {}
};

std::string formatArgs(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... A> std::string format(std::string_view pattern, A&&... args) {
    return formatArgs(pattern, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

// Two digits, with a leading zero below 10 (negative numbers keep their sign).
std::string pad2(int64_t v);

} // namespace sl
