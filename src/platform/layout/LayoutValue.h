#pragma once
// Strict readers for layout property values. Layouts may come from downloaded packs, so a
// value of the wrong kind is an error (LayoutError), never a silent default.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace sl {

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace layoutvalue {

float readFloat(const Json& v, const std::string& what);
int readInt(const Json& v, const std::string& what);
bool readBool(const Json& v, const std::string& what);
std::string readString(const Json& v, const std::string& what);
// [x, y] or {"x":..,"y":..}
Vec2 readVec2(const Json& v, const std::string& what);
// [x, y, z], or [x, y] with z = 1 for scales
Vec3 readVec3(const Json& v, const std::string& what, float defaultZ = 0);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
Color readColor(const Json& v, const std::string& what);
// A name from `names` or its index.
int readEnum(const Json& v, const std::string& what, std::initializer_list<const char*> names);

} // namespace layoutvalue
} // namespace sl
