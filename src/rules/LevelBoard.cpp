/*
 * Turns a level's JSON into a square grid of coded cells, with the tray and the equation count
 * derived from it. readLevel finds a level by its key and hands it to readBoard, which takes the
 * side from the first row, reads the cells through readCell and lets fromCells finish the board.
 * Input of the wrong shape ends as empty cells or a board of side 0.
 */
#include "rules/LevelBoard.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "rules/CellCode.h"

namespace sl::levelboard {

int levelCount(const Json* table) { return table && table->is_object() ? static_cast<int>(table->size()) : 0; }

std::optional<LevelBoard> readLevel(const Json& table, int level) {
    if (!table.is_object()) return std::nullopt;
    auto it = table.find(std::to_string(level));
    if (it == table.end()) return std::nullopt;
    // A key that exists but holds a damaged level still gives a value, a board of side 0, so
    // callers must check the side as well as the optional.
    return readBoard(*it);
}

LevelBoard::Cell readCell(const Json& value) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.size() != 1) return {};
        const int code = cellcode::codeOfSign(s[0]);
        if (code == 0) return {};
        return {code, false};
    }
    if (value.is_number()) {
        // A whole number, whatever its JSON form (5, 5.0); a fraction or one past 32 bits is none.
        if (value.is_number_float() && value.get<double>() != std::trunc(value.get<double>())) return {};
        const int64_t v = json::asInt64(value);
        if (v > 0 && v <= INT32_MAX) return {static_cast<int>(v), false};
        // The bound is -INT32_MAX because the negation of INT32_MIN does not fit an int. For
        // example, -12 becomes a blank with answer 12, while 0 falls through to no cell.
        if (v < 0 && v >= -INT32_MAX) return {static_cast<int>(-v), true};
    }
    return {};
}

LevelBoard fromCells(std::vector<std::vector<LevelBoard::Cell>> cells) {
    LevelBoard board;
    board.side = static_cast<int>(cells.size());
    board.cells = std::move(cells);
    for (auto& row : board.cells) {
        // Resizing comes before counting, so cells cut off never reach the tray or the equation
        // count.
        row.resize(static_cast<size_t>(board.side));
        for (const LevelBoard::Cell& cell : row) {
            if (cell.blank) board.tray.push_back(cell.value);
            if (cell.value == cellcode::Equal && !cell.blank) ++board.equations;
        }
    }
    return board;
}

LevelBoard readBoard(const Json& rows) {
    if (!rows.is_array() || rows.empty() || !rows[0].is_object() || rows[0].size() > MaxSide) return {};
    const int side = static_cast<int>(rows[0].size());
    std::vector<std::vector<LevelBoard::Cell>> cells(side, std::vector<LevelBoard::Cell>(side));
    for (int r = 0; r < side && r < static_cast<int>(rows.size()); ++r) {
        const Json& row = rows[r];
        if (!row.is_object()) continue;
        for (int c = 0; c < side; ++c) {
            // Column keys are 1-based: c = 0 reads key "1".
            auto it = row.find(std::to_string(c + 1));
            if (it != row.end()) cells[r][c] = readCell(*it);
        }
    }
    return fromCells(std::move(cells));
}

} // namespace sl::levelboard
