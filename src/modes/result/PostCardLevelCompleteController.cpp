/*
 * Shows the post-card result popup and takes the player back to the main screen. createAndPopup
 * packs its inputs into a positional argument list, which Open unpacks. The shared result base
 * does the board layout, and leaving runs as one animation sequence that ends in Close.
 */
#include "modes/result/PostCardLevelCompleteController.h"

#include <limits>

#include "board/MathController.h"
#include "modes/result/MainScreen.h"
#include "foundation/core/EventManager.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/ui/UIManager.h"

namespace sl {

namespace {
constexpr float Keep = std::numeric_limits<float>::quiet_NaN();
const LevelResultBase::AdaptationTable kAdaptation{
    {400, -450, 0, 0},
    {120, -60, 100, -73},
    {280, Keep, 0, 0},
};
} // namespace

PostCardLevelCompleteController* PostCardLevelCompleteController::createAndPopup(BoardScreenRef gameController, MathController* mergeController, const ResultItemMap& itemMap, int difficult,
    int time, const SpriteRef& background) {
    // The order is a contract: Open reads the background back by index, as entry 5 counting from
    // 0.
    return UIManager::Instance()->OpenPopup<PostCardLevelCompleteController>(
        {gameController, mergeController, itemMap, difficult, time, background});
}

void PostCardLevelCompleteController::Open(const UIArgs& args) {
    openScreen(args);
    const SpriteRef background = argAt<SpriteRef>(args, 5);
    // In the dark theme the layout's own background stays.
    if (ThemeManager::Instance().getTheme() == Theme::LightMode && !background.empty() && backgroundImage)
        backgroundImage->setSprite(background.atlas, background.sprite);
    openWithBoard(args, kAdaptation, false);
    requestInterstitialLater();
}

void PostCardLevelCompleteController::onClickBack() {
    // A refused press returns before the sequence is built, so the event and the return home don't
    // run for it.
    if (!acceptPress()) return;
    Ref<PostCardLevelCompleteController> self(this);
    fadeOutContent()
        .appendCallback([self] {
            // These callbacks run later, during the sequence, so each tests self again. The event
            // goes out before onHome, and Close comes only after the hole animation.
            if (!self) return;
            EventManager::Instance().TriggerEvent(EventManager::Keys::PostCardLevelComplete);
            MainScreen::onHome(self->gameController());
        })
        .append(openHole())
        .appendCallback([self] {
            if (self) self->Close();
        });
}

} // namespace sl
