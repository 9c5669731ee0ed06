/*
 * Turns one JSON value into one typed layout value, or throws a LayoutError that names the
 * property through `what`. Each reader checks the kind of the JSON value before converting it, and
 * every refusal ends in bad(), which does not return, so a reader may end without a return
 * statement. The vector and colour readers take their numbers through readFloat, so its checks
 * hold for each component.
 */
#include "platform/layout/LayoutValue.h"

#include <cmath>

namespace sl::layoutvalue {

namespace {
[[noreturn]] void bad(const std::string& what, const char* expected) {
    throw LayoutError(what + " must be " + expected);
}
float finite(double d, const std::string& what) {
    if (!std::isfinite(d)) bad(what, "a finite number");
    return static_cast<float>(d);
}
} // namespace

float readFloat(const Json& v, const std::string& what) {
    if (!v.is_number()) bad(what, "a number");
    return finite(v.get<double>(), what);
}

int readInt(const Json& v, const std::string& what) {
    if (!v.is_number_integer()) {
        // A whole number written as a float is accepted: 3.0 gives 3, while 3.5 differs from its
        // floor and is refused. The bound keeps the cast within int.
        if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() && std::fabs(v.get<double>()) < 1e9)
            return static_cast<int>(v.get<double>());
        bad(what, "an integer");
    }
    const auto i = v.get<int64_t>();
    if (i < -1000000000 || i > 1000000000) bad(what, "an integer of sensible size");
    return static_cast<int>(i);
}

bool readBool(const Json& v, const std::string& what) {
    if (!v.is_boolean()) bad(what, "true or false");
    return v.get<bool>();
}

std::string readString(const Json& v, const std::string& what) {
    if (!v.is_string()) bad(what, "a string");
    return v.get<std::string>();
}

Vec2 readVec2(const Json& v, const std::string& what) {
    if (v.is_array() && v.size() == 2) return {readFloat(v[0], what), readFloat(v[1], what)};
    if (v.is_object() && v.contains("x") && v.contains("y")) return {readFloat(v["x"], what), readFloat(v["y"], what)};
    bad(what, "[x, y]");
}

Vec3 readVec3(const Json& v, const std::string& what, float defaultZ) {
    if (v.is_array() && v.size() == 3) return {readFloat(v[0], what), readFloat(v[1], what), readFloat(v[2], what)};
    if (v.is_array() && v.size() == 2) return {readFloat(v[0], what), readFloat(v[1], what), defaultZ};
    bad(what, "[x, y, z]");
}

Color readColor(const Json& v, const std::string& what) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // The shape is checked before Color::parse gets the string. The search starts at 1 to step
        // over the '#', leaving six or eight hex digits.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) bad(what, "\"#RRGGBB\" or \"#RRGGBBAA\"");
        return Color::parse(s);
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c(readFloat(v[0], what), readFloat(v[1], what), readFloat(v[2], what), v.size() == 4 ? readFloat(v[3], what) : 1.f);
        return c;
    }
    bad(what, "a colour");
}

// Names must match exactly, case included. With three names, index 2 is accepted, while 3, -1 or
// an unknown name falls through to the error, which lists the choices.
int readEnum(const Json& v, const std::string& what, std::initializer_list<const char*> names) {
    int i = 0;
    if (v.is_string()) {
        for (const char* n : names) {
            if (v.get_ref<const std::string&>() == n) return i;
            ++i;
        }
    } else if (v.is_number_integer()) {
        const auto k = v.get<int64_t>();
        if (k >= 0 && k < static_cast<int64_t>(names.size())) return static_cast<int>(k);
    }
    std::string list;
    for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    bad(what, ("one of " + list).c_str());
}

} // namespace sl::layoutvalue
