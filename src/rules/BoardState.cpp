/*
 * Keeps a puzzle's cells and its tray of number tiles, and applies moves to both. A move writes
 * numbers through fill, which has check judge the equations through the cell, and its steps are
 * merged into one MoveOutcome. The equation rules reach the cells through views that point back at
 * their board. A cell stores only a number, so recycleTile finds a tile for it when it leaves. A
 * drag is takeBack, then dropFromBoard, then finishSwap if a number was displaced.
 */
#include "rules/BoardState.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "rules/EquationCheck.h"

namespace sl::board {

// Paints are appended in the order they were made, so the last one for a cell is its final look. A
// later step with a negative tile index or no win leaves the earlier answer standing.
void MoveOutcome::merge(MoveOutcome&& later) {
    paints.insert(paints.end(), later.paints.begin(), later.paints.end());
    judged.insert(judged.end(), std::make_move_iterator(later.judged.begin()), std::make_move_iterator(later.judged.end()));
    mistakes += later.mistakes;
    wrong = wrong || later.wrong;
    tilesHome.insert(tilesHome.end(), later.tilesHome.begin(), later.tilesHome.end());
    if (later.lifted >= 0) lifted = later.lifted;
    if (later.swapTile >= 0) swapTile = later.swapTile;
    saveWanted = saveWanted || later.saveWanted;
    if (later.win != Win::No) win = later.win;
}

// --- the views the rules run over ---

int BoardState::CellView::getRow() const { return _owner->_cells[_index]->row; }
int BoardState::CellView::getCol() const { return _owner->_cells[_index]->col; }
int BoardState::CellView::getValue() const { return _owner->_cells[_index]->value; }
int BoardState::CellView::getFillValue() const { return _owner->_cells[_index]->fillValue; }

void BoardState::CellView::paint(Look look) {
    BoardCell& cell = *_owner->_cells[_index];
    cell.look = look;
    if (_owner->_sink) _owner->_sink->paints.push_back({cell.row, cell.col, look});
}

// Null outside the board and where there is no cell, because the view's accessors read the cell
// without asking whether it exists.
IGridCell* BoardState::Grid::cellAt(int row, int col) const {
    const int side = _owner->_side;
    if (row < 0 || col < 0 || row >= side || col >= side) return nullptr;
    const size_t i = static_cast<size_t>(row) * side + col;
    return _owner->_cells[i] ? &_owner->_views[i] : nullptr;
}

// --- building and copying ---

BoardState::BoardState(int side, BoardRules rules)
    : _side(std::max(0, side)), _rules(rules), _cells(static_cast<size_t>(_side) * _side) {
    rebind();
}

BoardState::BoardState(const BoardState& o)
    : _side(o._side), _rules(o._rules), _cells(o._cells), _tray(o._tray), _mistakes(o._mistakes),
      _usedHint(o._usedHint), _finished(o._finished), _swap(o._swap), _selected(o._selected) {
    rebind();
}

BoardState& BoardState::operator=(const BoardState& o) {
    if (this == &o) return *this;
    BoardState copy(o);
    return *this = std::move(copy);
}

BoardState::BoardState(BoardState&& o) noexcept
    : _side(o._side), _rules(o._rules), _cells(std::move(o._cells)), _tray(std::move(o._tray)),
      _mistakes(o._mistakes), _usedHint(o._usedHint), _finished(o._finished), _swap(o._swap),
      _selected(o._selected) {
    rebind();
}

BoardState& BoardState::operator=(BoardState&& o) noexcept {
    _side = o._side;
    _rules = o._rules;
    _cells = std::move(o._cells);
    _tray = std::move(o._tray);
    _mistakes = o._mistakes;
    _usedHint = o._usedHint;
    _finished = o._finished;
    _swap = o._swap;
    _selected = o._selected;
    rebind();
    return *this;
}

// Views and grid hold a pointer to their board, so they are made anew after a copy or move;
// otherwise they would read and paint the other board. The sink belongs to a running check and is
// not carried over.
void BoardState::rebind() {
    _views.clear();
    _views.reserve(_cells.size());
    for (size_t i = 0; i < _cells.size(); ++i) _views.emplace_back(this, i);
    _grid = Grid(this);
    _sink = nullptr;
}

void BoardState::putCell(int row, int col, int value, int fillValue) {
    if (row < 0 || col < 0 || row >= _side || col >= _side) return;
    // A restored number shows as placed until the rules look at it again (settleAll).
    _cells[static_cast<size_t>(row) * _side + col] =
        BoardCell{row, col, value, fillValue, fillValue > 0 ? Look::Finish : Look::Normal};
}

void BoardState::addTile(int value, int slot, bool used) { _tray.push_back({value, slot, used}); }

void BoardState::setSlot(int tile, int slot) {
    if (tile >= 0 && tile < static_cast<int>(_tray.size())) _tray[static_cast<size_t>(tile)].slot = slot;
}

// order[i] is the present index of the tile that goes to place i: {2, 0, 1} brings the third tile
// to the front. A list that is not a permutation is ignored, since it would lose or double tiles.
void BoardState::orderTray(const std::vector<int>& order) {
    std::vector<int> all(_tray.size());
    std::iota(all.begin(), all.end(), 0);
    if (order.size() != _tray.size() || !std::is_permutation(order.begin(), order.end(), all.begin())) return;
    std::vector<TrayTile> tray;
    tray.reserve(_tray.size());
    for (int i : order) tray.push_back(_tray[static_cast<size_t>(i)]);
    _tray = std::move(tray);
}

const BoardCell* BoardState::cellAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= _side || col >= _side) return nullptr;
    const auto& c = _cells[static_cast<size_t>(row) * _side + col];
    return c ? &*c : nullptr;
}

BoardCell* BoardState::mutableCell(int row, int col) { return const_cast<BoardCell*>(cellAt(row, col)); }

// Percent of tiles used, cut to a whole number and held within 1 to 99: 1 of 3 gives 33, all of
// them 99.
int BoardState::progress() const {
    const int all = static_cast<int>(_tray.size());
    if (all == 0) return 1;
    const int used = static_cast<int>(std::count_if(_tray.begin(), _tray.end(), [](const TrayTile& t) { return t.used; }));
    const int p = static_cast<int>(static_cast<float>(used) * 100.f / static_cast<float>(all));
    return std::clamp(p, 1, 99);
}

// --- the rules' steps ---

void BoardState::setLook(BoardCell& cell, Look look, MoveOutcome& out) {
    cell.look = look;
    out.paints.push_back({cell.row, cell.col, look});
}

void BoardState::check(int row, int col, bool needAddMistake, MoveOutcome& out) {
    // An endless board shows no looks and counts nothing while it is played.
    if (_rules.endless()) return;
    // The sink makes the looks painted by checkEquation land in this outcome. It is cleared right
    // after, because `out` belongs to the caller and may be gone before the next paint.
    _sink = &out;
    for (auto& eq : Equation::findEquation(row, col, _grid)) {
        const int result = eq.isSatisfied();
        out.judged.push_back({std::move(eq), result});
    }
    const CheckOutcome r = checkEquation(_grid, row, col, needAddMistake, false, {false, _rules.daily}, _swap);
    _sink = nullptr;
    if (r.wrong) out.wrong = true;
    if (r.countMistake) {
        ++_mistakes;
        ++out.mistakes;
    }
}

// A number placed with a check shows wrong when an equation through it is, else placed.
void BoardState::fill(int row, int col, int value, bool needCheck, MoveOutcome& out) {
    BoardCell* cell = mutableCell(row, col);
    if (!cell) return;
    cell->fillValue = value;
    // Emptying a cell judges nothing here, so emptyBlank runs its own check afterwards.
    if (value <= 0) {
        setLook(*cell, Look::Normal, out);
        return;
    }
    bool wrong = false;
    if (needCheck && !_rules.endless()) {
        // Cleared so that this check's verdict can be told from an earlier one, then joined back
        // so that the earlier one is not lost.
        const bool before = out.wrong;
        out.wrong = false;
        check(row, col, true, out);
        wrong = out.wrong;
        out.wrong = before || wrong;
    }
    // Painted last, to override whatever the check painted on this same cell.
    setLook(*mutableCell(row, col), wrong ? Look::Error : Look::Finish, out);
}

// Finds a tile for a number leaving the board: the first used one with that value, else the first
// with it at all, else -1. Equal numbers are interchangeable, so it need not be the tile that was
// placed. Clearing the used flag is left to the caller.
int BoardState::recycleTile(int value) {
    int found = -1;
    for (size_t i = 0; i < _tray.size() && found < 0; ++i)
        if (_tray[i].value == value && _tray[i].used) found = static_cast<int>(i);
    for (size_t i = 0; i < _tray.size() && found < 0; ++i)
        if (_tray[i].value == value) found = static_cast<int>(i);
    if (found < 0) return -1;
    TrayTile& tile = _tray[static_cast<size_t>(found)];
    if (tile.slot == -1) {
        // Every slot a tile holds is taken, used or not; the highest free one is given.
        const int n = static_cast<int>(_tray.size());
        // With four tiles, the others holding slots 0 and 1, this one gets slot 3. The others take
        // at most n - 1 of the n slots, so one is left.
        std::vector<bool> free(static_cast<size_t>(n), true);
        for (int i = 0; i < n; ++i)
            if (i != found && _tray[i].slot >= 0 && _tray[i].slot < n) free[static_cast<size_t>(_tray[i].slot)] = false;
        for (int i = n - 1; i >= 0; --i)
            if (free[static_cast<size_t>(i)]) {
                tile.slot = i;
                break;
            }
    }
    return found;
}

// --- moves ---

bool BoardState::select(int row, int col) {
    const BoardCell* cell = cellAt(row, col);
    if (!cell || cell->fixed()) return false;
    // Selecting the selected cell again clears the selection; true means that the cell is selected
    // now.
    if (_selected && *_selected == std::pair{row, col}) {
        _selected.reset();
        return false;
    }
    _selected = std::pair{row, col};
    return true;
}

void BoardState::setSelected(int row, int col) {
    const BoardCell* cell = cellAt(row, col);
    if (cell && !cell->fixed()) _selected = std::pair{row, col};
}

MoveOutcome BoardState::place(int tile, int row, int col, bool fix) {
    MoveOutcome out = beginPlace(tile, row, col);
    out.merge(endPlace(tile, row, col, fix));
    return out;
}

// Frees the tile of the number already in the cell and reports it as going home, unless it is the
// very tile being placed. The cell keeps its old number until endPlace overwrites it.
MoveOutcome BoardState::beginPlace(int tile, int row, int col) {
    MoveOutcome out;
    const BoardCell* cell = cellAt(row, col);
    if (!cell || cell->fixed() || tile < 0 || tile >= static_cast<int>(_tray.size())) return out;
    if (cell->fillValue > 0) {
        const int back = recycleTile(cell->fillValue);
        if (back >= 0 && back != tile) {
            _tray[static_cast<size_t>(back)].used = false;
            out.tilesHome.push_back(back);
        }
    }
    return out;
}

MoveOutcome BoardState::endPlace(int tile, int row, int col, bool fix) {
    MoveOutcome out;
    const BoardCell* cell = cellAt(row, col);
    if (!cell || cell->fixed() || tile < 0 || tile >= static_cast<int>(_tray.size())) return out;
    fill(row, col, _tray[static_cast<size_t>(tile)].value, true, out);
    // Marked used before checkWin, which looks for unused tiles.
    _tray[static_cast<size_t>(tile)].used = true;
    if (fix) {
        // The hint's cell: fixed, and checked once more with mistakes counted.
        BoardCell* c = mutableCell(row, col);
        c->fillValue = cellcode::Fixed;
        setLook(*c, Look::Normal, out);
        check(row, col, true, out);
    }
    if (_selected && *_selected == std::pair{row, col}) _selected.reset();
    out.merge(checkWin());
    return out;
}

// Returns the freed tile, or -1 when the cell held no placed number or no tile carries it. The
// number is read first because fill overwrites it, and the equations left behind are checked
// without counting a mistake.
int BoardState::emptyBlank(int row, int col, MoveOutcome& out) {
    const BoardCell* cell = cellAt(row, col);
    if (!cell || cell->fillValue <= 0) return -1;
    const int number = cell->fillValue;
    fill(row, col, cellcode::EmptyBlank, true, out);
    check(row, col, false, out);
    const int tile = recycleTile(number);
    if (tile >= 0) _tray[static_cast<size_t>(tile)].used = false;
    return tile;
}

// Starts a drag: the lifted tile counts as unused while it is carried, and the drop that follows
// marks it used or sends it home. The selection is cleared whichever cell it was on.
MoveOutcome BoardState::takeBack(int row, int col) {
    MoveOutcome out;
    const BoardCell* cell = cellAt(row, col);
    if (!cell || cell->fillValue <= 0) return out;
    out.lifted = emptyBlank(row, col, out);
    _selected.reset();
    return out;
}

// A missing or fixed target sends the tile home. A number already there is displaced: its tile is
// freed and reported as swapTile, and finishSwap must follow to put it on the origin cell.
MoveOutcome BoardState::dropFromBoard(int tile, int row, int col, int originRow, int originCol) {
    const BoardCell* target = cellAt(row, col);
    if (!target || target->fixed()) return dropNowhere(tile);
    if (tile < 0 || tile >= static_cast<int>(_tray.size())) return {};
    MoveOutcome out;
    if (const int n = target->fillValue; n > 0) {
        int displaced = recycleTile(n);
        if (displaced == tile) displaced = -1; // dropped back where it came from
        if (displaced >= 0) {
            // Recorded before fill, whose check hands the pair of cells to checkEquation.
            _swap = SwapInfo{originRow, originCol, row, col};
            _tray[static_cast<size_t>(displaced)].used = false;
            out.swapTile = displaced;
        }
    }
    fill(row, col, _tray[static_cast<size_t>(tile)].value, true, out);
    _tray[static_cast<size_t>(tile)].used = true;
    out.merge(checkWin());
    return out;
}

MoveOutcome BoardState::finishSwap(int tile, int originRow, int originCol) {
    MoveOutcome out;
    if (tile < 0 || tile >= static_cast<int>(_tray.size()) || !cellAt(originRow, originCol)) return out;
    fill(originRow, originCol, _tray[static_cast<size_t>(tile)].value, true, out);
    _tray[static_cast<size_t>(tile)].used = true;
    out.merge(checkWin());
    return out;
}

MoveOutcome BoardState::dropNowhere(int tile) {
    MoveOutcome out;
    if (tile >= 0 && tile < static_cast<int>(_tray.size())) {
        _tray[static_cast<size_t>(tile)].used = false;
        out.tilesHome.push_back(tile);
    }
    // Wanted even when the index names no tile, as the lift before it may have changed the board.
    out.saveWanted = true;
    return out;
}

// A whole drag in one call. With 3 in the first cell and 5 in the second, the 3 is lifted and
// dropped on the second, and the displaced 5 goes to the first. An empty second cell makes it a
// plain move.
MoveOutcome BoardState::swap(int row1, int col1, int row2, int col2) {
    MoveOutcome out = takeBack(row1, col1);
    if (out.lifted < 0) return out;
    MoveOutcome drop = dropFromBoard(out.lifted, row2, col2, row1, col1);
    const int displaced = drop.swapTile;
    out.merge(std::move(drop));
    if (displaced >= 0) out.merge(finishSwap(displaced, row1, col1));
    return out;
}

// Makes no win check, asks for no save and leaves the selection as it was.
MoveOutcome BoardState::sendHome(int row, int col) {
    MoveOutcome out;
    if (const int tile = emptyBlank(row, col, out); tile >= 0) out.tilesHome.push_back(tile);
    return out;
}

namespace {
bool busyCell(const Busy& busy, const BoardCell& c) {
    return std::find(busy.cells.begin(), busy.cells.end(), std::pair{c.row, c.col}) != busy.cells.end();
}
} // namespace

// Chooses a hint's cell and tile without changing anything. The first wrong number in reading
// order goes before the first empty blank; wrong means different from the puzzle's own value,
// whatever the equations say. Busy cells are passed over.
std::optional<HintPlan> BoardState::planHint(const Busy& busy) const {
    const BoardCell* target = nullptr;
    const BoardCell* firstEmpty = nullptr;
    for (const auto& c : _cells) {
        if (!c || busyCell(busy, *c)) continue;
        if (c->fillValue > 0 && c->fillValue != c->value) {
            target = &*c;
            break;
        }
        if (c->fillValue == cellcode::EmptyBlank && !firstEmpty) firstEmpty = &*c;
    }
    if (!target) target = firstEmpty;
    if (!target) return std::nullopt;
    HintPlan plan;
    plan.row = target->row;
    plan.col = target->col;
    plan.answer = target->value;
    plan.clearsWrong = target->fillValue > 0;
    bool any = false;
    for (size_t i = 0; i < _tray.size(); ++i) {
        if (_tray[i].value != plan.answer) continue;
        any = true;
        const bool moving = std::find(busy.tiles.begin(), busy.tiles.end(), static_cast<int>(i)) != busy.tiles.end();
        if (!_tray[i].used && !moving) {
            plan.freeTile = static_cast<int>(i);
            break;
        }
    }
    // Otherwise the answer's tiles are all used or moving, or there are none; only in the first
    // case can a number be taken off the board.
    if (plan.freeTile >= 0) return plan;
    if (!any) {
        plan.noTile = true;
        return plan;
    }
    plan.robFrom = robFor(plan.row, plan.col, busy);
    return plan;
}

// Finds a cell to take the answer's number from. One where that number is wrong is taken at once;
// one where it is right serves only when there is no wrong one, since it must then be filled
// again.
std::optional<std::pair<int, int>> BoardState::robFor(int row, int col, const Busy& busy) const {
    const BoardCell* target = cellAt(row, col);
    if (!target) return std::nullopt;
    const int answer = target->value;
    const BoardCell* holder = nullptr;
    for (const auto& c : _cells) {
        if (!c || &*c == target || c->fillValue != answer || busyCell(busy, *c)) continue;
        if (c->value != answer) return std::pair{c->row, c->col};
        if (!holder) holder = &*c;
    }
    if (holder) return std::pair{holder->row, holder->col};
    return std::nullopt;
}

// Carries out planHint's choice. No value means that the board is untouched; after cells have been
// emptied an outcome is returned even when no tile turns up, so that those changes still reach the
// caller.
std::optional<MoveOutcome> BoardState::hint() {
    const auto plan = planHint();
    if (!plan || plan->noTile) return std::nullopt;
    MoveOutcome out;
    if (plan->clearsWrong) out.merge(sendHome(plan->row, plan->col));
    int tile = plan->freeTile;
    if (tile < 0 && plan->robFrom) {
        MoveOutcome robbed = sendHome(plan->robFrom->first, plan->robFrom->second);
        if (!robbed.tilesHome.empty()) tile = robbed.tilesHome.front();
        out.merge(std::move(robbed));
    }
    // Covers a plan that yielded no tile or one still in use: any unused tile with the answer will
    // do.
    if (tile < 0 || _tray[static_cast<size_t>(tile)].used) {
        tile = -1;
        for (size_t i = 0; i < _tray.size() && tile < 0; ++i)
            if (_tray[i].value == plan->answer && !_tray[i].used) tile = static_cast<int>(i);
    }
    if (tile < 0) return out;
    out.merge(place(tile, plan->row, plan->col, true));
    return out;
}

MoveOutcome BoardState::retry(const std::vector<int>& order) {
    MoveOutcome out;
    std::vector<int> perm(_tray.size());
    std::iota(perm.begin(), perm.end(), 0);
    if (order.size() == _tray.size() && std::is_permutation(order.begin(), order.end(), perm.begin())) perm = order;
    std::vector<TrayTile> tray;
    tray.reserve(_tray.size());
    for (int i : perm) tray.push_back(_tray[static_cast<size_t>(i)]);
    // Cells fixed by a hint stay fixed, so the tiles they took stay used: per number, the used
    // tiles less the numbers placed on the board.
    std::map<int, int> hinted;
    // Counted while the placed numbers are still on the board. With three used tiles of 4 and two
    // 4s placed, hinted[4] ends at 1: one tile stays used without a slot, and two return to the
    // tray.
    for (const auto& t : tray)
        if (t.used) ++hinted[t.value];
    for (const auto& c : _cells)
        if (c && c->fillValue > 0) --hinted[c->fillValue];
    int slot = 0;
    for (auto& t : tray) {
        if (t.used && hinted[t.value] > 0) {
            --hinted[t.value];
            t.slot = -1;
            continue;
        }
        t.used = false;
        t.slot = slot++;
    }
    _tray = std::move(tray);
    for (auto& c : _cells) {
        if (!c) continue;
        if (c->fillValue != cellcode::Fixed) c->fillValue = cellcode::EmptyBlank;
        setLook(*c, Look::Normal, out);
    }
    _mistakes = 0;
    _usedHint = 0;
    _finished = false;
    _swap.reset();
    _selected.reset();
    out.saveWanted = true;
    return out;
}

// Puts unused tiles first, by value, then used ones, and numbers the slots afresh. Unused 7 and 3
// with a used 5 become 3, 7, 5 with slots 0, 1, -1, and {1, 0, 2} is returned: the old index at
// each new place. `moving` holds old indexes; those tiles are sorted too but get no slot.
std::vector<int> BoardState::sort(const std::vector<int>& moving) {
    std::vector<int> order(_tray.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TrayTile &x = _tray[static_cast<size_t>(a)], &y = _tray[static_cast<size_t>(b)];
        if (x.used != y.used) return !x.used;
        return x.value < y.value;
    });
    std::vector<TrayTile> tray;
    tray.reserve(_tray.size());
    int slot = 0;
    for (int i : order) {
        TrayTile t = _tray[static_cast<size_t>(i)];
        const bool away = t.used || std::find(moving.begin(), moving.end(), i) != moving.end();
        t.slot = away ? -1 : slot++;
        tray.push_back(t);
    }
    _tray = std::move(tray);
    return order;
}

// Looks only through blanks that no hint has fixed, empty ones included. When none are left the
// answer is true, so a board fixed throughout counts as solved.
bool BoardState::equationsHold() const {
    for (const auto& c : _cells) {
        if (!c || c->fillValue == cellcode::Fixed) continue;
        for (const auto& eq : Equation::findEquation(c->row, c->col, _grid))
            if (eq.isSatisfied() <= 0) return false;
    }
    return true;
}

MoveOutcome BoardState::checkWin() {
    MoveOutcome out;
    // A win is reported once; later calls answer nothing until retry clears the flag.
    if (_finished) return out;
    if (!_rules.anyPlacementWins) {
        const bool unused = std::any_of(_tray.begin(), _tray.end(), [](const TrayTile& t) { return !t.used; });
        // An unused tile ends the test only on an endless board; elsewhere it asks for a save and
        // leaves the verdict to the equations.
        if (unused) {
            out.saveWanted = true;
            if (_rules.endless()) return out;
        }
        if (!_rules.endless() && !equationsHold()) {
            out.saveWanted = true;
            return out;
        }
    }
    // A full endless board is judged only at its submit, and played on after a wrong one.
    if (_rules.endless()) {
        out.saveWanted = true; // the full board is the one a relaunch submits
        out.win = Win::Full;
        return out;
    }
    _finished = true;
    out.win = Win::Won;
    return out;
}

MoveOutcome BoardState::judge(int row, int col, bool countMistake) {
    MoveOutcome out;
    if (cellAt(row, col)) check(row, col, countMistake, out);
    return out;
}

// Replaces the provisional looks that putCell gives to placed numbers, without counting mistakes.
// On an endless board check returns at once, so those looks stay.
MoveOutcome BoardState::settleAll() {
    MoveOutcome out;
    for (const auto& c : _cells)
        if (c && c->fillValue > 0) check(c->row, c->col, false, out);
    return out;
}

} // namespace sl::board
