/*
 * Plays a victory figure with confetti and then hides the popup by itself. Open stores the
 * arguments and plays the sound; the visible part waits for ShowOver, which also starts the hide
 * timer. The _shown flag lets that part run once per instance.
 */
#include "modes/result/LevelVictoryController.h"

#include "foundation/content/ResManager.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/EffectManager.h"
#include "foundation/ui/UIAnimBridge.h"
#include "foundation/ui/UILayoutBridge.h"
#include "foundation/ui/UIManager.h"
#include "platform/anim/Timers.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace sl {

LevelVictoryController* LevelVictoryController::createAndPopup(BoardScreenRef gameController, int level, bool daily,
                                                               int64_t dateTime) {
    // Argument 1 is unused, as the popup's readers expect the level at 2.
    return UIManager::Instance()->OpenPopup<LevelVictoryController>(
        {gameController, std::any(), level, daily, dateTime});
}

void LevelVictoryController::Open(const UIArgs& args) {
    backAlpha = 0;
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _gameController = argAt<BoardScreenRef>(args, 0);
    _level = argAt<int>(args, 2);
    _daily = argAt<bool>(args, 3);
    _dateTime = argAt<int64_t>(args, 4);
    AudioManager::Instance().playSound("level_win");
}

void LevelVictoryController::ShowOver() {
    UIPopupBase::ShowOver();
    // A repeated call would otherwise add a second figure and a second timer.
    if (_shown) return;
    _shown = true;
    if (Node* parent = animNode.get()) {
        ResAssetPtr rabbit = ResManager::Instance().LoadScenePrefab("Main", "Rabbit");
        std::string error;
        // A failed prefab load leaves error empty, so the log line then ends without a reason; the
        // confetti still plays.
        Node* figure = rabbit ? instantiateLayout(*rabbit, parent, &error) : nullptr;
        if (figure) animSetTrigger(animatorOf(figure), "open");
        else Log::error("[LevelVictory] no Rabbit figure: " + error);
        EffectManager::Instance()->showParticleEffect("lihua", parent, Vec3(0, 0, 0));
    }
    // Outside the animNode test, so the popup hides itself even with nothing to animate.
    Ref<LevelVictoryController> self(this);
    Timers::after(Owner(this), HideDelay, [self] {
        if (self) self->FakeHide(false);
    });
}

} // namespace sl
