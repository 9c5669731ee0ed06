// The player's hand on the board: selecting a blank, flying a tile into it, dragging tiles and
// placed numbers, swapping, returning numbers, sorting, pausing, retrying and the win test.
//
// While a tile flies into a cell (a tap's flight, or the displaced number of a swap on its way
// to the drag's origin) the tile may not be picked up and the cell may take no drop: the
// flight's end writes the cell and hides the tile.
#include <algorithm>
#include <cmath>

#include "progress/seams/Seams.h"
#include "board/MathController.h"
#include "rules/CellCode.h"
#include "foundation/core/Util.h"
#include "platform/anim/Tweens.h"
#include "platform/scene/Canvas.h"

namespace sl {

// Cells are matched by address, and a flight whose target reference has emptied matches nothing.
// flyToSelectGrid and planDrop both ask this, so a second number cannot be put into a cell that a
// flight is about to write.
bool MathController::isFlightTarget(const GridItem* cell) const {
    for (const auto& f : _flights)
        if (f.target && f.target.get() == cell) return true;
    return false;
}

bool MathController::isFlyingTile(const GridItem* tile) const {
    for (const auto& f : _flights)
        if (f.tile && f.tile.get() == tile) return true;
    return false;
}

// Besides the flight of this tile to this target, it sweeps out records that have lost either end.
// Landing callbacks may therefore pass null pointers, and other live flights stay in the list.
void MathController::dropFlight(const GridItem* tile, const GridItem* target) {
    std::erase_if(_flights, [&](const Flight& f) {
        return !f.tile || !f.target || (f.tile.get() == tile && f.target.get() == target);
    });
}

// The state decides whether the cell can be selected, and the frame only follows its answer: a
// refusal hides the frame instead of leaving it on the former cell.
void MathController::setSelectSelectGrid(GridItem* gridItem) {
    if (!gridItem) return;
    if (!_state.select(gridItem->getRow(), gridItem->getCol())) {
        if (selectImage) selectImage->node()->setActive(false);
        return;
    }
    if (selectImage) {
        selectImage->node()->setPosition(gridItem->node()->position());
        selectImage->node()->setActive(true);
        selectImage->node()->setAsLastSibling();
    }
}

// Moves that apply or judge something go through here, because boardRules() depends on the mode
// and debugType, which may have changed since the last move. Plain reads use _state directly.
board::BoardState& MathController::liveState() {
    _state.setRules(boardRules());
    return _state;
}

// A tile's index here is also its index in the state's tray, so _optionList and the tray must be
// reordered together. Null or a tile outside the list gives -1.
int MathController::tileIndex(const GridItem* tile) const {
    for (size_t i = 0; i < _optionList.size(); ++i)
        if (tile && _optionList[i].get() == tile) return static_cast<int>(i);
    return -1;
}

GridItem* MathController::tileView(int tile) const {
    return tile >= 0 && tile < static_cast<int>(_optionList.size()) ? _optionList[static_cast<size_t>(tile)].get()
                                                                   : nullptr;
}

// A tile without a tray entry counts as used, so a caller cannot take it for one that is free to
// play.
bool MathController::tileUsed(const GridItem* tile) const {
    const int i = tileIndex(tile);
    return i < 0 || i >= static_cast<int>(_state.tray().size()) || _state.tray()[static_cast<size_t>(i)].used;
}

// tileView turns away negative indexes, so the cast below only sees valid ones. The result is null
// when either the view or the tray entry is lacking.
GridItem* MathController::showSlot(int tile) {
    GridItem* view = tileView(tile);
    if (!view || tile >= static_cast<int>(_state.tray().size())) return nullptr;
    view->setOptionInfo(_state.tray()[static_cast<size_t>(tile)].slot, _tray.padding, _tray.side, _tray.rows,
                        _tray.cols, false);
    return view;
}

void MathController::sendTileHome(int tile, Vec3 from) {
    GridItem* view = showSlot(tile);
    if (!view) return;
    // The position is set after showSlot has given the slot, so the flight home starts at the cell
    // the tile leaves.
    view->node()->setPosition(from);
    view->cancelOptionSelect(false);
    view->flyToOptionView(_tray.padding, _tray.side, _tray.rows, _tray.cols);
}

// Views are brought in line with the state for the cells in outcome.paints only. A cell whose
// number is unchanged is skipped unless it is the placed one, which flyToSelectGrid has blanked
// before the flight and which must be written again.
void MathController::showMove(const board::MoveOutcome& outcome, GridItem* placed) {
    // A cell's look depends on its number, so every changed cell shows its number first.
    for (const auto& p : outcome.paints) {
        GridItem* cell = cellAt(p.row, p.col);
        const board::BoardCell* now = _state.cellAt(p.row, p.col);
        if (!cell || !now || (cell != placed && cell->getFillValue() == now->fillValue)) continue;
        // A view that already carries the Fixed code is not rewritten, even when it is the placed
        // cell.
        if (cell->getFillValue() == cellcode::Fixed) continue;
        if (now->fixed()) {
            cell->setFillValue(now->value);
            cell->setFixed();
        } else {
            cell->setFillValue(now->fillValue);
        }
    }
    paint(outcome);
    for (int i = 0; i < outcome.mistakes; ++i) refreshMistake();
}

// The last step of a move, called once the views show it, since the mode's handlers may act on the
// board at once.
void MathController::settleMove(const board::MoveOutcome& outcome) {
    // This only queues the write for the end of the frame, so saveToLocal runs after the win
    // handling below and can see whether the board is won.
    if (outcome.saveWanted) setNeedSaveToLocal();
    if (outcome.win == board::Win::No) return;
    // The copy keeps the mode alive through its own handler, even if that handler gives the
    // controller another mode.
    std::shared_ptr<GameMode> mode = _mode;
    if (outcome.win == board::Win::Full) {
        // Played on after a wrong submit, but on a stopped clock.
        _clockStopped = true;
        mode->boardFull(*this);
        return;
    }
    _start = false;
    mode->onWin(*this);
}

std::vector<int> MathController::shuffledTray() const {
    std::vector<int> order(_optionList.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    Util::ShuffleList(order);
    return order;
}

// order[i] is the old index of the tile that moves to place i: {2, 0, 1} turns tiles a, b, c into
// c, a, b. Each index must occur once and lie within the list, as only the length is checked.
void MathController::orderTiles(const std::vector<int>& order) {
    if (order.size() != _optionList.size()) return;
    std::vector<Ref<GridItem>> list;
    list.reserve(order.size());
    for (int i : order) list.push_back(_optionList[static_cast<size_t>(i)]);
    _optionList = std::move(list);
}

// A tap's move has two halves: beginPlace before the flight and endPlace at the landing. Between
// them the entry in _flights guards both tile and cell, and flyGo must already hold the tile.
void MathController::flyToSelectGrid(bool changeToFixed) {
    GridItem* tile = flyGo.get();
    GridItem* target = getSelectGrid();
    if (!tile || !target || isFlightTarget(target)) return;
    _flyAnimFlag = true;
    const board::MoveOutcome start = liveState().beginPlace(tileIndex(tile), target->getRow(), target->getCol());
    // Tiles that the state frees from the target fly home from that cell, before the new tile sets
    // off.
    for (int back : start.tilesHome) sendTileHome(back, target->node()->position());
    target->setUnknow();
    if (selectImage) selectImage->node()->setActive(false);
    tile->node()->setAsLastSibling();
    playSound("number_fly");
    // A tween still running on the tile, such as its flight home, would pull its position away
    // from the new flight.
    Tweens::kill(tile->node());
    _flights.push_back({Ref<GridItem>(tile), Ref<GridItem>(target)});

    Ref<GridItem> tileRef(tile), targetRef(target);
    // The tile ends at the size of a cell: a cell side of 60 and a tray side of 80 give 0.75. A
    // tray side of zero gives 1 and avoids the division.
    const float endScale = _tray.side > 0 ? static_cast<float>(_gridSideLength) / static_cast<float>(_tray.side) : 1.f;
    auto seq = Tweens::sequence(Owner(this));
    seq.append(Tweens::move(tile->node(), target->node()->position(), kFlyTime).setEase(Ease::Linear));
    seq.appendCallback([this, tileRef, targetRef, changeToFixed, endScale] {
        dropFlight(tileRef.get(), targetRef.get());
        // If either end vanished during the flight, this stays a default outcome and no cell is
        // written, but flyGo and _flyAnimFlag below are still cleared so that another tile can
        // fly.
        board::MoveOutcome landed;
        if (tileRef && targetRef) {
            // The index is looked up at the landing, not before the flight, because a sort in
            // between may have moved the tile in the list.
            landed = liveState().endPlace(tileIndex(tileRef.get()), targetRef->getRow(), targetRef->getCol(),
                                          changeToFixed);
            showMove(landed, targetRef.get());
            auto shrink = Tweens::sequence(Owner(tileRef->node()));
            shrink.append(Tweens::scale(tileRef->node(), endScale, 0.15f));
            shrink.appendCallback([tileRef] {
                if (!tileRef) return;
                // The scale goes back to 1 before the tile is hidden, or it would come back to the
                // tray at cell size.
                tileRef->node()->setLocalScale({1, 1, 1});
                tileRef->node()->setActive(false);
            });
        }
        flyGo.reset();
        // A blank the player chose while the tile was in the air stays chosen, with its frame
        // (the landing let go of the blank it filled).
        _flyAnimFlag = false;
        settleMove(landed);
    });
}

GridItem* MathController::getRecycleGrid(int value) { return showSlot(liveState().recycleTile(value)); }

// A mouse drag first takes the cell under the pointer. Otherwise, or when the pointer is over no
// usable cell, the nearest of the cells that the tile overlaps wins; null means the drop hit
// nothing.
GridItem* MathController::planDrop(const GridItem& tile) const {
    const Node& probe = tile.contentNode ? *tile.contentNode : *tile.node();
    const Rect tileRect = rectTransToScreenPos(probe);
    const Vec3 tilePos = probe.position();
    GridItem* target = nullptr;
    float best = 9999;
    // A cell that holds a placed number still takes a drop, which is how a swap comes about; fixed
    // cells and the targets of flights do not.
    auto takesDrop = [this](GridItem* cell) {
        const board::BoardCell* b = cell ? _state.cellAt(cell->getRow(), cell->getCol()) : nullptr;
        return b && !b->fixed() && !isFlightTarget(cell);
    };
    if (_dragByMouse)
        for (int r = 0; r < _matrixLength && !target; ++r)
            for (int c = 0; c < _matrixLength && !target; ++c) {
                GridItem* cell = cellAt(r, c);
                if (!takesDrop(cell)) continue;
                const Node& cn = cell->contentNode ? *cell->contentNode : *cell->node();
                if (rectTransToScreenPos(cn).contains(_dragPointer)) target = cell;
            }
    // This is noted before the second search because that search sets target itself. Testing
    // target there would end it after the first row with an overlap, before a nearer cell further
    // down is compared.
    const bool underPointer = target != nullptr;
    for (int r = 0; r < _matrixLength && !underPointer; ++r)
        for (int c = 0; c < _matrixLength; ++c) {
            GridItem* cell = cellAt(r, c);
            if (!takesDrop(cell)) continue;
            const Node& cn = cell->contentNode ? *cell->contentNode : *cell->node();
            if (!rectTransToScreenPos(cn).overlaps(tileRect)) continue;
            const Vec3 p = cn.position();
            const float d = std::hypot(p.x - tilePos.x, p.y - tilePos.y);
            // With overlapping cells at distances 30 and 12 the second wins. On a tie the earlier
            // cell in row order stays, as the comparison is strict.
            if (d < best) {
                best = d;
                target = cell;
            }
        }
    return target;
}

void MathController::releaseDragItem() {
    if (!dragFlag) return;
    if (GridItem* tile = dragGo.get()) {
        if (GridItem* target = planDrop(*tile)) {
            landDrop(tile, target);
        } else {
            // A drop on no cell is still a move for the state, and its outcome may ask for a save.
            const board::MoveOutcome home = liveState().dropNowhere(tileIndex(tile));
            tile->cancelOptionSelect(true);
            tile->flyToOptionView(_tray.padding, _tray.side, _tray.rows, _tray.cols);
            settleMove(home);
        }
    }
    // The drag's origin is cleared only now because landDrop and flySwapped read swapTile.
    swapTile.reset();
    dragGo.reset();
    dragFlag = false;
}

void MathController::landDrop(GridItem* tile, GridItem* target) {
    const int r = target->getRow(), c = target->getCol();
    const int index = tileIndex(tile);
    // A set swapTile means the drag began on a board cell, so the state also needs that origin;
    // otherwise the tile came from the tray.
    const board::MoveOutcome out = swapTile ? liveState().dropFromBoard(index, r, c, swapTile->row, swapTile->col)
                                            : liveState().place(index, r, c);
    // The dragged tile is passed over even if the state lists it, since it is hidden below once
    // the cell shows its number.
    for (int back : out.tilesHome)
        if (back != index) sendTileHome(back, target->node()->position());
    if (out.swapTile >= 0) flySwapped(out.swapTile, *target);
    showMove(out, target);
    tile->cancelOptionSelect(false);
    tile->node()->setActive(false);
    playSound("number_click");
    settleMove(out);
}

// swapTile must be set. Its cell and position are read before releaseDragItem clears it, and the
// landing works from oRef alone.
void MathController::flySwapped(int displaced, const GridItem& target) {
    GridItem* view = showSlot(displaced);
    if (!view) return;
    view->node()->setPosition(target.node()->position());
    view->cancelOptionSelect(false);
    GridItem* origin = cellAt(swapTile->row, swapTile->col);
    view->node()->setActive(true);
    view->node()->setAsLastSibling();
    Ref<GridItem> dRef(view), oRef(origin);
    _flights.push_back({dRef, oRef});
    auto seq = Tweens::sequence(Owner(this));
    seq.append(Tweens::move(view->node(), swapTile->pos, kFlyTime).setEase(Ease::Linear));
    seq.appendCallback([this, dRef, oRef] {
        // The record is removed before the null check, so a flight that lost an end does not stay
        // in the list.
        dropFlight(dRef.get(), oRef.get());
        if (!dRef || !oRef) return;
        const board::MoveOutcome out = liveState().finishSwap(tileIndex(dRef.get()), oRef->getRow(), oRef->getCol());
        showMove(out, oRef.get());
        dRef->node()->setActive(false);
        settleMove(out);
    });
}

void MathController::showNumber(bool show) {
    for (auto& c : _itemMap)
        if (c) c->showNumber(show);
}

void MathController::onClickSort() {
    // A tile in flight keeps its place in the order but takes no slot until it lands.
    std::vector<int> moving;
    for (size_t i = 0; i < _optionList.size(); ++i)
        if (isFlyingTile(_optionList[i].get())) moving.push_back(static_cast<int>(i));
    // The state sorts its tray and returns the order, which is then applied to the views, so index
    // i names the same tile in both below.
    orderTiles(_state.sort(moving));
    for (size_t i = 0; i < _optionList.size(); ++i) {
        GridItem* t = _optionList[i].get();
        if (!t) continue;
        const int slot = _state.tray()[i].slot;
        // A negative slot marks a tile without a place in the tray, and its view is left where it
        // is.
        if (slot >= 0) t->setOptionInfo(slot, _tray.padding, _tray.side, _tray.rows, _tray.cols, true);
    }
}

void MathController::onClickPause() {
    _start = false;
    if (pauseIcon) pauseIcon->setActive(true);
    showNumber(false);
    if (pauseButton) pauseButton->setActive(false);
    if (resumeButton) resumeButton->setActive(true);
}

void MathController::onClickResume() {
    _start = true;
    // A clock that settleMove stopped for a full but wrong board also runs again from here.
    _clockStopped = false;
    if (pauseIcon) pauseIcon->setActive(false);
    showNumber(true);
    if (pauseButton) pauseButton->setActive(true);
    if (resumeButton) resumeButton->setActive(false);
}

// The board stays paused while the question is open, and either answer resumes it. The callback
// may come after the controller is gone, hence the check on self.
void MathController::onClickRetry() {
    onClickPause();
    Ref<MathController> self(this);
    auto answer = [self](bool yes) {
        if (!self) return;
        self->onClickResume();
        if (yes) self->resetView();
    };
    _mode->confirmRetry(answer);
}

void MathController::resetView() {
    // Flights and drags under way belong to the board being thrown away.
    forgetTransientState();
    // One shuffled order goes to both the state and the views; two separate shuffles would break
    // the shared index.
    const std::vector<int> order = shuffledTray();
    const board::MoveOutcome out = liveState().retry(order);
    orderTiles(order);
    for (size_t i = 0; i < _optionList.size(); ++i) {
        GridItem* t = _optionList[i].get();
        if (!t) continue;
        const board::TrayTile& tile = _state.tray()[i];
        // A tile may be caught in mid flight or half shrunk, so its tweens end and its scale is
        // restored before it is laid out.
        Tweens::kill(t->node());
        t->node()->setLocalScale({1, 1, 1});
        t->cancelOptionSelect(false);
        // A hinted cell keeps its tile.
        if (tile.used) {
            t->node()->setActive(false);
            continue;
        }
        t->node()->setActive(true);
        t->setOptionInfo(tile.slot, _tray.padding, _tray.side, _tray.rows, _tray.cols, false);
        // The first argument is the tile's tray row: slot 7 with 5 columns gives row 1. Zero
        // columns give row 0.
        t->scalleIn(_tray.cols > 0 ? tile.slot / _tray.cols : 0, 0.1f);
    }
    for (int r = 0; r < _matrixLength; ++r)
        for (int c = 0; c < _matrixLength; ++c) {
            GridItem* cell = cellAt(r, c);
            const board::BoardCell* b = _state.cellAt(r, c);
            if (!cell || !b) continue;
            cell->init(this, r, c, b->value, b->fillValue, _matrixLength, _gridSideLength, _flipRowCol);
        }
    _time = 0;
    _timeSecond = 0;
    refreshMistake();
    settleMove(out);
    Seams::analytics().log(LevelResetEvent{0, _difficult, _mode->levelType()});
}

void MathController::checkGameOver() {
    // A finished board is not judged again, so its win is not reported a second time.
    if (_state.finished()) return;
    settleMove(liveState().checkWin());
}

// True means the judgement was wrong, not right. The number comes from the state, so the value
// passed in is ignored, and without settleMove neither a save nor a win follows from here.
bool MathController::checkEquation(int row, int col, int /*value*/, bool needAddMistake, bool /*endlessCheck*/) {
    const board::MoveOutcome out = liveState().judge(row, col, needAddMistake);
    showMove(out);
    return out.wrong;
}

// Coordinates without a cell view are skipped, here and in the two methods below.
void MathController::setFinish(const std::vector<GridTile>& tiles) {
    for (const auto& t : tiles)
        if (GridItem* c = cellAt(t.row, t.col)) c->setFinish();
}
void MathController::setError(const std::vector<GridTile>& tiles) {
    for (const auto& t : tiles)
        if (GridItem* c = cellAt(t.row, t.col)) c->setError();
}
void MathController::setNormal(const std::vector<GridTile>& tiles) {
    for (const auto& t : tiles)
        if (GridItem* c = cellAt(t.row, t.col)) c->setNormal();
}

} // namespace sl
