#pragma once
// The board as one value: its cells, the tray and the counters the rules keep, with the player's
// moves as plain operations. A move returns what changed (the cells to repaint, in the order the
// rules paint them; the equations it judged; the mistake it counted; the tiles that go back to
// the tray; whether the board is won) and touches no view: the board's views show the state and
// animate the change.
#include <optional>
#include <vector>

#include "rules/Equation.h"
#include "rules/GridCell.h"

namespace sl::board {

struct BoardCell {
    int row = 0;
    int col = 0;
    int value = 0;                   // a number (for a blank, its answer) or a sign code
    int fillValue = cellcode::Fixed; // 0 fixed, -1 an empty blank, > 0 the number placed there
    Look look = Look::Normal;        // the last look the rules gave it
    bool fixed() const { return fillValue == cellcode::Fixed; }
    int showValue() const { return cellcode::showValue(value, fillValue); }
};

struct TrayTile {
    int value = 0;
    int slot = -1;     // -1: none (a used tile after a sort, a hinted cell's tile after a retry)
    bool used = false; // on the board or taken by a hinted cell, so hidden
};

// How a board is won: by filling it right (classic, daily, post-card, tutorial) or, on an
// endless stage, not by placement at all: a full board waits for the submit's judgement.
enum class WinRule { FillRight, Submit };

struct BoardRules {
    WinRule win = WinRule::FillRight;
    bool daily = false;            // only the daily challenge counts mistakes
    bool anyPlacementWins = false; // the developer panel's switch
    bool endless() const { return win == WinRule::Submit; }
};

enum class Win {
    No,
    Won,  // every equation through every blank holds
    Full, // an endless board with every tile placed: it goes to the submit
};

struct Paint {
    int row = 0, col = 0;
    Look look = Look::Normal;
    bool operator==(const Paint&) const = default;
};

struct Judged {
    Equation equation;
    int result = 0; // 1 right, -1 wrong, 0 not complete
};

struct MoveOutcome {
    std::vector<Paint> paints;   // in the order the rules give the looks
    std::vector<Judged> judged;  // the equations through each checked cell
    int mistakes = 0;            // daily mistakes this move counted
    bool wrong = false;          // a check of this move found a wrong equation
    std::vector<int> tilesHome;  // tray tiles that leave the board for their slot
    int lifted = -1;             // takeBack: the tile now under the player's finger
    int swapTile = -1;           // a swap's displaced tile, on its way to the drag's origin
    bool saveWanted = false;
    Win win = Win::No;
    void merge(MoveOutcome&& later);
};

// Cells and tray tiles a flight is under way for: a hint leaves them alone.
struct Busy {
    std::vector<std::pair<int, int>> cells;
    std::vector<int> tiles;
};

// What a hint will do, decided before anything moves.
struct HintPlan {
    int row = 0, col = 0;  // the blank to solve
    int answer = 0;
    int freeTile = -1;     // a tile of the answer still in the tray, or -1
    bool clearsWrong = false; // the blank holds a wrong number that goes home first
    std::optional<std::pair<int, int>> robFrom; // no free tile: the cell whose answer tile it takes
    bool noTile = false;   // no tile carries the answer at all: nothing moves
};

class BoardState {
public:
    BoardState() = default;
    explicit BoardState(int side, BoardRules rules = {});

    // --- building ---
    void putCell(int row, int col, int value, int fillValue);
    void addTile(int value, int slot, bool used = false);
    void setSlot(int tile, int slot);
    // The tray in a new order (indices into the old tray); anything but a permutation keeps it.
    void orderTray(const std::vector<int>& order);
    void setRules(const BoardRules& rules) { _rules = rules; }

    // --- reading ---
    int matrixLength() const { return _side; }
    const BoardRules& rules() const { return _rules; }
    const BoardCell* cellAt(int row, int col) const;
    const std::vector<TrayTile>& tray() const { return _tray; }
    int mistakes() const { return _mistakes; }
    void setMistakes(int n) { _mistakes = n; }
    int usedHint() const { return _usedHint; }
    void setUsedHint(int n) { _usedHint = n; }
    bool finished() const { return _finished; }
    const std::optional<SwapInfo>& pendingSwap() const { return _swap; }
    const std::optional<std::pair<int, int>>& selected() const { return _selected; }
    // Tiles placed on the board out of all tiles, as the daily progress figure: 1..99.
    int progress() const;
    // The rules' grid over this state, for Equation::findEquation.
    const IGridMap& grid() const { return _grid; }

    // --- moves ---
    // A tap on a blank: selects it, or deselects it when it was the selected one. True when selected.
    bool select(int row, int col);
    // The blank chosen whether or not it was (the hint's target, the tutorial's); not a fixed cell.
    void setSelected(int row, int col);
    void clearSelection() { _selected.reset(); }
    // A tray tile lands in a blank (a tap's flight or a drop from the tray). A number already
    // there goes home first. With `fix` the blank becomes a fixed cell (the hint's landing).
    MoveOutcome place(int tile, int row, int col, bool fix = false);
    // `place` in two halves, for a tile that flies in: the number already there goes home as the
    // tile sets off (the blank keeps it until then), and the blank is filled when the tile lands.
    MoveOutcome beginPlace(int tile, int row, int col);
    MoveOutcome endPlace(int tile, int row, int col, bool fix = false);
    // A drag begins on a placed number: the blank empties, its tile is lifted from the board.
    MoveOutcome takeBack(int row, int col);
    // The lifted tile of a drag that began on the board at `origin` drops on a blank. A number
    // there is displaced: it is a swap, and the displaced tile travels to the origin.
    MoveOutcome dropFromBoard(int tile, int row, int col, int originRow, int originCol);
    // The displaced tile of a swap arrives in the drag's origin.
    MoveOutcome finishSwap(int tile, int originRow, int originCol);
    // A dragged tile dropped on no blank: it goes home.
    MoveOutcome dropNowhere(int tile);
    // A whole swap of two placed numbers: takeBack, dropFromBoard and finishSwap at once.
    MoveOutcome swap(int row1, int col1, int row2, int col2);
    // A number leaves a blank for the tray without a drag (the hint's clearing and robbing).
    MoveOutcome sendHome(int row, int col);
    std::optional<HintPlan> planHint(const Busy& busy = {}) const;
    // The cell a hint for the blank at (row, col) takes its answer's tile from when none is
    // free: one where that number is wrong, else the first that holds it.
    std::optional<std::pair<int, int>> robFor(int row, int col, const Busy& busy = {}) const;
    // A whole hint at once: a wrong number home, the answer's tile robbed when none is free,
    // the answer placed and fixed. Nothing when there is no blank to help (or no tile for it).
    std::optional<MoveOutcome> hint();
    // The board from its start: `order` is the tray's new order (indices into the old tray;
    // empty keeps it). Blanks empty, hinted cells stay fixed and keep their tiles out of the tray.
    MoveOutcome retry(const std::vector<int>& order = {});
    // The tray sorted: tiles still in it first, by number; they take slots 0, 1, ... and used
    // tiles none, nor do the tiles `moving` (indices before the sort: tiles in flight).
    // Returns the new order (indices into the old tray).
    std::vector<int> sort(const std::vector<int>& moving = {});
    // Every equation through every blank holds.
    bool equationsHold() const;
    // The win test after a placement.
    MoveOutcome checkWin();
    // The equations through a cell judged again and painted, a daily mistake counted if asked.
    MoveOutcome judge(int row, int col, bool countMistake);
    // The looks of a restored board: every placed number checked, no mistakes counted.
    MoveOutcome settleAll();
    // The tile that takes back a number leaving a blank (it gets a free slot after a sort).
    int recycleTile(int value);

    BoardState(const BoardState& other);
    BoardState& operator=(const BoardState& other);
    BoardState(BoardState&& other) noexcept;
    BoardState& operator=(BoardState&& other) noexcept;

private:
    // The rules run over IGridMap; these views let them read the state and paint its cells,
    // writing each look into the cell and into the move's outcome.
    class CellView : public IGridCell {
    public:
        CellView(BoardState* owner, size_t index) : _owner(owner), _index(index) {}
        int getRow() const override;
        int getCol() const override;
        int getValue() const override;
        int getFillValue() const override;
        void setFinish() override { paint(Look::Finish); }
        void setError() override { paint(Look::Error); }
        void setNormal() override { paint(Look::Normal); }

    private:
        void paint(Look look);
        BoardState* _owner;
        size_t _index;
    };
    class Grid : public IGridMap {
    public:
        explicit Grid(BoardState* owner) : _owner(owner) {}
        int matrixLength() const override { return _owner->_side; }
        IGridCell* cellAt(int row, int col) const override;

    private:
        BoardState* _owner;
    };

    void rebind();
    BoardCell* mutableCell(int row, int col);
    void setLook(BoardCell& cell, Look look, MoveOutcome& out);
    void fill(int row, int col, int value, bool check, MoveOutcome& out);
    void check(int row, int col, bool needAddMistake, MoveOutcome& out);
    // Takes a placed number out of its blank; the tile it goes back to (now free), or -1.
    int emptyBlank(int row, int col, MoveOutcome& out);

    int _side = 0;
    BoardRules _rules;
    std::vector<std::optional<BoardCell>> _cells; // [row * side + col]
    std::vector<TrayTile> _tray;
    int _mistakes = 0;
    int _usedHint = 0;
    bool _finished = false;
    std::optional<SwapInfo> _swap;
    std::optional<std::pair<int, int>> _selected;
    std::vector<CellView> _views;
    Grid _grid{this};
    MoveOutcome* _sink = nullptr; // the outcome of the move under way
};

} // namespace sl::board
