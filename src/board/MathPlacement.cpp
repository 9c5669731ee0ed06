// The player's hand on the board: selecting a blank, flying a tile into it, dragging tiles and
// placed numbers, swapping, returning numbers, sorting, pausing, retrying and the win test.
//
// While a tile flies into a cell (a tap's flight, or the displaced number of a swap on its way
// to the drag's origin) the tile may not be picked up and the cell may take no drop: the
// flight's end writes the cell and hides the tile.
#include <algorithm>
#include <cmath>
#include <map>

#include "board/BoardHooks.h"
#include "board/MathController.h"
#include "rules/EquationCheck.h"
#include "foundation/core/Util.h"
#include "platform/anim/Tweens.h"
#include "platform/scene/Canvas.h"

namespace sl {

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

void MathController::dropFlight(const GridItem* tile, const GridItem* target) {
    std::erase_if(_flights, [&](const Flight& f) {
        return !f.tile || !f.target || (f.tile.get() == tile && f.target.get() == target);
    });
}

void MathController::setSelectSelectGrid(GridItem* gridItem) {
    if (!gridItem) return;
    if (selectGrid.get() == gridItem) {
        selectGrid.reset();
        if (selectImage) selectImage->node()->setActive(false);
        return;
    }
    selectGrid = Ref<GridItem>(gridItem);
    if (selectImage) {
        selectImage->node()->setPosition(gridItem->node()->position());
        selectImage->node()->setActive(true);
        selectImage->node()->setAsLastSibling();
    }
}

void MathController::flyToSelectGrid(bool changeToFixed) {
    GridItem* tile = flyGo.get();
    GridItem* target = selectGrid.get();
    if (!tile || !target || isFlightTarget(target)) return;
    _flyAnimFlag = true;
    if (target->getFillValue() > 0) {
        if (GridItem* back = getRecycleGrid(target->getFillValue())) {
            back->node()->setPosition(target->node()->position());
            back->cancelOptionSelect(false);
            back->flyToOptionView(_tray.padding, _tray.side, _tray.rows, _tray.cols);
        }
    }
    target->setUnknow();
    if (selectImage) selectImage->node()->setActive(false);
    tile->node()->setAsLastSibling();
    playSound("number_fly");
    Tweens::kill(tile->node());
    _flights.push_back({Ref<GridItem>(tile), Ref<GridItem>(target)});

    Ref<GridItem> tileRef(tile), targetRef(target);
    const float endScale = _tray.side > 0 ? static_cast<float>(_gridSideLength) / static_cast<float>(_tray.side) : 1.f;
    auto seq = Tweens::sequence(Owner(this));
    seq.append(Tweens::move(tile->node(), target->node()->position(), kFlyTime).setEase(Ease::Linear));
    seq.appendCallback([this, tileRef, targetRef, changeToFixed, endScale] {
        dropFlight(tileRef.get(), targetRef.get());
        if (tileRef && targetRef) {
            fillCell(targetRef.get(), tileRef->getValue());
            tileRef->setOptionUse(true);
            if (changeToFixed) fixCell(targetRef.get());
            auto shrink = Tweens::sequence(Owner(tileRef->node()));
            shrink.append(Tweens::scale(tileRef->node(), endScale, 0.15f));
            shrink.appendCallback([tileRef] {
                if (!tileRef) return;
                tileRef->node()->setLocalScale({1, 1, 1});
                tileRef->node()->setActive(false);
            });
        }
        flyGo.reset();
        // A blank the player chose while the tile was in the air stays chosen, with its frame.
        if (!selectGrid || selectGrid == targetRef) selectGrid.reset();
        _flyAnimFlag = false;
        checkGameOver();
    });
}

MathController::Recycle MathController::recycleChoice(int value) const {
    // The rules choose the tile and, after a sort, its slot.
    std::vector<GridItem*> tiles;
    board::BoardState state = boardState(&tiles);
    const int i = state.recycleTile(value);
    if (i < 0) return {};
    return {tiles[static_cast<size_t>(i)], state.tray()[static_cast<size_t>(i)].slot};
}

GridItem* MathController::showRecycled(const Recycle& choice) {
    GridItem* tile = choice.tile;
    if (!tile) return nullptr;
    tile->setOptionIndex(choice.slot);
    tile->setOptionInfo(choice.slot, _tray.padding, _tray.side, _tray.rows, _tray.cols, false);
    return tile;
}

GridItem* MathController::getRecycleGrid(int value) { return showRecycled(recycleChoice(value)); }

MathController::DropPlan MathController::planDrop(const GridItem& tile) const {
    DropPlan plan;
    const Node& probe = tile.contentNode ? *tile.contentNode : *tile.node();
    const Rect tileRect = rectTransToScreenPos(probe);
    const Vec3 tilePos = probe.position();
    GridItem* target = nullptr;
    float best = 9999;
    auto takesDrop = [this](GridItem* cell) { return cell && cell->getFillValue() != 0 && !isFlightTarget(cell); };
    if (_dragByMouse)
        for (int r = 0; r < _matrixLength && !target; ++r)
            for (int c = 0; c < _matrixLength && !target; ++c) {
                GridItem* cell = cellAt(r, c);
                if (!takesDrop(cell)) continue;
                const Node& cn = cell->contentNode ? *cell->contentNode : *cell->node();
                if (rectTransToScreenPos(cn).contains(_dragPointer)) target = cell;
            }
    const bool underPointer = target != nullptr;
    for (int r = 0; r < _matrixLength && !underPointer; ++r)
        for (int c = 0; c < _matrixLength; ++c) {
            GridItem* cell = cellAt(r, c);
            if (!takesDrop(cell)) continue;
            const Node& cn = cell->contentNode ? *cell->contentNode : *cell->node();
            if (!rectTransToScreenPos(cn).overlaps(tileRect)) continue;
            const Vec3 p = cn.position();
            const float d = std::hypot(p.x - tilePos.x, p.y - tilePos.y);
            if (d < best) {
                best = d;
                target = cell;
            }
        }
    plan.target = target;
    if (target && target->getFillValue() > 0) plan.displaced = recycleChoice(target->getFillValue());
    return plan;
}

void MathController::releaseDragItem() {
    if (!dragFlag) return;
    if (GridItem* tile = dragGo.get()) {
        const DropPlan plan = planDrop(*tile);
        if (plan.target) {
            landDrop(tile, plan);
        } else {
            tile->cancelOptionSelect(true);
            tile->flyToOptionView(_tray.padding, _tray.side, _tray.rows, _tray.cols);
            setNeedSaveToLocal();
        }
    }
    swapTile.reset();
    dragGo.reset();
    dragFlag = false;
}

void MathController::landDrop(GridItem* tile, const DropPlan& plan) {
    GridItem* target = plan.target;
    const int n = target->getFillValue();
    GridItem* displaced = showRecycled(plan.displaced);
    if (displaced == tile) displaced = nullptr; // dropped back where it came from
    if (displaced) {
        displaced->node()->setPosition(target->node()->position());
        displaced->cancelOptionSelect(false);
        if (swapTile) flySwapped(displaced, *target, n);
        else displaced->flyToOptionView(_tray.padding, _tray.side, _tray.rows, _tray.cols);
    }
    fillCell(target, tile->getValue());
    tile->cancelOptionSelect(false);
    tile->setOptionUse(true);
    tile->node()->setActive(false);
    playSound("number_click");
    checkGameOver();
}

void MathController::flySwapped(GridItem* displaced, const GridItem& target, int number) {
    _swapInfo = SwapInfo{swapTile->row, swapTile->col, target.getRow(), target.getCol()};
    GridItem* origin = cellAt(swapTile->row, swapTile->col);
    displaced->node()->setActive(true);
    displaced->node()->setAsLastSibling();
    displaced->setOptionUse(false);
    Ref<GridItem> dRef(displaced), oRef(origin);
    _flights.push_back({dRef, oRef});
    auto seq = Tweens::sequence(Owner(this));
    seq.append(Tweens::move(displaced->node(), swapTile->pos, kFlyTime).setEase(Ease::Linear));
    seq.appendCallback([this, dRef, oRef, number] {
        dropFlight(dRef.get(), oRef.get());
        if (!dRef || !oRef) return;
        fillCell(oRef.get(), number);
        dRef->setOptionUse(true);
        dRef->node()->setActive(false);
        checkGameOver();
    });
}

void MathController::showNumber(bool show) {
    for (auto& c : _itemMap)
        if (c) c->showNumber(show);
}

void MathController::onClickSort() {
    std::stable_sort(_optionList.begin(), _optionList.end(), [](const Ref<GridItem>& a, const Ref<GridItem>& b) {
        if (!a || !b) return static_cast<bool>(a) && !b;
        if (a->getOptionUse() != b->getOptionUse()) return !a->getOptionUse();
        return a->getValue() < b->getValue();
    });
    int slot = 0;
    for (auto& t : _optionList) {
        if (!t) continue;
        if (t->getOptionUse() || isFlyingTile(t.get())) {
            t->setOptionIndex(-1);
            continue;
        }
        t->setOptionInfo(slot++, _tray.padding, _tray.side, _tray.rows, _tray.cols, true);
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
    if (pauseIcon) pauseIcon->setActive(false);
    showNumber(true);
    if (pauseButton) pauseButton->setActive(true);
    if (resumeButton) resumeButton->setActive(false);
}

void MathController::onClickRetry() {
    onClickPause();
    Ref<MathController> self(this);
    auto& confirm = BoardHooks::get().confirmRetry;
    auto answer = [self](bool yes) {
        if (!self) return;
        self->onClickResume();
        if (yes) self->resetView();
    };
    if (confirm) confirm(answer);
    else answer(true);
}

void MathController::resetView() {
    // Flights and drags under way belong to the board being thrown away.
    forgetTransientState();
    Util::ShuffleList(_optionList);
    // Cells fixed by a hint stay fixed, so the tiles they took stay used: without this the tray
    // would offer a number that has no blank left. Per number: used tiles - placed numbers.
    std::map<int, int> hinted;
    for (const auto& t : _optionList)
        if (t && t->getOptionUse()) ++hinted[t->getValue()];
    for (int r = 0; r < _matrixLength; ++r)
        for (int c = 0; c < _matrixLength; ++c)
            if (GridItem* cell = cellAt(r, c); cell && cell->getFillValue() > 0) --hinted[cell->getFillValue()];
    int slot = 0;
    for (const auto& ref : _optionList) {
        GridItem* t = ref.get();
        if (!t) continue;
        Tweens::kill(t->node());
        t->node()->setLocalScale({1, 1, 1});
        t->cancelOptionSelect(false);
        if (t->getOptionUse() && hinted[t->getValue()] > 0) {
            --hinted[t->getValue()];
            t->node()->setActive(false);
            t->setOptionIndex(-1);
            continue;
        }
        t->node()->setActive(true);
        t->setOptionUse(false);
        t->setOptionInfo(slot, _tray.padding, _tray.side, _tray.rows, _tray.cols, false);
        t->scalleIn(_tray.cols > 0 ? slot / _tray.cols : 0, 0.1f);
        ++slot;
    }
    for (int r = 0; r < _matrixLength; ++r)
        for (int c = 0; c < _matrixLength; ++c) {
            GridItem* cell = cellAt(r, c);
            if (!cell) continue;
            const int fill = cell->getFillValue() != 0 ? -1 : 0;
            cell->init(this, r, c, cell->getValue(), fill, _matrixLength, _gridSideLength, _flipRowCol);
        }
    _mistakeCount = 0;
    _won = false;
    _time = 0;
    _timeSecond = 0;
    _usedHint = 0;
    refreshMistake();
    setNeedSaveToLocal();
    const int levelType = _isEndless ? 3 : _postCard ? 2 : _dailyChallenge ? 1 : 0;
    if (auto& fn = BoardHooks::get().logLevelReset) fn(0, _difficult, levelType);
}

bool MathController::allEquationsHold() const {
    for (int r = 0; r < _matrixLength; ++r)
        for (int c = 0; c < _matrixLength; ++c) {
            GridItem* cell = cellAt(r, c);
            if (!cell || cell->getFillValue() == 0) continue;
            for (const auto& eq : Equation::findEquation(r, c, _map))
                if (eq.isSatisfied() <= 0) return false;
        }
    return true;
}

void MathController::checkGameOver() {
    if (_won) return;
    board::BoardState state = boardState();
    const board::MoveOutcome out = state.checkWin();
    if (out.saveWanted) setNeedSaveToLocal();
    if (out.win == board::Win::No) return;
    _start = false;
    _won = true;
    if (auto& fn = BoardHooks::get().onWin) fn(*this);
}

void MathController::fillCell(GridItem* cell, int value) {
    bool wrong = false;
    if (value > 0) {
        // The rules read the number from the cell, so it is there before they judge it.
        cell->setFillValueOnly(value);
        wrong = checkEquation(cell->getRow(), cell->getCol(), 0, true, false);
    }
    cell->setFillValue(value, wrong);
}

void MathController::fixCell(GridItem* cell) {
    cell->setFixed();
    checkEquation(cell->getRow(), cell->getCol(), 0, true, false);
}

bool MathController::checkEquation(int row, int col, int /*value*/, bool needAddMistake, bool endlessCheck) {
    const board::CheckOutcome out =
        board::checkEquation(_map, row, col, needAddMistake, endlessCheck, {_isEndless, _dailyChallenge}, _swapInfo);
    if (out.countMistake) {
        ++_mistakeCount;
        refreshMistake();
    }
    return out.wrong;
}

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
