/*
 * Runs the result screen of a won board, from its opening to the next game or the home page. Open
 * lets the base class build the screen, then either schedules a prompt or requests an
 * interstitial. Both buttons pass through acceptPress, so whichever is taken first locks out the
 * other, and both leave through the base class's fade and hole sequences.
 */
#include "modes/result/LevelCompleteController.h"

#include <array>
#include <limits>

#include "board/BoardDevice.h"
#include "board/MathController.h"
#include "modes/result/MainScreen.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"
#include "foundation/look/AudioManager.h"
#include "foundation/ui/UIManager.h"
#include "platform/anim/Timers.h"
#include "platform/core/Log.h"

namespace sl {

namespace {
constexpr float Keep = std::numeric_limits<float>::quiet_NaN();
// The rows are long screen, pad and other; the last sets the bottom offset to 320 and keeps the
// top as laid out.
const LevelResultBase::AdaptationTable kAdaptation{
    {450, -360, 0, 0},
    {120, -60, 100, -73},
    {320, Keep, 0, 0},
};
} // namespace

LevelCompleteController* LevelCompleteController::createAndPopup(BoardScreenRef gameController,
                                                                 MathController* mergeController,
                                                                 const ResultItemMap& itemMap, int difficult,
                                                                 int time, bool flip) {
    return UIManager::Instance()->OpenPopup<LevelCompleteController>(
        {gameController, mergeController, itemMap, difficult, time, flip});
}

void LevelCompleteController::Open(const UIArgs& args) {
    openScreen(args);
    openWithBoard(args, kAdaptation, argAt<bool>(args, 5));
    if (checkPrompts()) return;
    requestInterstitialLater();
}

bool LevelCompleteController::checkPrompts() {
    const ProfileManager& profile = ProfileManager::Instance();
    _prompt = RatePromptGate::check(std::array<int, 3>{profile.rateUsShow1, profile.rateUsShow2, profile.rateUsShow3});
    if (_prompt == RatePrompt::None) return false;
    _promptPending = true;
    // Set here as well because fadeIn, called earlier, may already have cleared it. When the 0.2 s
    // fade ends later, keepBlocked sees _promptPending and holds the flag until the timer fires at
    // 1 s.
    _animFlag = true;
    Ref<LevelCompleteController> self(this);
    Timers::after(Owner(this), PromptDelay, [self] {
        if (!self) return;
        self->_promptPending = false;
        self->_animFlag = false;
        if (self->_prompt == RatePrompt::RateUs) Seams::ratingPrompts().openRateUs();
        else Seams::ratingPrompts().openLikeUs();
    });
    return true;
}

void LevelCompleteController::onClickContinue() {
    if (!acceptPress()) return;
    // The old board is cleared at the press, before the hole can reveal it; the new game starts
    // 1.3 s later, once the hole is fully open.
    if (MathController* board = _mathController.get()) board->clearView();
    Ref<LevelCompleteController> self(this);
    fadeOutContent()
        .append(openHole())
        .appendCallback([self] {
            if (!self) return;
            if (MathController* board = self->_mathController.get()) board->restartNewGame();
            else Log::warning("[LevelComplete] no board to start the next game on");
            self->Close();
        });
}

// Unlike continuing, the switch to home happens at 0.8 s, before the hole opens, so that the home
// page is already there to be seen through it.
void LevelCompleteController::onClickMain() {
    if (!acceptPress()) return;
    Ref<LevelCompleteController> self(this);
    fadeOutContent()
        .appendCallback([self] {
            if (!self) return;
            MainScreen::onHome(self->gameController());
        })
        .append(openHole())
        .appendCallback([self] {
            if (self) self->Close();
        });
}

} // namespace sl
