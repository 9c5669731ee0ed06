#include "foundation/text/TableLevel.h"

#include <cstdlib>

#include "foundation/content/ResManager.h"

namespace sl {
namespace {

TableLevel::GroupProvider& provider() {
    static TableLevel::GroupProvider p;
    return p;
}

} // namespace

TableLevel TableLevel::LoadConfig() {
    auto& res = ResManager::Instance();
    TableLevel t;
    t.easyNode = res.LoadJsonConfig("easy");
    t.mediumNode = res.LoadJsonConfig("medium");
    t.hardNode = res.LoadJsonConfig("hard");
    t.expertNode = res.LoadJsonConfig("expert");
    t.easyNode2 = res.LoadJsonConfig("easy_b");
    t.easyNode3 = res.LoadJsonConfig("easy_c");
    return t;
}

void TableLevel::setDifficultGroupProvider(GroupProvider p) { provider() = std::move(p); }

std::string TableLevel::difficultGroup() {
    std::string g = provider() ? provider()() : "";
    return g.empty() ? "a" : g;
}

const Json* TableLevel::getConfigByDifficult(int difficult) const {
    auto ptr = [](const std::optional<Json>& node) -> const Json* {
        return node && !node->is_null() ? &*node : nullptr;
    };
    switch (difficult) {
    case 1: {
        const std::string group = difficultGroup();
        if (group == "b") return ptr(easyNode2);
        if (group == "c") return ptr(easyNode3);
        return ptr(easyNode);
    }
    case 2: return ptr(mediumNode);
    case 3: return ptr(hardNode);
    case 4: return ptr(expertNode);
    default: return nullptr;
    }
}

int TableLevel::levelCount(const Json* table) { return table && table->is_object() ? static_cast<int>(table->size()) : 0; }

std::optional<LevelBoard> TableLevel::readLevel(const Json& table, int level) {
    if (!table.is_object()) return std::nullopt;
    auto it = table.find(std::to_string(level));
    if (it == table.end()) return std::nullopt;
    return readBoard(*it);
}

LevelBoard::Cell TableLevel::readCell(const Json& value) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "+") return {-1, false};
        if (s == "-") return {-2, false};
        if (s == "*") return {-3, false};
        if (s == "/") return {-4, false};
        if (s == "=") return {-5, false};
        return {};
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v > 0 && v <= INT32_MAX) return {static_cast<int>(v), false};
        if (v < 0 && v >= -INT32_MAX) return {static_cast<int>(-v), true};
    }
    return {};
}

LevelBoard TableLevel::readBoard(const Json& rows) {
    LevelBoard board;
    if (!rows.is_array() || rows.empty() || !rows[0].is_object()) return board;
    board.side = static_cast<int>(rows[0].size());
    board.cells.assign(board.side, std::vector<LevelBoard::Cell>(board.side));
    for (int r = 0; r < board.side && r < static_cast<int>(rows.size()); ++r) {
        const Json& row = rows[r];
        if (!row.is_object()) continue;
        for (int c = 0; c < board.side; ++c) {
            auto it = row.find(std::to_string(c + 1));
            if (it == row.end()) continue;
            const LevelBoard::Cell cell = readCell(*it);
            board.cells[r][c] = cell;
            if (cell.blank) board.tray.push_back(cell.value);
            if (cell.value == -5 && !cell.blank) ++board.equations;
        }
    }
    return board;
}

} // namespace sl
