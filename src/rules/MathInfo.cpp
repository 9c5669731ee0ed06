/*
 * Converts the board statistics to and from JSON. One template reads both the plain and the
 * ordered JSON type, so parse and recoverFromLocal treat either alike, and toJson writes the same
 * five keys that the template reads.
 */
#include "rules/MathInfo.h"

namespace sl::board {

namespace {
template <class J> void parseInto(MathInfo& info, const J& node) {
    const auto& g = json::member(node, "grid");
    // The string type is tested before get is called, and every field is assigned, so parsing into
    // a used object leaves no old value behind.
    info.grid = g.is_string() ? g.template get<std::string>() : std::string();
    info.equations = json::asInt(json::member(node, "equations"));
    info.blank = json::asInt(json::member(node, "blank"));
    info.fill = json::asInt(json::member(node, "fill"));
    info.one_blank_equation = json::asInt(json::member(node, "one_blank_equation"));
}
} // namespace

OrderedJson MathInfo::toJson() const {
    OrderedJson o = OrderedJson::object();
    o["grid"] = grid;
    o["equations"] = equations;
    o["blank"] = blank;
    o["fill"] = fill;
    o["one_blank_equation"] = one_blank_equation;
    return o;
}

void MathInfo::parse(const Json& node) { parseInto(*this, node); }
void MathInfo::parse(const OrderedJson& node) { parseInto(*this, node); }

MathInfo MathInfo::recoverFromLocal(const Json& node) {
    MathInfo m;
    m.parse(node);
    return m;
}
MathInfo MathInfo::recoverFromLocal(const OrderedJson& node) {
    MathInfo m;
    m.parse(node);
    return m;
}

} // namespace sl::board
