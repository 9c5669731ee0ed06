// Saving and restoring a game in progress. The whole board, the tray and the counters go as
// one JSON text under the mode's key, written at the end of a frame in which a change asked
// for it; the play time also goes every second under the key + "_time".
//
// A stored text is outside input: entries are checked against the board they describe before
// any of them is used, and a save that does not fit is set aside (key + "_rejected") with a
// log line, and the home page then offers a new game instead of continuing.
#include <algorithm>
#include <limits>
#include <set>

#include "board/BoardHooks.h"
#include "board/MathController.h"
#include "rules/CellCode.h"
#include "foundation/core/LocalStorage.h"
#include "platform/anim/AnimSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace sl {

namespace {

constexpr int kMaxSide = 32;

// A number the game can have written: a whole number within int. Larger ones would be read
// truncated, and a float beyond int cannot be converted at all.
bool isInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// Why the save does not fit, or "" when it does.
std::string misfit(const Json& save, int side) {
    for (const char* key : {"difficult", "time", "flip", "matrixLength", "mistake", "endlessRevive", "endlessTry", "usedHint"})
        if (const Json& v = json::member(save, key); !v.is_null() && !isInt(v))
            return std::string("its \"") + key + "\" is not a whole number in range";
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
        if (slot < -1 || slot >= n || value <= 0 || (used != 0 && used != 1)) return "a tray entry is out of range";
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
        if (fill < cellcode::EmptyBlank || (fill != cellcode::Fixed && value < 0)) return "a board entry has a bad fill value";
        if (!cells.insert({r, c}).second) return "two board entries share a cell";
        // A number taken out of a blank goes back to a tile of its own.
        if (fill > 0 && !tileValues.count(fill)) return "a placed number has no tray tile";
    }
    // No run longer than an equation: the rules read at most seven cells a line.
    for (const auto& [r, c] : cells) {
        int across = 1, down = 1;
        while (cells.count({r, c + across})) ++across;
        while (cells.count({r + down, c})) ++down;
        if (across > 7 || down > 7) return "a run of cells is longer than an equation";
    }
    return "";
}

} // namespace

void MathController::setNeedSaveToLocal() {
    _needSaveToLocal = true;
    if (_saveQueued) return;
    _saveQueued = true;
    AnimSystem::atEndOfFrame(Owner(this), [this] {
        _saveQueued = false;
        saveToLocal();
    });
}

OrderedJson MathController::buildSaveJson() const {
    OrderedJson o = OrderedJson::object();
    o["difficult"] = _difficult;
    o["time"] = _timeSecond;
    o["flip"] = 0;
    o["matrixLength"] = _matrixLength;
    o["mistake"] = _mistakeCount;
    o["endlessRevive"] = _endlessRevive;
    o["endlessTry"] = _endlessTry;
    o["usedHint"] = _usedHint;
    OrderedJson option = OrderedJson::array();
    for (const auto& t : _optionList)
        if (t) option.push_back(t->toOptionJson());
    o["option"] = std::move(option);
    OrderedJson map = OrderedJson::array();
    for (int r = 0; r < _matrixLength; ++r)
        for (int c = 0; c < _matrixLength; ++c)
            if (GridItem* cell = cellAt(r, c)) map.push_back(cell->toJson());
    o["map"] = std::move(map);
    if (_hasMathInfo) o["mathInfo"] = _mathInfo.toJson();
    return o;
}

int MathController::getTargetProgress() const {
    int all = 0, used = 0;
    for (const auto& t : _optionList)
        if (t) {
            ++all;
            if (t->getOptionUse()) ++used;
        }
    // A board without tiles has nothing placed yet nor left: the lowest figure.
    if (all == 0) return 1;
    const int p = static_cast<int>(static_cast<float>(used) * 100.f / static_cast<float>(all));
    return std::clamp(p, 1, 99);
}

void MathController::saveToLocal() {
    if (!_needSaveToLocal) return;
    _needSaveToLocal = false;
    if (_guide || _gameKey.empty()) return;
    // A won board's save went with its win; writing it again would offer the board once more.
    if (_won && !_isEndless) return;
    const OrderedJson save = buildSaveJson();
    if (_dailyChallenge)
        if (auto& fn = BoardHooks::get().updateDailyProgress) fn(_dailyKey, getTargetProgress());
    LocalStorage::SetString(_gameKey, save.dump());
}

std::optional<Json> MathController::readSave(const std::string& gameKey) const {
    const std::string text = LocalStorage::GetString(gameKey);
    if (text.empty()) return std::nullopt;
    std::string error;
    auto save = json::parse(text, json::limits::SavedGame, &error);
    std::string why;
    if (!save || !save->is_object()) {
        why = json::exceeds(text, json::limits::SavedGame);
        if (why.empty()) why = "it is not a JSON object";
    }
    else {
        const int side = json::asInt(json::member(*save, "matrixLength"));
        why = misfit(*save, side != 0 ? side : _matrixLength);
    }
    if (why.empty()) return save;
    Log::error(format("[MathController] the saved game under \"{0}\" does not fit its board ({1}); it is set aside "
                      "under \"{0}_rejected\"",
                      gameKey, why));
    LocalStorage::SetString(gameKey + "_rejected", text);
    LocalStorage::DeleteKey(gameKey);
    return std::nullopt;
}

bool MathController::hasUsableSave(const std::string& gameKey) const {
    return LocalStorage::HasKey(gameKey) && readSave(gameKey).has_value();
}

void MathController::recoverFromLocal(const std::string& gameKey) {
    _gameKey = gameKey;
    auto save = readSave(gameKey);
    if (!save) {
        generateNewMap();
        return;
    }
    restoreFrom(*save);
}

void MathController::restoreFrom(const Json& save) {
    _timeSecond = std::max(0, json::asInt(json::member(save, "time")));
    const int stored = LocalStorage::GetInt(_gameKey + kTimeSuffix);
    if (stored > 0) _timeSecond = stored;
    _time = static_cast<float>(_timeSecond);
    _usedHint = json::asInt(json::member(save, "usedHint"));
    _difficult = json::asInt(json::member(save, "difficult"));
    _flipRowCol = json::asInt(json::member(save, "flip")) == 1;
    const int side = json::asInt(json::member(save, "matrixLength"));
    if (side != 0) _matrixLength = side;
    _mistakeCount = json::asInt(json::member(save, "mistake"));
    _endlessRevive = json::asInt(json::member(save, "endlessRevive"));
    _endlessTry = json::asInt(json::member(save, "endlessTry"));

    clearView();
    resetBoardArray(_matrixLength);
    initGridViewSize();
    for (const auto& e : json::member(save, "option")) {
        GridItem* tile = GridItem::createGridItem(optionsContent ? optionsContent.get() : node());
        if (!tile) continue;
        tile->recoverOptionFromInfo(this, e, optionTag);
        _optionList.push_back(Ref<GridItem>(tile));
    }
    createOptionView(true);
    for (const auto& e : json::member(save, "map")) {
        GridItem* cell = GridItem::createGridItem(mathContent ? mathContent.get() : node());
        if (!cell) continue;
        cell->recoverGridFromInfo(this, e, _matrixLength, _gridSideLength, _flipRowCol);
        storeCell(cell);
    }
    for (int r = 0; r < _matrixLength; ++r)
        for (int c = 0; c < _matrixLength; ++c)
            if (GridItem* cell = cellAt(r, c); cell && cell->getFillValue() > 0) checkEquation(r, c, 0, false, false);
    // A solved board whose save outlived it: the app ended before its win was written (the
    // save goes in the same write). It is won once when the board has come in, never played;
    // its clock stays still.
    if (!_isEndless && !_guide && !_optionList.empty() && allEquationsHold()) {
        _restoredSolved = true;
        _start = false;
        Log::info(format("[MathController] the saved game under \"{0}\" is already solved; it is counted as won now",
                         _gameKey));
    }
    refreshDifficult();
    refreshMistake();
    const Json& info = json::member(save, "mathInfo");
    _hasMathInfo = info.is_object();
    if (_hasMathInfo) _mathInfo = MathInfo::recoverFromLocal(info);
}

} // namespace sl
