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

int TableLevel::levelCount(const Json* table) { return levelboard::levelCount(table); }
std::optional<LevelBoard> TableLevel::readLevel(const Json& table, int level) { return levelboard::readLevel(table, level); }
LevelBoard TableLevel::readBoard(const Json& rows) { return levelboard::readBoard(rows); }
LevelBoard::Cell TableLevel::readCell(const Json& value) { return levelboard::readCell(value); }

} // namespace sl
