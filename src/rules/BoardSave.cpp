/*
 * Writes a game in progress as one JSON object and reads such a text back into a board. Writing
 * walks the tray and the cells straight into ordered JSON. Reading parses the text, settles the
 * side, runs saveMisfit and only then touches the entries, because the loading loops index into
 * them without looking at their shape. Tiles and cells are added before the board is settled,
 * since its looks depend on neighbouring cells. The result carries either a game or the reason
 * there is none.
 */
#include "rules/BoardSave.h"

#include <algorithm>
#include <limits>
#include <set>

#include "rules/CellCode.h"

namespace sl::board {

namespace {

// Caps a board at 32 * 32 = 1024 cells, which bounds both the entry counts accepted below and the
// cell array a BoardState allocates for a stored side.
constexpr int kMaxSide = 32;

// A number the game can have written: a whole number within int. Larger ones would be read
// truncated, and a float beyond int cannot be converted at all.
bool isInt(const Json& v) {
    // Unsigned values are judged first: read as int64_t, 18446744073709551615 would wrap to -1 and
    // pass the range test below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

} // namespace

std::string saveMisfit(const Json& save, int side) {
    // A counter that reads as null passes, so an absent one does not sink the save; 3.5 or "3"
    // does.
    for (const char* key : {"difficult", "time", "flip", "matrixLength", "mistake", "endlessRevive", "endlessTry", "usedHint"})
        if (const Json& v = json::member(save, key); !v.is_null() && !isInt(v))
            return std::string("its \"") + key + "\" is not a whole number in range";
    // Comes before the squaring below, where a negative side cast to size_t would become a huge
    // count.
    if (side <= 0 || side > kMaxSide) return "its side is out of range";
    const Json& option = json::member(save, "option");
    const Json& map = json::member(save, "map");
    if (!option.is_array() || !map.is_array()) return "it lacks the tray or the board";
    // Each entry becomes a cell or a tile, and a board has no more of either than it has cells:
    // judged on the counts before any entry is looked at.
    const size_t cellCount = static_cast<size_t>(side) * static_cast<size_t>(side);
    if (map.size() > cellCount) return "it has more board entries than its board has cells";
    if (option.size() > cellCount) return "it has more tray entries than its board has cells";
    const int n = static_cast<int>(option.size());
    std::set<int> slots;
    std::multiset<int> tileValues;
    for (const auto& e : option) {
        if (!e.is_array() || e.size() != 3 || !isInt(e[0]) || !isInt(e[1]) || !isInt(e[2])) return "a tray entry is malformed";
        const int slot = e[0].get<int>(), value = e[1].get<int>(), used = e[2].get<int>();
        // With three tiles the slots run from -1 (none) to 2.
        if (slot < -1 || slot >= n || value <= 0 || (used != 0 && used != 1)) return "a tray entry is out of range";
        // Only tiles still in the tray compete for a slot; a used tile is hidden and may name the
        // same one.
        if (slot >= 0 && used == 0 && !slots.insert(slot).second) return "two tray tiles share a slot";
        tileValues.insert(value);
    }
    std::set<std::pair<int, int>> cells;
    for (const auto& e : map) {
        if (!e.is_array() || e.size() != 4 || !isInt(e[0]) || !isInt(e[1]) || !isInt(e[2]) || !isInt(e[3]))
            return "a board entry is malformed";
        const int r = e[0].get<int>(), c = e[1].get<int>(), value = e[2].get<int>(), fill = e[3].get<int>();
        if (r < 0 || c < 0 || r >= side || c >= side) return "a board entry lies outside the board";
        if (value == 0 || value < cellcode::Equal) return "a board entry has no cell value";
        // A negative value is a sign and belongs to fixed cells only; a blank's value is its
        // answer, so it must be a number above 0.
        if (fill < cellcode::EmptyBlank || (fill != cellcode::Fixed && value < 0)) return "a board entry has a bad fill value";
        // Without this, putCell would let the second entry silently replace the first.
        if (!cells.insert({r, c}).second) return "two board entries share a cell";
        // A number taken out of a blank goes back to a tile of its own.
        if (fill > 0 && !tileValues.count(fill)) return "a placed number has no tray tile";
    }
    // No run longer than an equation: the rules read at most seven cells a line.
    for (const auto& [r, c] : cells) {
        // Counting starts at each cell and goes right and down, so the first cell of a run sees
        // its full length: a run over columns 2 to 5 gives 4 from column 2 and 1 from column 5.
        int across = 1, down = 1;
        while (cells.count({r, c + across})) ++across;
        while (cells.count({r + down, c})) ++down;
        if (across > Equation::kMaxRun || down > Equation::kMaxRun) return "a run of cells is longer than an equation";
    }
    return "";
}

OrderedJson saveJson(const SavedGame& game) {
    const BoardState& b = game.board;
    OrderedJson o = OrderedJson::object();
    o["difficult"] = game.difficult;
    o["time"] = game.time;
    o["flip"] = 0;
    o["matrixLength"] = b.matrixLength();
    o["mistake"] = b.mistakes();
    o["endlessRevive"] = game.endlessRevive;
    o["endlessTry"] = game.endlessTry;
    o["usedHint"] = b.usedHint();
    OrderedJson option = OrderedJson::array();
    for (const auto& t : b.tray()) option.push_back(OrderedJson::array({t.slot, t.value, t.used ? 1 : 0}));
    o["option"] = std::move(option);
    OrderedJson map = OrderedJson::array();
    for (int r = 0; r < b.matrixLength(); ++r)
        for (int c = 0; c < b.matrixLength(); ++c)
            if (const BoardCell* cell = b.cellAt(r, c))
                map.push_back(OrderedJson::array({cell->row, cell->col, cell->value, cell->fillValue}));
    o["map"] = std::move(map);
    if (game.mathInfo) o["mathInfo"] = game.mathInfo->toJson();
    return o;
}

std::string saveText(const SavedGame& game) { return saveJson(game).dump(); }

SaveRead readSaveText(const std::string& text, int currentSide, const BoardRules& rules) {
    SaveRead out;
    auto save = json::parse(text, json::limits::SavedGame);
    if (!save || !save->is_object()) {
        out.why = json::exceeds(text, json::limits::SavedGame);
        if (out.why.empty()) out.why = "it is not a JSON object";
        return out;
    }
    const int stored = json::asInt(json::member(*save, "matrixLength"));
    const int side = stored != 0 ? stored : currentSide;
    // The side is judged before a BoardState is built from it, and a misfit leaves out.game empty.
    out.why = saveMisfit(*save, side);
    if (!out.why.empty()) return out;

    SavedGame game;
    game.time = std::max(0, json::asInt(json::member(*save, "time")));
    game.difficult = json::asInt(json::member(*save, "difficult"));
    game.flip = json::asInt(json::member(*save, "flip")) == 1;
    game.endlessRevive = json::asInt(json::member(*save, "endlessRevive"));
    game.endlessTry = json::asInt(json::member(*save, "endlessTry"));
    BoardState board(side, rules);
    board.setMistakes(json::asInt(json::member(*save, "mistake")));
    board.setUsedHint(json::asInt(json::member(*save, "usedHint")));
    // The entry leads with the slot while addTile wants the number first: [2, 15, 0] becomes the
    // number 15 in slot 2, unused.
    for (const auto& e : json::member(*save, "option"))
        board.addTile(json::asInt(e[1]), json::asInt(e[0]), json::asInt(e[2]) == 1);
    for (const auto& e : json::member(*save, "map"))
        board.putCell(json::asInt(e[0]), json::asInt(e[1]), json::asInt(e[2]), json::asInt(e[3]));
    // Needs all the cells in place. The returned outcome is dropped because the looks are also
    // written into the cells themselves.
    board.settleAll();
    game.board = std::move(board);
    const Json& info = json::member(*save, "mathInfo");
    if (info.is_object()) game.mathInfo = MathInfo::recoverFromLocal(info);
    out.game = std::move(game);
    return out;
}

// A stored time of 0 or less gives way to the saved one: (90, 0) gives 90, (90, 95) gives 95.
int restoredSeconds(int savedTime, int storedTime) { return storedTime > 0 ? storedTime : savedTime; }

} // namespace sl::board
