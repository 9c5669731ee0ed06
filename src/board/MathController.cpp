/*
 * Runs the board's life cycle, its play clock and its pointer input. Pressing a tray tile, or
 * starting to drag a placed number, sets dragFlag and dragGo; onDrag then moves that tile, and
 * pointer up or the end of the drag passes it to releaseDragItem. A click instead flies a tile to
 * the chosen blank, and only while dragFlag is clear. Picking up and clicking both need _start,
 * the switch that also drives the clock. Views are found through a flat map whose length has to
 * match _matrixLength.
 */
#include "board/MathController.h"

#include "foundation/core/TimeUtil.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "foundation/text/LocaleManager.h"
#include "platform/core/Format.h"
#include "platform/anim/Time.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/input/Raycaster.h"
#include "platform/scene/Canvas.h"
#include "progress/seams/Seams.h"

namespace sl {

void MathController::awake() {}

void MathController::start() {
    for (auto& b : buttonList)
        if (b) b->onClick().add([] { AudioManager::Instance().playSound(std::string("button")); });
    // Does nothing when init has already adapted the layout.
    adaptUI();
}

void MathController::onDestroy() { forgetTransientState(); }

// Takes the nearest Canvas on this node or above it, and the main one when there is none.
Canvas* MathController::canvas() const {
    for (Node* n = node(); n; n = n->parent())
        if (auto* c = n->getComponent<Canvas>()) return c;
    return Canvas::main();
}

void MathController::playSound(const std::string& name) const {
    AudioManager::Instance().playSound(name);
}

// The map is stored row by row: with a side of 11, row 2 and column 3 give index 25. Negative
// values are refused before the cast to size_t would turn them into huge indexes. Null also stands
// for a position without a cell.
GridItem* MathController::cellAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= _matrixLength || col >= _matrixLength) return nullptr;
    const size_t i = static_cast<size_t>(row) * _matrixLength + col;
    return i < _itemMap.size() ? _itemMap[i].get() : nullptr;
}

// Only drops references and destroys no node, so the old views have to be removed first, as
// buildViews does through clearView.
void MathController::resetBoardArray(int side) {
    _matrixLength = side;
    _itemMap.assign(static_cast<size_t>(side) * side, Ref<GridItem>());
    _optionList.clear();
    _state = board::BoardState(side, boardRules());
}

void MathController::storeCell(GridItem* cell) {
    if (!cell) return;
    const int r = cell->getRow(), c = cell->getCol();
    if (r < 0 || c < 0 || r >= _matrixLength || c >= _matrixLength) return;
    _itemMap[static_cast<size_t>(r) * _matrixLength + c] = Ref<GridItem>(cell);
}

GridItem* MathController::getSelectGrid() const {
    const auto& at = _state.selected();
    return at ? cellAt(at->first, at->second) : nullptr;
}

// Flags and references are reset together with the tweens and timers, because a flight that is cut
// short cannot be relied on to clear them by landing. If _flyAnimFlag stayed set, onPointerClick
// would ignore further clicks.
void MathController::forgetTransientState() {
    _state.clearSelection();
    flyGo.reset();
    dragGo.reset();
    dragFlag = false;
    swapTile.reset();
    _flights.clear();
    _flyAnimFlag = false;
    Tweens::kill(this);
    Timers::cancelAll(this);
    _submitSequence.cancel();
    if (selectImage) selectImage->node()->setActive(false);
}

// --- the play timer ---

void MathController::update() {
    if (!_start || _clockStopped) return;
    // Time under a full-screen ad is not added, so it does not count as play.
    if (Seams::ads().fullScreenAdShowing()) return;
    _time += Time::deltaTime();
    // _timeSecond counts seconds begun, not completed: it turns 1 on the first frame after 0 and 2
    // just after 1.0. It rises by at most one per frame, so a 3-second frame is caught up over the
    // next frames.
    if (_time > static_cast<float>(_timeSecond)) {
        ++_timeSecond;
        refreshTime();
        saveTime();
    }
}

void MathController::saveTime() {
    // A won board no longer writes its time; an endless one still does, since its run goes on past
    // a full board.
    if (_gameKey.empty() || !_mode->savesGame() || (isWon() && !_mode->rules().endless())) return;
    LocalStorage::SetInt(_gameKey + kTimeSuffix, _timeSecond);
}

void MathController::refreshTime() {
    if (timeLabel) timeLabel->setText(TimeUtil::second2String(_timeSecond, true));
}

// --- labels of later screens, in their simplest form ---

void MathController::refreshMistake() {
    if (mistakeLabel)
        mistakeLabel->setText(format("{0}:{1}/{2}", LocaleManager::L(EnumTextKey::common_mistake), mistakeCount(),
                                     mistakeLimit));
    // The local copy keeps the mode alive through the call, even if the call leads to setMode
    // replacing _mode.
    std::shared_ptr<GameMode> mode = _mode;
    mode->refreshMistake(*this);
}

void MathController::refreshDifficult() {
    static constexpr EnumTextKey names[] = {EnumTextKey::difficulty_easy, EnumTextKey::difficulty_medium,
                                            EnumTextKey::difficulty_hard, EnumTextKey::difficulty_expert};
    if (difficultLabel)
        difficultLabel->setText(_difficult >= 1 && _difficult <= 4 ? LocaleManager::L(names[_difficult - 1]) : "");
}

// refreshHint lives with the hints (MathHint.cpp).

// --- pointer events ---

GridItem* MathController::tileOf(Node* touched, const char* tag) const {
    // The tag is checked first because fromTouched simply walks two levels up, which fits only
    // objects laid out as an item's tap target.
    if (!touched || !touched->compareTag(tag)) return nullptr;
    return GridItem::fromTouched(touched);
}

void MathController::onPointerDown(PointerEventData& e) {
    GridItem* tile = tileOf(e.pointerCurrentRaycast.get(), optionTag);
    // A tile on its way into a cell, or already placed, is not to be picked up again; nor is
    // anything while the board is paused (its numbers are hidden) or finished.
    if (!tile || tileUsed(tile) || isFlyingTile(tile) || !_start) {
        swapTile.reset();
        dragGo.reset();
        dragFlag = false;
        return;
    }
    dragFlag = true;
    dragGo = Ref<GridItem>(tile);
    _dragByMouse = e.mouse;
    _dragPointer = e.position;
    Tweens::kill(tile->node());
    tile->node()->setAsLastSibling();
    // With a blank chosen, this press may still become a click that flies the tile there, so the
    // tile stays in its slot. onDrag lifts it if the pointer moves instead.
    if (!_state.selected()) {
        const Vec2 w = Raycaster::screenToWorld(*node()->scene(), e.position);
        tile->node()->setPosition({w.x, w.y, 0});
        tile->setOptionSelect(true, !_dragByMouse);
    }
}

void MathController::onPointerUp(PointerEventData& e) {
    _dragPointer = e.position;
    releaseDragItem();
}

void MathController::onPointerClick(PointerEventData& e) {
    if (dragFlag || _flyAnimFlag || !_start) return;
    GridItem* tile = tileOf(e.pointerCurrentRaycast.get(), optionTag);
    if (!tile || tileUsed(tile) || isFlyingTile(tile) || !getSelectGrid()) return;
    flyGo = Ref<GridItem>(tile);
    flyToSelectGrid(false);
}

void MathController::onBeginDrag(PointerEventData& e) {
    // Uses the object that was pressed, not the one under the pointer now, which may have moved on
    // before the drag began.
    GridItem* cell = tileOf(e.pointerPressRaycast.get(), fillAbleTag);
    if (!cell || cell->getFillValue() <= 0 || isFlightTarget(cell) || !_start) return;
    // The number and whether a blank was chosen are read before takeBack, which changes both;
    // swapTile and the last line need the earlier values.
    const int number = cell->getFillValue();
    const bool chosen = _state.selected().has_value();
    const board::MoveOutcome out = liveState().takeBack(cell->getRow(), cell->getCol());
    showMove(out);
    GridItem* tile = showSlot(out.lifted);
    if (!tile) return;
    Tweens::kill(tile->node());
    _dragByMouse = e.mouse;
    _dragPointer = e.position;
    tile->setOptionSelect(true, !_dragByMouse);
    tile->node()->setActive(true);
    tile->node()->setAsLastSibling();
    dragGo = Ref<GridItem>(tile);
    // Records where the number came from, so a drop on another filled blank can send the displaced
    // tile there.
    swapTile = GridTile{cell->getRow(), cell->getCol(), number, cell->node()->position()};
    dragFlag = true;
    // The state let go of the chosen blank as the number left the board.
    if (chosen && selectImage) selectImage->node()->setActive(false);
}

void MathController::onDrag(PointerEventData& e) {
    if (!dragFlag || !dragGo) return;
    // The first movement turns a possible click into a drag: the chosen blank is let go and the
    // lift that onPointerDown held back is done.
    if (_state.selected()) {
        _state.clearSelection();
        if (selectImage) selectImage->node()->setActive(false);
        dragGo->setOptionSelect(true, !_dragByMouse);
    }
    _dragPointer = e.position;
    const Vec2 w = Raycaster::screenToWorld(*node()->scene(), e.position);
    dragGo->node()->setPosition({w.x, w.y, 0});
}

// onPointerUp calls releaseDragItem too, so one gesture can reach it twice and it has to accept a
// call with no tile held.
void MathController::onEndDrag(PointerEventData& e) {
    _dragPointer = e.position;
    releaseDragItem();
}

Rect MathController::rectTransToScreenPos(const Node& rect) const {
    // Without a canvas the rectangle stays in world units rather than screen pixels.
    if (Canvas* c = canvas()) return c->screenRect(rect);
    return worldRect(rect);
}

} // namespace sl
