#pragma once
// The level tables of the first classic levels: "easy", "medium", "hard", "expert" and the A/B
// variants of easy, "easy_b" and "easy_c". Each is {"1": level, ..., "N": level}; a level is an
// array of rows from the top, a row {"1": cell, ..., "n": cell}, and the side n is the number of
// keys of the first row. Cells: "+" "-" "*" "/" "=" are operators, an integer above 0 a given
// number, below 0 a blank whose answer is its absolute value, anything else no cell.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "rules/LevelBoard.h"

namespace sl {

// The player's group of the A/B test "test_difficult", answered by the services layer.
class IDifficultGroup {
public:
    virtual ~IDifficultGroup() = default;
    // Empty while the group is not known.
    virtual std::string difficultGroup() = 0;
};

class TableLevel {
public:
    static constexpr int MaxSide = levelboard::MaxSide;

    // Loaded tables are filled in as a difficulty first asks for its table: a game needs one,
    // and deciphering and parsing all six cost the first board.
    mutable std::optional<Json> easyNode;  // "easy"
    mutable std::optional<Json> mediumNode; // "medium"
    mutable std::optional<Json> hardNode;  // "hard"
    mutable std::optional<Json> expertNode; // "expert"
    mutable std::optional<Json> easyNode2; // "easy_b"
    mutable std::optional<Json> easyNode3; // "easy_c"

    // Reads the tables of the config pack, each on first use.
    static TableLevel LoadConfig();

    // The table of a difficulty (1 easy by A/B group, 2 medium, 3 hard, 4 expert); null otherwise
    // or when the table is absent.
    const Json* getConfigByDifficult(int difficult) const;

    // The services layer installs the group's source in the app context (null takes it away);
    // without one, and for an empty answer, the group is "a".
    static void setDifficultGroup(std::shared_ptr<IDifficultGroup> source);
    static std::string difficultGroup();

    // Number of levels of a table: its keys "1".."N".
    static int levelCount(const Json* table);
    // Reads level `level` (1-based) of a table; nullopt when the table has no such level.
    static std::optional<LevelBoard> readLevel(const Json& table, int level);
    // Reads one level value (its array of rows); side 0 when it is no board or wider than MaxSide.
    static LevelBoard readBoard(const Json& rows);
    // The cell code of one cell value, and whether it is a blank.
    static LevelBoard::Cell readCell(const Json& value);

private:
    std::function<std::optional<Json>(const std::string&)> _load;
    mutable unsigned _tried = 0; // a bit per table asked for
};

} // namespace sl
