// Building a board: the game view's size for the device, the cell side, the board's state from a
// generated puzzle or a level-table entry (its views are then made from the state, as a restored
// board's are), the puzzle statistics and the tray layout.
#include <algorithm>

#include "board/BoardDevice.h"
#include "board/CellCentring.h"
#include "board/GeneratedPuzzle.h"
#include "progress/profile/ProfileManager.h"
#include "board/MathController.h"
#include "rules/BoardPuzzle.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/Util.h"
#include "foundation/text/TableLevel.h"
#include "foundation/text/TableManager.h"
#include "generator/Sumlaceword.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace sl {

// Resets the board to an empty one with its clock at zero; no cell or tile is made here. adaptUI
// has to run before initGridViewSize, which divides the content sizes it stores. A builder such as
// generateNewMap comes afterwards. _start is true from here on, so a caller that wants the board
// to wait must clear it again, as reGenerateNewMap does.
void MathController::init() {
    _endlessEquationList.clear();
    _submitSequence.cancel();
    _clockStopped = false;
    _restoredSolved = false;
    if (timeView) timeView->setActive(_mode->showsClock());
    if (endlessNode) endlessNode->setActive(false);
    if (endlessTitleNode) endlessTitleNode->setActive(false);
    showSubmitBtn(false, false);
    adaptUI();
    _time = 0;
    _timeSecond = 0;
    if (mistakeLabel) mistakeLabel->node()->setActive(_mode->showsMistakes());
    _start = true;
    clearView();
    initGridViewSize();
    refreshDifficult();
    refreshHint();
}

// Both start and init call this, whichever comes first. The guard matters because the tablet
// branch adds 50 to the nodes' current height: a second pass would raise them by 100.
void MathController::adaptUI() {
    if (_initLayout) return;
    _initLayout = true;
    const board::DeviceFacts d = BoardDevice::facts();
    const board::GameViewLayout g = board::computeGameView(d);
    if (g.tabletValues) {
        // The tutorial's title bar stands where the top bar does, so it rises with it rather
        // than cover the top of the board.
        Node* guideTop = guideView ? guideView->find("TopCover") : nullptr;
        for (Node* n : {gameView.get(), topImage.get(), guideTop})
            if (n) {
                Vec3 p = n->localPosition();
                n->setLocalPosition({p.x, p.y + 50, p.z});
            }
        if (mathContent) {
            mathContent->setOffsetMin({-20, 10});
            mathContent->setOffsetMax({20, -50});
        }
        if (optionsContent) {
            optionsContent->setOffsetMin({-20, 10});
            optionsContent->setOffsetMax({20, -80});
        }
    }
    if (gameLayout) {
        gameLayout->padding.top = g.topPadding;
        gameLayout->spacing = g.spacing;
    }
    if (gameView) gameView->setSizeDelta({d.screen.x, g.gameHeight});
    if (bottomBar) {
        const Vec2 p = bottomBar->anchoredPosition();
        bottomBar->setAnchoredPosition({p.x, g.bottomAllowance / 2});
    }
    if (mathView) mathView->setSizeDelta({g.viewWidth, g.mathHeight});
    if (optionsView) optionsView->setSizeDelta({g.viewWidth, g.optionsHeight});
    _contentWidth = g.contentWidth;
    _mathContentHeight = g.mathContentHeight;
    _optionsContentHeight = g.optionsContentHeight;
    Log::info(format("content width : {0}", _contentWidth));
    Log::info(format("math content height : {0}", _mathContentHeight));
    Log::info(format("options content height : {0}", _optionsContentHeight));
}

// Depends on the sizes adaptUI stored and on the current _matrixLength, so buildViews calls it
// again once the new state's side is known.
void MathController::initGridViewSize() {
    _gridSideLength = board::gridSideLength(_contentWidth, _mathContentHeight, _matrixLength);
    Log::info(format("_gridSideLength = {0}", _gridSideLength));
    if (selectImage) {
        // The selection frame is 34 units larger than a cell: a side of 80 gives a frame of 114.
        const float s = static_cast<float>(_gridSideLength + 34);
        selectImage->node()->setSizeDelta({s, s});
    }
}

void MathController::clearView() {
    // Cells are about to go: nothing may keep pointing at them, and no tween may finish a
    // flight into a cell that is gone.
    forgetTransientState();
    for (auto& r : _itemMap)
        if (r) r->node()->destroy();
    for (auto& t : _optionList)
        if (t) t->node()->destroy();
    // Items that neither list refers to are swept up here, while children without a GridItem stay.
    // The child list is copied first because destroying a node can change the list being walked.
    if (mathContent)
        for (auto& ch : std::vector<std::shared_ptr<Node>>(mathContent->children()))
            if (ch->getComponent<GridItem>()) ch->destroy();
    if (optionsContent)
        for (auto& ch : std::vector<std::shared_ptr<Node>>(optionsContent->children()))
            if (ch->getComponent<GridItem>()) ch->destroy();
    // The map keeps its length and only its references are emptied, so cellAt answers null for
    // each position until new cells are stored.
    _itemMap.assign(_itemMap.size(), Ref<GridItem>());
    _optionList.clear();
    _state = board::BoardState(_matrixLength, boardRules());
}

// The level table serves a board only while the player's zero-based level index lies inside it.
// With 100 levels, index 99 is the last one read and index 100 gets a generated board.
void MathController::generateNewMap() {
    if (!_mode->usesLevelTable()) {
        randomGenerate();
    } else {
        const Json* table = TableManager::getLevelTable().getConfigByDifficult(_difficult);
        const int n = ProfileManager::Instance().getLevelByDifficult(_difficult);
        if (table && n >= 0 && n < TableLevel::levelCount(table)) guideGenerate(*table, n);
        else randomGenerate();
    }
    // One random order is applied to the state's tray and to the tile views alike, since view i
    // must stay tray tile i. createOptionView(false) then numbers the slots by that order, and the
    // save is requested once they are set.
    const std::vector<int> order = shuffledTray();
    _state.orderTray(order);
    orderTiles(order);
    createOptionView(false);
    setNeedSaveToLocal();
}

// The state is passed by value and moved in only after clearView and resetBoardArray, because both
// overwrite _state. Its side is read before the move, so the cell map and the cell size match the
// new board.
void MathController::buildViews(board::BoardState state) {
    clearView();
    resetBoardArray(state.matrixLength());
    initGridViewSize();
    _state = std::move(state);
    // newBoardState is given only a puzzle, so the rules of the mode in force are put on the state
    // here.
    _state.setRules(boardRules());
    for (const auto& t : _state.tray()) {
        // A tile that cannot be made (logged) leaves its place empty: view i stays tray tile i.
        GridItem* tile = GridItem::createGridItem(optionsContent ? optionsContent.get() : node());
        _optionList.push_back(Ref<GridItem>(tile));
        if (!tile) continue;
        // A used tile is hidden rather than left out, which keeps the later indexes in step with
        // the tray and lets the tile be shown again when its number leaves the board.
        if (t.used) tile->node()->setActive(false);
        tile->initOption(this, t.value, optionTag);
    }
    for (int r = 0; r < _matrixLength; ++r)
        for (int c = 0; c < _matrixLength; ++c) {
            const board::BoardCell* b = _state.cellAt(r, c);
            // Positions without a cell get no view, and their map entry stays empty.
            if (!b) continue;
            GridItem* cell = GridItem::createGridItem(mathContent ? mathContent.get() : node());
            if (!cell) continue;
            cell->init(this, r, c, b->value, b->fillValue, _matrixLength, _gridSideLength, _flipRowCol);
            if (b->fillValue > 0) cell->setFillValue(b->fillValue);
            storeCell(cell);
        }
    if (mathContent) centreUsedCells(*mathContent);
}

void MathController::randomGenerate() {
    Sumlaceword generator;
    // The difficulty is clamped for the generator only: 0 is generated as 1 and 7 as 4, while
    // _difficult keeps its value.
    const auto& grid = generator.Generate(static_cast<Sumlaceword::Difficulty>(std::clamp(_difficult, 1, 4)));
    // Must be settled before buildViews, which passes it to each cell as it is placed.
    _flipRowCol = false;
    const LevelBoard puzzle = board::generatedPuzzle(grid);
    buildViews(board::newBoardState(puzzle));
    if (_mode->rules().endless()) {
        _endlessEquationList.clear();
        OrderedJson all = OrderedJson::array();
        for (const auto& e : generator.Equations()) {
            Equation eq;
            // An equation with n operands covers 2n - 1 cells in a line, and tiles are stored as
            // row, then column. With 3 operands at X 2, Y 4, a vertical one covers (4,2) to (8,2)
            // and a horizontal one (4,2) to (4,6).
            for (int k = 0; k < 2 * e.OperandCount() - 1; ++k)
                eq.tiles.push_back({e.IsV() ? e.Y() + k : e.Y(), e.IsV() ? e.X() : e.X() + k, 0, {}});
            // The JSON is taken before the equation is moved into the list, which leaves eq
            // without its tiles.
            all.push_back(eq.toJson());
            _endlessEquationList.push_back(std::move(eq));
        }
        // The stored copy lets the stage's equations be read back when the list in memory is gone.
        LocalStorage::SetString("endlessEquation", all.dump());
    }
    _mathInfo = board::puzzleInfo(puzzle, generator.GetOneFillableEquationCount());
    _hasMathInfo = true;
}

// `level` counts from 0 while readLevel is asked for level + 1. The side is checked before any
// view is made, so falling back to randomGenerate leaves nothing half built.
void MathController::guideGenerate(const Json& config, int level) {
    const LevelBoard puzzle = levelboard::readLevel(config, level + 1).value_or(LevelBoard{});
    if (puzzle.side <= 0) {
        Log::error(format("[MathController] level {0} of the table is not a board; a board is generated", level + 1));
        randomGenerate();
        return;
    }
    buildViews(board::newBoardState(puzzle));
    _mathInfo = board::puzzleInfo(puzzle);
    _hasMathInfo = true;
}

// With useSelfIndex the slots already in the state are kept; without it tile i takes slot i. The
// tray layout is computed from the number of views, empty ones included, so it has room for each
// tray place.
void MathController::createOptionView(bool useSelfIndex) {
    const board::DeviceFacts d = BoardDevice::facts();
    _tray = board::computeTray(static_cast<int>(_optionList.size()), d.pad, d.longScreen, _optionsContentHeight,
                               _contentWidth);
    for (size_t i = 0; i < _optionList.size(); ++i) {
        GridItem* tile = _optionList[i].get();
        if (!tile || i >= _state.tray().size()) continue;
        if (!useSelfIndex) _state.setSlot(static_cast<int>(i), static_cast<int>(i));
        const int slot = _state.tray()[i].slot;
        tile->setOptionInfo(slot, _tray.padding, _tray.side, _tray.rows, _tray.cols, false);
        // The row comes from the slot: with 7 columns, slot 9 is in row 1. The check avoids a
        // division by zero when the tray has no columns.
        tile->scalleIn(_tray.cols > 0 ? slot / _tray.cols : 0, 0.4f);
    }
}

// init started the clock, so _start is cleared once the board is built: neither time nor input
// runs until it is set again. The stored time goes back to 0 only for a board with a save key.
void MathController::reGenerateNewMap() {
    init();
    generateNewMap();
    _start = false;
    if (!_gameKey.empty()) LocalStorage::SetInt(_gameKey + kTimeSuffix, 0);
}

} // namespace sl
