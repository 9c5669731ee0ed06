#pragma once
// The puzzle's statistics, built with each board, stored in its save and sent with the level
// analytics events.
#include <string>

#include "platform/core/Json.h"

namespace sl::board {

class MathInfo {
public:
    std::string grid; // "{width}*{height}" of the cells' bounding box
    int equations = 0;
    int blank = 0;
    int fill = 0;
    int one_blank_equation = 0;

    // Keys in the order "grid", "equations", "blank", "fill", "one_blank_equation".
    OrderedJson toJson() const;
    // Absent or mistyped members read as 0 (the grid as "").
    void parse(const Json& node);
    void parse(const OrderedJson& node);
    static MathInfo recoverFromLocal(const Json& node);
    static MathInfo recoverFromLocal(const OrderedJson& node);

    bool operator==(const MathInfo&) const = default;
};

} // namespace sl::board
