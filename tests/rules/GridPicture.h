#pragma once
// Boards for tests drawn as text: one string per row, cells split by spaces.
//   "."  no cell     "7"  a fixed number     "+ - x / ="  signs     "_7" an empty blank (answer 7)
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "rules/GridCell.h"

namespace sl::test {

inline int signCode(const std::string& t) {
    if (t == "+") return cellcode::Plus;
    if (t == "-") return cellcode::Minus;
    if (t == "x") return cellcode::Multiply;
    if (t == "/") return cellcode::Divide;
    if (t == "=") return cellcode::Equal;
    return 0;
}

inline board::PlainGrid gridOf(const std::vector<std::string>& rows) {
    // The board is square: as wide as its longest row or as high as its rows, whichever is more.
    size_t side = rows.size();
    for (const auto& row : rows) {
        std::istringstream in(row);
        size_t n = 0;
        for (std::string t; in >> t;) ++n;
        side = std::max(side, n);
    }
    board::PlainGrid g(static_cast<int>(side));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        std::istringstream in(rows[r]);
        std::string t;
        for (int c = 0; in >> t; ++c) {
            if (t == ".") continue;
            if (int s = signCode(t)) g.put(r, c, s);
            else if (t[0] == '_') g.put(r, c, std::stoi(t.substr(1)), cellcode::EmptyBlank);
            else g.put(r, c, std::stoi(t));
        }
    }
    return g;
}

} // namespace sl::test
