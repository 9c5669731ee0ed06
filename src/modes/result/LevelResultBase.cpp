/*
 * Supplies the steps from which the result screens assemble their opening and leaving. An opening
 * calls openScreen first, then layout, fade-in, celebration and figures; a leaving chains
 * fadeOutContent and openHole in the order the screen needs. Two flags gate the buttons: _animFlag
 * for a passing block and onceFlag for a departure already begun. The hole's radius and centre are
 * kept in the background's material, not in members.
 */
#include "modes/result/LevelResultBase.h"

#include <cmath>

#include "board/BoardDevice.h"
#include "board/CellCentring.h"
#include "board/MathController.h"
#include "progress/seams/Seams.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/EffectManager.h"
#include "foundation/text/LocaleManager.h"
#include "platform/anim/Timers.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

namespace {

// A difficulty outside 1 to 4 gives an empty text, which blanks the label.
std::string difficultyText(int difficult) {
    switch (difficult) {
    case 1: return LocaleManager::L(EnumTextKey::difficulty_easy);
    case 2: return LocaleManager::L(EnumTextKey::difficulty_medium);
    case 3: return LocaleManager::L(EnumTextKey::difficulty_hard);
    case 4: return LocaleManager::L(EnumTextKey::difficulty_expert);
    default: return {};
    }
}

void shiftY(Node* n, float dy) {
    if (!n || dy == 0) return;
    Vec2 p = n->anchoredPosition();
    n->setAnchoredPosition({p.x, p.y + dy});
}

} // namespace

// Does not call openScreen; the caller must have done so. The flip value is passed separately, as
// its place in the list is the caller's affair.
void LevelResultBase::openWithBoard(const UIArgs& args, const AdaptationTable& table, bool flip) {
    _gameController = argAt<BoardScreenRef>(args, 0);
    _mathController = Ref<MathController>(argAt<MathController*>(args, 1));
    const ResultItemMap itemMap = argAt<ResultItemMap>(args, 2);
    const int difficult = argAt<int>(args, 3);
    const int time = argAt<int>(args, 4);
    AudioManager::Instance().playSound("level_finish");
    adaptLayout(table);
    fadeIn();
    celebrate();
    showTimeAndDifficulty(time, difficult);
    buildResultBoard(itemMap, flip);
}

void LevelResultBase::openScreen(const UIArgs& args) {
    backAlpha = 0;
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
}

// Nothing here clears onceFlag again, so a double tap, or a press on another button during the
// leaving sequence, is refused.
bool LevelResultBase::acceptPress() {
    if (_animFlag || onceFlag) return false;
    onceFlag = true;
    return true;
}

// The offsets are absolute but the shifts are added to the current position, so calling this twice
// on one screen would move topNode and bottomNode twice. A shift of -60 takes a node from y 100 to
// 40.
void LevelResultBase::adaptLayout(const AdaptationTable& table) {
    const board::DeviceFacts f = BoardDevice::facts();
    // The long-screen test comes first.
    const Adaptation& a = f.longScreen ? table.longScreen : f.pad ? table.pad : table.other;
    if (Node* root = contentRoot.get()) {
        if (!std::isnan(a.bottom)) root->setOffsetMin({root->offsetMin().x, a.bottom});
        if (!std::isnan(a.top)) root->setOffsetMax({root->offsetMax().x, a.top});
    }
    shiftY(topNode.get(), a.topShift);
    shiftY(bottomNode.get(), a.bottomShift);
}

void LevelResultBase::fadeIn() {
    _animFlag = true;
    setSlider(0);
    CanvasGroup* group = canvasGroup.get();
    Ref<LevelResultBase> self(this);
    // Asks keepBlocked when the fade ends, not when it starts, so a block raised in between, such
    // as a pending prompt, still counts.
    auto ended = [self] {
        if (self) self->_animFlag = self->keepBlocked();
    };
    // With no group to fade there is no tween to wait for, so the flag is settled at once.
    if (!group) {
        ended();
        return;
    }
    group->setAlpha(0.4f);
    WidgetTweens::fade(group, 1.f, FadeInTime).onComplete(ended);
}

void LevelResultBase::celebrate() {
    EffectManager::Instance()->showParticleEffect("yanhua", node(), Vec3(0, 0, 0));
    AudioManager::Instance().playSound("fireworks");
    if (Image* light = lightImage.get()) {
        Node* n = light->node();
        n->setLocalEulerZ(0);
        // One turn in 20 s is 18 degrees a second; linear easing with a restart at the full turn
        // hides the seam between loops.
        Tweens::rotate(n, -360.f, 20.f).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
    }
}

void LevelResultBase::showTimeAndDifficulty(int seconds, int difficult) {
    if (timeLabel) timeLabel->setText(TimeUtil::second2String(seconds, true));
    if (difficultLabel) difficultLabel->setText(difficultyText(difficult));
}

// The cell side is worked out from the content's width and the number of rows. Null cells are
// skipped but keep their row and column, so the copies stay in their places.
void LevelResultBase::buildResultBoard(const ResultItemMap& itemMap, bool flip) {
    Node* content = contentNode.get();
    if (!content) return;
    const int L = static_cast<int>(itemMap.size());
    const int side = resultCellSide(content->size().x, L);
    for (int r = 0; r < L; ++r) {
        const auto& row = itemMap[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const GridItem* cell = row[static_cast<size_t>(c)].get();
            if (!cell) continue;
            GridItem* copy = GridItem::createGridItem(content);
            if (!copy) return; // logged; the screen goes on without its small board
            copy->initResult(r, c, cell->getValue(), cell->getFillValue(), L, side, flip, false);
        }
    }
    // Comes after the loop because it needs the finished set of cells.
    centreUsedCells(*content);
}

// The timer belongs to this screen, but the request itself captures nothing from it. A press at
// 0.2 s closes the screen at about 1.5 s, so the request at 1 s still goes out.
void LevelResultBase::requestInterstitialLater() {
    Timers::after(Owner(this), InterstitialDelay, [] {
        Seams::ads().checkShowInterstitial([] {}, Placement, false);
    });
}

void LevelResultBase::setSlider(float radius) {
    if (backgroundImage) backgroundImage->ownMaterial().setFloat("_Slider", radius);
}

float LevelResultBase::slider() const {
    const Image* bg = backgroundImage.get();
    return bg && bg->material() ? bg->material()->getFloat("_Slider") : 0.f;
}

void LevelResultBase::setHoleCenter(Vec2 p) {
    if (backgroundImage) backgroundImage->ownMaterial().setVector("_Center", {p.x, p.y, 0, 0});
}

// Without a background or material the result is (0, 0), which can't be told from a hole centred
// there.
Vec2 LevelResultBase::holeCenter() const {
    const Image* bg = backgroundImage.get();
    if (!bg || !bg->material()) return {};
    const auto v = bg->material()->getVector("_Center");
    return {v[0], v[1]};
}

// The growth is even: radius 750 after 0.25 s, 1500 after 0.5 s.
TweenHandle LevelResultBase::openHole() {
    Ref<LevelResultBase> self(this);
    return Tweens::value(Owner(this), 0.f, HoleRadius, 0.5f, [self](float v) {
               if (self) self->setSlider(v);
           })
        .setEase(Ease::Linear);
}

Sequence LevelResultBase::fadeOutContent() {
    Sequence seq = Tweens::sequence(Owner(this));
    if (CanvasGroup* g = rootCanvasGroup.get()) seq.append(WidgetTweens::fade(g, 0.f, 0.5f));
    else seq.appendInterval(0.5f);
    seq.appendInterval(0.3f);
    return seq;
}

} // namespace sl
