// The hint button: one blank solved for the player. Paid from the profile's hints, or earned
// by a rewarded video; with neither at hand the board pauses under the waiting popup.
//
// One hint is one tween sequence owned by the board, so init and clearView cancel it with the
// board's other tweens. During its waits _flyAnimFlag keeps taps and further hints away; drags
// stay free, so each later step looks at the board again before it moves anything.
#include "board/MathController.h"
#include "rules/CellCode.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"

namespace sl {

namespace {
constexpr int kHintPropId = 1;
int hintCount() { return ProfileManager::Instance().getHintCount(); }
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
        ProfileManager::Instance().addHintCount(-1, "level_prop", "");
        Seams::analytics().log(LevelPropEvent{board.getLogLevelId(), kHintPropId, board.levelType(), board._difficult});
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
    if (Seams::ads().isRVReady(RewardKind::Tips)) {
        Seams::ads().showRewardVideo(
            RewardKind::Tips,
            [self, spend](bool watched) {
                if (!watched || !self) return;
                ProfileManager::Instance().addHintCount(1, "ad", "");
                if (self->_hint()) spend(*self);
                self->refreshHint();
            },
            "");
        return;
    }
    onClickPause();
    auto resume = [self] {
        if (self) self->onClickResume();
    };
    auto again = [self] {
        if (!self) return;
        self->onClickResume();
        self->onClickHint();
    };
    _mode->openNoAd(again, resume);
}

void MathController::sendNumberHome(GridItem* cell) {
    const board::MoveOutcome out = liveState().sendHome(cell->getRow(), cell->getCol());
    showMove(out);
    for (int back : out.tilesHome) sendTileHome(back, cell->node()->position());
    playSound("number_fly");
}

board::Busy MathController::busyNow() const {
    board::Busy busy;
    for (const auto& f : _flights) {
        if (f.target) busy.cells.emplace_back(f.target->getRow(), f.target->getCol());
        if (const int i = tileIndex(f.tile.get()); i >= 0) busy.tiles.push_back(i);
    }
    return busy;
}

void MathController::hintFlyIn(const Ref<GridItem>& tile, const Ref<GridItem>& target) {
    _flyAnimFlag = false;
    if (!target || target->getFillValue() == cellcode::Fixed) return;
    int index = tileIndex(tile.get());
    // A drag during the wait may have placed this tile elsewhere: fly a free one of the number.
    if (index < 0 || _state.tray()[static_cast<size_t>(index)].used || isFlyingTile(tile.get())) {
        index = -1;
        for (size_t i = 0; i < _state.tray().size() && index < 0; ++i)
            if (_state.tray()[i].value == target->getValue() && !_state.tray()[i].used && !isFlyingTile(tileView(static_cast<int>(i))))
                index = static_cast<int>(i);
    }
    GridItem* flying = tileView(index);
    if (!flying) {
        Log::error("[MathController] the hint's number is no longer in the tray");
        return;
    }
    flyGo = Ref<GridItem>(flying);
    _state.setSelected(target->getRow(), target->getCol());
    flyToSelectGrid(true);
}

bool MathController::_hint() {
    const auto plan = _state.planHint(busyNow());
    GridItem* target = plan ? cellAt(plan->row, plan->col) : nullptr;
    if (!target) return false;
    Ref<GridItem> targetRef(target);

    if (plan->freeTile >= 0 && !plan->clearsWrong) {
        flyGo = Ref<GridItem>(tileView(plan->freeTile));
        _state.setSelected(target->getRow(), target->getCol());
        flyToSelectGrid(true);
        return true;
    }

    if (plan->freeTile >= 0) {
        _flyAnimFlag = true;
        sendNumberHome(target);
        Ref<GridItem> tileRef(tileView(plan->freeTile));
        auto seq = Tweens::sequence(Owner(this));
        seq.appendInterval(0.5f);
        seq.appendCallback([this, tileRef, targetRef] { hintFlyIn(tileRef, targetRef); });
        return true;
    }

    if (plan->noTile) {
        // No tile carries the answer: nothing moves and no hint is spent.
        Log::error("optionGrid is null");
        return false;
    }
    _flyAnimFlag = true;
    if (plan->clearsWrong) sendNumberHome(target);
    auto robbed = std::make_shared<Ref<GridItem>>();
    auto seq = Tweens::sequence(Owner(this));
    seq.appendInterval(0.3f);
    seq.appendCallback([this, targetRef, robbed] {
        // The board may have changed during the wait: the cell to rob is chosen now.
        const auto from = targetRef ? _state.robFor(targetRef->getRow(), targetRef->getCol(), busyNow()) : std::nullopt;
        GridItem* rob = from ? cellAt(from->first, from->second) : nullptr;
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
