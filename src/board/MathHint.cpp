// The hint button: one blank solved for the player. Paid from the profile's hints, or earned
// by a rewarded video; with neither at hand the board pauses under the waiting popup.
//
// One hint is one tween sequence owned by the board, so init and clearView cancel it with the
// board's other tweens. During its waits _flyAnimFlag keeps taps and further hints away; drags
// stay free, so each later step looks at the board again before it moves anything.
#include "board/BoardHooks.h"
#include "board/MathController.h"
#include "rules/CellCode.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"

namespace sl {

namespace {
constexpr int kRewardTips = 1;
constexpr int kHintPropId = 1;
BoardHooks& hooks() { return BoardHooks::get(); }
int hintCount() { return hooks().hintCount ? hooks().hintCount() : 0; }
} // namespace

void MathController::refreshHint() {
    const int count = hintCount();
    if (hintLabel) hintLabel->setText(std::to_string(count));
    // Without bound parts the badge is the label's frame.
    Node* badge = hintNode ? hintNode.get() : (hintLabel ? hintLabel->node()->parent() : nullptr);
    if (badge) badge->setActive(count != 0);
    if (adNode) adNode->setActive(count == 0);
}

void MathController::onClickHint() {
    if (_flyAnimFlag || !_start) return;
    if (hintType == 1) {
        _hint();
        return;
    }
    auto spend = [](MathController& board) {
        if (auto& fn = hooks().addHintCount) fn(-1, "level_prop", "");
        if (auto& fn = hooks().logLevelProp) fn(board.getLogLevelId(), kHintPropId, board.levelType(), board._difficult);
        board._state.setUsedHint(board._state.usedHint() + 1);
    };
    if (hintCount() != 0) {
        if (_hint()) {
            spend(*this);
            refreshHint();
        }
        return;
    }
    Ref<MathController> self(this);
    if (hooks().isRVReady && hooks().isRVReady(kRewardTips)) {
        if (!hooks().showRewardVideo) return;
        hooks().showRewardVideo(
            kRewardTips,
            [self, spend](bool watched) {
                if (!watched || !self) return;
                if (auto& fn = hooks().addHintCount) fn(1, "ad", "");
                if (self->_hint()) spend(*self);
                self->refreshHint();
            },
            "");
        return;
    }
    onClickPause();
    auto& open = hooks().openNoAd;
    auto resume = [self] {
        if (self) self->onClickResume();
    };
    auto again = [self] {
        if (!self) return;
        self->onClickResume();
        self->onClickHint();
    };
    if (open) open(again, resume);
    else resume();
}

void MathController::sendNumberHome(GridItem* cell) {
    const board::MoveOutcome out = liveState().sendHome(cell->getRow(), cell->getCol());
    showMove(out);
    for (int back : out.tilesHome) sendTileHome(back, cell->node()->position());
    playSound("number_fly");
}

void MathController::hintFlyIn(const Ref<GridItem>& tile, const Ref<GridItem>& target) {
    _flyAnimFlag = false;
    if (!target || target->getFillValue() == cellcode::Fixed) return;
    GridItem* flying = tile.get();
    // A drag during the wait may have placed this tile elsewhere: fly a free one of the number.
    if (!flying || flying->getOptionUse() || isFlyingTile(flying)) {
        flying = nullptr;
        for (auto& t : _optionList)
            if (t && t->getValue() == target->getValue() && !t->getOptionUse() && !isFlyingTile(t.get())) {
                flying = t.get();
                break;
            }
    }
    if (!flying) {
        Log::error("[MathController] the hint's number is no longer in the tray");
        return;
    }
    flyGo = Ref<GridItem>(flying);
    selectGrid = target;
    flyToSelectGrid(true);
}

bool MathController::_hint() {
    GridItem* target = nullptr;
    GridItem* firstEmpty = nullptr;
    for (int r = 0; r < _matrixLength && !target; ++r)
        for (int c = 0; c < _matrixLength; ++c) {
            GridItem* cell = cellAt(r, c);
            if (!cell || isFlightTarget(cell)) continue;
            const int fill = cell->getFillValue();
            if (fill > 0 && fill != cell->getValue()) {
                target = cell;
                break;
            }
            if (fill == cellcode::EmptyBlank && !firstEmpty) firstEmpty = cell;
        }
    if (!target) target = firstEmpty;
    if (!target) return false;

    const int answer = target->getValue();
    GridItem* free = nullptr;
    for (auto& t : _optionList)
        if (t && t->getValue() == answer && !t->getOptionUse() && !isFlyingTile(t.get())) {
            free = t.get();
            break;
        }
    Ref<GridItem> targetRef(target);

    if (free && target->getFillValue() == cellcode::EmptyBlank) {
        flyGo = Ref<GridItem>(free);
        selectGrid = targetRef;
        flyToSelectGrid(true);
        return true;
    }

    if (free) {
        _flyAnimFlag = true;
        sendNumberHome(target);
        Ref<GridItem> tileRef(free);
        auto seq = Tweens::sequence(Owner(this));
        seq.appendInterval(0.5f);
        seq.appendCallback([this, tileRef, targetRef] { hintFlyIn(tileRef, targetRef); });
        return true;
    }

    bool any = false;
    for (auto& t : _optionList)
        if (t && t->getValue() == answer) any = true;
    if (!any) {
        // No tile carries the answer: nothing moves and no hint is spent.
        Log::error("optionGrid is null");
        return false;
    }
    _flyAnimFlag = true;
    if (target->getFillValue() > 0) sendNumberHome(target);
    auto robbed = std::make_shared<Ref<GridItem>>();
    auto seq = Tweens::sequence(Owner(this));
    seq.appendInterval(0.3f);
    seq.appendCallback([this, answer, targetRef, robbed] {
        GridItem* rob = nullptr;
        GridItem* holder = nullptr;
        for (int r = 0; r < _matrixLength && !rob; ++r)
            for (int c = 0; c < _matrixLength; ++c) {
                GridItem* cell = cellAt(r, c);
                if (!cell || cell == targetRef.get() || cell->getFillValue() != answer || isFlightTarget(cell))
                    continue;
                if (cell->getValue() != answer) {
                    rob = cell;
                    break;
                }
                if (!holder) holder = cell;
            }
        if (!rob) rob = holder;
        if (!rob) return; // a drag took it out meanwhile: the flight finds it in the tray
        const board::MoveOutcome out = liveState().sendHome(rob->getRow(), rob->getCol());
        showMove(out);
        for (int back : out.tilesHome) {
            sendTileHome(back, rob->node()->position());
            *robbed = Ref<GridItem>(tileView(back));
        }
        playSound("number_fly");
    });
    seq.appendInterval(0.5f);
    seq.appendCallback([this, targetRef, robbed] { hintFlyIn(*robbed, targetRef); });
    return true;
}

} // namespace sl
