/*
 * Validates level tables and returns readable problem texts, an empty list meaning none were
 * found. A level is checked in stages: JSON form, then the runs of cells, then totals over the
 * whole board. A stage that finds problems in the form or the runs ends the check, since later
 * stages build on it. The ramp check is separate and compares only the blank counts of successive
 * levels.
 */
#include "rules/LevelTableCheck.h"

#include <map>

#include "rules/CellCode.h"
#include "rules/Equation.h"

namespace sl {
namespace {

bool isOperator(int v) { return v < 0; }

std::string at(int r, int c) { return "[" + std::to_string(r) + "," + std::to_string(c) + "]"; }

} // namespace

// Lays the values along row 0 and uses the board's own judge, so tables and play follow the same
// arithmetic. The shape must be checked beforehand, because the judge does not look at the equals
// position.
int judgeEquation(const std::vector<int>& values) {
    board::Equation eq;
    int col = 0;
    for (int v : values) eq.tiles.push_back({0, col++, v, {}});
    return eq.isSatisfied();
}

std::vector<std::string> checkLevel(const std::string& where, const Json& rows) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& text) { problems.push_back(where + ": " + text); };
    if (!rows.is_array() || rows.empty() || !rows[0].is_object() || rows[0].empty()) {
        problem("not an array of rows with a first row of columns");
        return problems;
    }
    // Rows are limited as well as columns, and before the loops below, so an oversized level
    // yields one problem instead of one for each cell.
    if (rows[0].size() > levelboard::MaxSide || rows.size() > levelboard::MaxSide) {
        problem("has " + std::to_string(rows.size()) + " rows of " + std::to_string(rows[0].size()) +
                " columns, more than the largest side " + std::to_string(levelboard::MaxSide));
        return problems;
    }
    const int n = static_cast<int>(rows[0].size());
    if (static_cast<int>(rows.size()) != n)
        problem("has " + std::to_string(rows.size()) + " rows for " + std::to_string(n) + " columns");
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Json& row = rows[r];
        if (!row.is_object()) {
            problem("row " + std::to_string(r + 1) + " is not an object");
            continue;
        }
        for (int c = 1; c <= n; ++c)
            if (!row.contains(std::to_string(c)))
                problem("row " + std::to_string(r + 1) + " lacks column " + std::to_string(c));
        // With columns 1..n looked up above, a matching key count leaves no room for stray keys.
        if (static_cast<int>(row.size()) != n) problem("row " + std::to_string(r + 1) + " has other keys than 1.." + std::to_string(n));
        for (auto it = row.begin(); it != row.end(); ++it) {
            const Json& v = it.value();
            const bool op = v.is_string() && (v == "+" || v == "-" || v == "*" || v == "/" || v == "=");
            if (!op && !v.is_number_integer())
                problem("row " + std::to_string(r + 1) + " column " + it.key() + " holds " + v.dump() + ", no cell value");
        }
    }
    // readBoard would quietly turn malformed cells into empty ones, and the checks below would
    // then report misleading broken runs.
    if (!problems.empty()) return problems;

    const LevelBoard b = levelboard::readBoard(rows);
    // Values include the answers of the blanks, so the runs are judged as a solved board. Outside
    // the board reads as 0, like an empty cell.
    auto cell = [&](int r, int c) { return r >= 0 && c >= 0 && r < n && c < n ? b.cells[r][c].value : 0; };
    std::vector<std::vector<int>> inEquation(n, std::vector<int>(n, 0));
    int equations = 0;
    // Direction 0 scans rows and 1 scans columns; get hides the difference by swapping the
    // indexes.
    for (int dir = 0; dir < 2; ++dir) {
        for (int line = 0; line < n; ++line) {
            for (int k = 0; k < n;) {
                auto get = [&](int i) { return dir == 0 ? cell(line, i) : cell(i, line); };
                if (get(k) == 0) {
                    ++k;
                    continue;
                }
                int end = k;
                while (end < n && get(end) != 0) ++end;
                const int len = end - k;
                const int r0 = dir == 0 ? line : k, c0 = dir == 0 ? k : line;
                const std::string name = std::string(dir == 0 ? "row" : "column") + " run at " + at(r0, c0);
                // A run of one is passed over, since most cells of a row equation stand alone in
                // their column. A cell alone in both directions is caught by the inEquation test
                // later.
                if (len >= 2) {
                    std::vector<int> values;
                    for (int i = k; i < end; ++i) values.push_back(get(i));
                    bool shape = len == 5 || len == 7;
                    for (int i = 0; shape && i < len; ++i) {
                        // Numbers sit at even places and signs at odd ones, with "=" second to
                        // last and nowhere else. For 7 cells the signs are at 1, 3 and 5, and only
                        // 5 may be "=".
                        const bool wantOp = i % 2 == 1;
                        if (wantOp != isOperator(values[i])) shape = false;
                        if (wantOp && (i == len - 2) != (values[i] == cellcode::Equal)) shape = false;
                    }
                    if (!shape) {
                        problem(name + " of " + std::to_string(len) + " cells is not a op b (op c) = d");
                    } else if (judgeEquation(values) != 1) {
                        problem(name + " does not hold");
                    } else {
                        ++equations;
                        for (int i = k; i < end; ++i) (dir == 0 ? inEquation[line][i] : inEquation[i][line])++;
                    }
                }
                // end is a gap or the edge, so the next run starts cleanly and k always advances.
                k = end;
            }
        }
    }
    if (!problems.empty()) return problems;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (b.cells[r][c].value != 0 && inEquation[r][c] == 0) problem("cell " + at(r, c) + " is in no equation");
    // Each accepted run has exactly one "=", but a sign shared by a row run and a column run would
    // give two equations for one cell, which shows up here.
    if (equations != b.equations) problem("has " + std::to_string(b.equations) + " \"=\" cells for " + std::to_string(equations) + " equations");
    if (b.tray.empty()) problem("has no blank");
    std::map<int, int> tray;
    for (int v : b.tray) ++tray[v];
    // Each blank uses up one tile of its value, so two blanks of 5 need two 5s; a value the tray
    // lacks starts at 0 and is reported.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (b.cells[r][c].blank && tray[b.cells[r][c].value]-- <= 0)
                problem("blank " + at(r, c) + " has no tray tile " + std::to_string(b.cells[r][c].value));
    return problems;
}

std::vector<std::string> checkLevelTable(const std::string& tableName, const Json& table) {
    std::vector<std::string> problems;
    if (!table.is_object() || table.empty()) {
        problems.push_back(tableName + ": not an object of levels");
        return problems;
    }
    // The key count sets the range, so finding all of 1..count proves there are no other keys.
    // Keys 1, 2 and 4 give a count of 3 and report level 3 as missing.
    const int count = static_cast<int>(table.size());
    for (int level = 1; level <= count; ++level) {
        auto it = table.find(std::to_string(level));
        if (it == table.end()) {
            problems.push_back(tableName + ": level keys are not 1.." + std::to_string(count) + " (no " + std::to_string(level) + ")");
            continue;
        }
        auto more = checkLevel(tableName + " level " + std::to_string(level), *it);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

std::vector<std::string> checkLevelRamp(const std::string& tableName, const Json& table) {
    std::vector<std::string> problems;
    const int count = levelboard::levelCount(&table);
    size_t before = 0;
    for (int level = 1; level <= count; ++level) {
        auto board = levelboard::readLevel(table, level);
        // The skip leaves before unchanged, so the next level is compared with the last one found.
        if (!board) continue; // a gap is checkLevelTable's to report
        const size_t blanks = board->tray.size();
        if (level > 1 && blanks < before)
            problems.push_back(tableName + " level " + std::to_string(level) + " has " + std::to_string(blanks) +
                               " blanks, fewer than the " + std::to_string(before) + " of the level before");
        // Updated even after a drop, so each fall is reported once: blank counts 4, 6, 5, 5 flag
        // only level 3.
        before = blanks;
    }
    return problems;
}

} // namespace sl
