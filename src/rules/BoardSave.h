#pragma once
// The saved game as text: a BoardState and the game's counters written as the one JSON object
// the board has always stored under its mode's key, and read back with the checks a stored text
// must pass before any of it is used (a save that does not fit its board is set aside).
//
// Members in this order: "difficult", "time", "flip" (always 0), "matrixLength", "mistake",
// "endlessRevive", "endlessTry", "usedHint", "option" ([slot, number, used] per tray tile, in tray
// order), "map" ([row, column, value, fill value] per cell, row by row), "mathInfo" when known.
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "rules/BoardState.h"
#include "rules/MathInfo.h"

namespace sl::board {

struct SavedGame {
    BoardState board; // cells, tray, mistakes and hints used
    int difficult = 0;
    int time = 0; // whole seconds played, as saved under "time"
    bool flip = false;
    int endlessRevive = 0;
    int endlessTry = 0;
    std::optional<MathInfo> mathInfo;
};

OrderedJson saveJson(const SavedGame& game);
std::string saveText(const SavedGame& game);

struct SaveRead {
    std::optional<SavedGame> game;
    std::string why; // why the text was set aside; empty when it was read
};

// `currentSide` stands for a "matrixLength" of 0. The board's looks are those of a restored board
// (every placed number checked without mistakes) under `rules`.
SaveRead readSaveText(const std::string& text, int currentSide, const BoardRules& rules = {});

// Why a parsed save does not fit a board of that side, or "" when it does.
std::string saveMisfit(const Json& save, int side);

// The play time a restored game goes on from: the seconds stored every second under the key +
// "_time" when there are any, else the save's own "time".
int restoredSeconds(int savedTime, int storedTime);

} // namespace sl::board
