/*
 * Supplies the level tables by difficulty, loading each one on first request and keeping it in the
 * TableLevel object. LoadConfig provides the loader, which reads through ResManager; the easy
 * table also depends on the difficulty group given by a source in the current AppContext. Reading
 * levels and cells is passed on to levelboard.
 */
#include "foundation/text/TableLevel.h"

#include <cstdlib>

#include "foundation/content/ResManager.h"
#include "platform/core/AppContext.h"

namespace sl {
namespace {

struct GroupSource {
    std::shared_ptr<IDifficultGroup> source;
};
std::shared_ptr<IDifficultGroup>& groupSource() { return AppContext::current().get<GroupSource>().source; }

} // namespace

TableLevel TableLevel::LoadConfig() {
    TableLevel t;
    t._load = [](const std::string& name) { return ResManager::Instance().LoadJsonConfig(name); };
    return t;
}

void TableLevel::setDifficultGroup(std::shared_ptr<IDifficultGroup> source) { groupSource() = std::move(source); }

std::string TableLevel::difficultGroup() {
    // Held while it answers: an answer may install another source.
    const std::shared_ptr<IDifficultGroup> source = groupSource();
    std::string g = source ? source->difficultGroup() : "";
    // No source and an empty answer both mean group "a".
    return g.empty() ? "a" : g;
}

const Json* TableLevel::getConfigByDifficult(int difficult) const {
    const auto ptr = [this](std::optional<Json>& node, unsigned bit, const char* name) -> const Json* {
        if (_load && !(_tried & bit)) {
            // The bit is set before loading, so a table that fails to load is not tried again by
            // this object. Each node needs a bit of its own, or loading one would block another.
            _tried |= bit;
            node = _load(name);
        }
        // The pointer leads into this object's own node, so it must not be used after the object
        // is gone.
        return node && !node->is_null() ? &*node : nullptr;
    };
    switch (difficult) {
    case 1: {
        // The group is asked for on each call, so a changed answer switches tables at once. Groups
        // other than "b" and "c", even an unknown "d", get "easy".
        const std::string group = difficultGroup();
        if (group == "b") return ptr(easyNode2, 1u << 0, "easy_b");
        if (group == "c") return ptr(easyNode3, 1u << 1, "easy_c");
        return ptr(easyNode, 1u << 2, "easy");
    }
    case 2: return ptr(mediumNode, 1u << 3, "medium");
    case 3: return ptr(hardNode, 1u << 4, "hard");
    case 4: return ptr(expertNode, 1u << 5, "expert");
    default: return nullptr;
    }
}

int TableLevel::levelCount(const Json* table) { return levelboard::levelCount(table); }
std::optional<LevelBoard> TableLevel::readLevel(const Json& table, int level) { return levelboard::readLevel(table, level); }
LevelBoard TableLevel::readBoard(const Json& rows) { return levelboard::readBoard(rows); }
LevelBoard::Cell TableLevel::readCell(const Json& value) { return levelboard::readCell(value); }

} // namespace sl
