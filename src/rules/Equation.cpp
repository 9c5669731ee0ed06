/*
 * Collects the runs of cells through a place as equations, judges their arithmetic, and converts
 * their places to and from JSON. A run is walked back to its first cell and then read forward, so
 * the tiles stand in reading order, which the judging relies on by index. Values are not stored:
 * parsed tiles start at 0, which isSatisfied takes as incomplete.
 */
#include "rules/Equation.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace sl::board {

namespace {

// Reads one direction: (dr, dc) is (0, 1) across, (1, 0) down.
void readRun(int row, int col, int dr, int dc, const IGridMap& map, std::vector<Equation>& out) {
    int start = -1;
    // For the third cell of a run, i = 0, 1, 2 find cells and i = 3 finds none, so start is 2. The
    // given place must itself hold a cell, or start stays -1 and this throws; findEquation checks
    // that first.
    for (int i = 0; i <= Equation::kMaxRun; ++i) {
        const int r = row - dr * i, c = col - dc * i;
        if (!map.cellAt(r, c)) {
            start = i - 1;
            break;
        }
    }
    if (start < 0) throw std::runtime_error("[MathController] a run of cells is longer than 7");
    const int sr = row - dr * start, sc = col - dc * start;
    if (!map.cellAt(sr + dr, sc + dc)) return;
    Equation eq;
    for (int i = 0; i < Equation::kMaxRun; ++i) {
        IGridCell* cell = map.cellAt(sr + dr * i, sc + dc * i);
        if (!cell) break;
        eq.tiles.push_back({sr + dr * i, sc + dc * i, cell->getShowValue(), {}});
    }
    out.push_back(std::move(eq));
}

// Wrapping 32-bit arithmetic: a board's numbers are small, but outside data must not be UB.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

int judgeThree(int32_t a, int32_t op, int32_t b, int32_t c) {
    int32_t r = 0;
    switch (op) {
    // Division is checked by multiplying back, so it must come out even: 7 / 2 = 3 is wrong
    // because 2 * 3 is 6.
    case cellcode::Divide: return wrap(int64_t(b) * c) == a ? 1 : -1;
    case cellcode::Multiply: r = wrap(int64_t(a) * b); break;
    case cellcode::Minus: r = wrap(int64_t(a) - b); break;
    case cellcode::Plus: r = wrap(int64_t(a) + b); break;
    default: r = 0; break;
    }
    return r == c ? 1 : -1;
}

float apply(float x, int op, float y, float unknown) {
    switch (op) {
    case cellcode::Plus: return x + y;
    case cellcode::Minus: return x - y;
    case cellcode::Multiply: return x * y;
    case cellcode::Divide: return x / y;
    default: return unknown;
    }
}

int judgeFour(int32_t ia, int32_t op1, int32_t ib, int32_t op2, int32_t ic, int32_t id) {
    const float a = static_cast<float>(ia), b = static_cast<float>(ib), c = static_cast<float>(ic);
    const float d = static_cast<float>(id);
    float r;
    // The codes fall from Plus -1 to Divide -4, so this picks a plus or minus followed by a times
    // or divide, where the second sign binds first: 2 + 3 * 4 gives b2 = 12 and r = 14.
    if (op1 >= cellcode::Minus && op2 < cellcode::Minus) {
        float b2 = 0;
        if (op2 == cellcode::Multiply) b2 = b * c;
        else if (op2 == cellcode::Divide) b2 = b / c;
        if (op1 == cellcode::Minus) r = a - b2;
        else if (op1 == cellcode::Plus) r = a + b2;
        else r = b2;
    } else {
        // Otherwise the signs apply left to right in floats, so a fraction may pass between them:
        // 7 / 2 * 4 is 3.5 * 4 = 14.
        r = apply(a, op1, b, 0.f);
        r = apply(r, op2, c, r);
    }
    // Exact in single precision, as the puzzles were made: 1 / 41 * 41 is not 1.
    return std::fabs(r - d) < std::numeric_limits<float>::denorm_min() ? 1 : -1;
}

// A stored place that does not fit an int (4294967296 would wrap to 0, a real cell) is no place.
template <class J> bool placeOf(const J& v, int& out) {
    if (!v.is_number_integer()) return false;
    // Unsigned numbers also pass is_number_integer; they are compared as uint64_t because one
    // above the int64_t range would turn negative if read as signed.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.template get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    const int64_t i = v.template get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
}

template <class J> bool parseTiles(const J& array, std::vector<GridTile>& tiles) {
    if (!array.is_array()) return false;
    tiles.clear();
    for (const auto& pair : array) {
        int row = 0, col = 0;
        if (!pair.is_array() || pair.size() != 2 || !placeOf(pair[0], row) || !placeOf(pair[1], col)) continue;
        tiles.push_back({row, col, 0, {}});
    }
    return true;
}

} // namespace

std::vector<Equation> Equation::findEquation(int row, int col, const IGridMap& itemMap) {
    std::vector<Equation> out;
    if (!itemMap.cellAt(row, col)) return out;
    readRun(row, col, 0, 1, itemMap, out);
    readRun(row, col, 1, 0, itemMap, out);
    return out;
}

int Equation::isSatisfied() const {
    // Zero marks an empty blank and sign codes are negative, so one zero anywhere means not
    // complete. This comes before the judging, which divides by tile values.
    for (const auto& t : tiles)
        if (t.value == 0) return 0;
    if (tiles.size() == 5) return judgeThree(tiles[0].value, tiles[1].value, tiles[2].value, tiles[4].value);
    if (tiles.size() == 7)
        return judgeFour(tiles[0].value, tiles[1].value, tiles[2].value, tiles[3].value, tiles[4].value,
                         tiles[6].value);
    return -1;
}

OrderedJson Equation::toJson() const {
    OrderedJson arr = OrderedJson::array();
    for (const auto& t : tiles) arr.push_back(OrderedJson::array({t.row, t.col}));
    return arr;
}

bool Equation::parse(const Json& array) { return parseTiles(array, tiles); }
bool Equation::parse(const OrderedJson& array) { return parseTiles(array, tiles); }

} // namespace sl::board
