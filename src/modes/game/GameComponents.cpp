/*
 * Binds the names used in layouts to C++ members for the main screen, the system-bar control and
 * the in-game popups. A field entry lets a layout fill a member with a reference, and a method
 * entry lets it name a handler. The strings are the contract with the layout data: the compiler
 * checks the member pointers but not the names beside them. Renaming a string therefore needs the
 * same change in the layouts that use it.
 */
#include "modes/game/GameComponents.h"

#include "board/MathController.h"
#include "modes/game/GameController.h"
#include "modes/game/StatusNavigationBar.h"
#include "modes/popups/GameSelectController.h"
#include "modes/popups/GuideStepPopController.h"
#include "modes/popups/PausedController.h"
#include "modes/popups/RetryConfirmController.h"
#include "modes/popups/ReviveTipsController.h"
#include "modes/popups/TutorialController.h"
#include "platform/ui/ScrollView.h"

namespace sl {

void registerGameComponents(ComponentRegistry& reg) {
    // Has no fields or methods for layouts to name; it is registered as a type alone.
    reg.add<StatusNavigationBar>();
    // The strings follow the member names letter for letter, including "onClickStastics", so a
    // spelling change on one side has to reach the other. GameController tests most of these
    // references before use, so a layout may leave such parts out.
    reg.add<GameController>()
        .field("mainNode", &GameController::mainNode, true)
        .field("bottomText", &GameController::bottomText)
        .field("bottomIcon", &GameController::bottomIcon)
        .field("bottomButton", &GameController::bottomButton)
        .field("viewList", &GameController::viewList)
        .field("dailyChallengeHomeItem", &GameController::dailyChallengeHomeItem)
        .field("dailyChallengeController", &GameController::dailyChallengeController)
        .field("statisticsController", &GameController::statisticsController)
        .field("mathController", &GameController::mathController)
        .field("statusNavigationBar", &GameController::statusNavigationBar)
        .field("centerRoot", &GameController::centerRoot)
        .field("otherRoot", &GameController::otherRoot)
        .field("titleRoot", &GameController::titleRoot)
        .field("btnRoot", &GameController::btnRoot)
        .field("bottomNode", &GameController::bottomNode)
        .field("continueNode", &GameController::continueNode)
        .field("newGameNode", &GameController::newGameNode)
        .field("progressLabel", &GameController::progressLabel)
        .field("activityScrollView", &GameController::activityScrollView)
        .field("maskImage", &GameController::maskImage)
        .method("onClickMain", &GameController::onClickMain)
        .method("onClickDailyChallenge", &GameController::onClickDailyChallenge)
        .method("onClickStastics", &GameController::onClickStastics)
        .method("onClickSetting", &GameController::onClickSetting)
        .method("onClickTutorial", &GameController::onClickTutorial)
        .method("onClickContinue", &GameController::onClickContinue)
        .method("onClickNewGame", &GameController::onClickNewGame)
        .method("onClickEndless", &GameController::onClickEndless);

    // Only the cover image is bound here; the board's other parts are not part of this list.
    reg.add<MathController>()
        .field("screenImage", &MathController::screenImage);

    // The popups below all name "UIPopupBase" in their entry, while the screen components above
    // pass no name. Each difficulty has a handler of its own, since a bound method is named
    // without an argument.
    reg.add<GameSelectController>("UIPopupBase")
        .method("onClickEasy", &GameSelectController::onClickEasy)
        .method("onClickMedium", &GameSelectController::onClickMedium)
        .method("onClickHard", &GameSelectController::onClickHard)
        .method("onClickExpert", &GameSelectController::onClickExpert)
        .method("onClose", &GameSelectController::onClose)
        .method("onClickRestart", &GameSelectController::onClickRestart);
    // Yes and no are separate handlers for the same reason; ModeBase::confirmRetry opens this
    // popup and passes it the callback for the answer.
    reg.add<RetryConfirmController>("UIPopupBase")
        .method("onClickYes", &RetryConfirmController::onClickYes)
        .method("onClickNo", &RetryConfirmController::onClickNo);
    // The one field here is the hint selection mark; the rest are button handlers.
    reg.add<PausedController>("UIPopupBase")
        .field("hintSelect", &PausedController::hintSelect)
        .method("onClickAutoHint", &PausedController::onClickAutoHint)
        .method("onMain", &PausedController::onMain)
        .method("onRetry", &PausedController::onRetry)
        .method("onContinue", &PausedController::onContinue)
        .method("onClose", &PausedController::onClose);
    // The step root and the canvas group carry the same flag as the main screen's mainNode; the
    // two labels do not.
    reg.add<GuideStepPopController>("UIPopupBase")
        .field("stepRoot", &GuideStepPopController::stepRoot, true)
        .field("canvasGroup", &GuideStepPopController::canvasGroup, true)
        .field("tipsLabel", &GuideStepPopController::tipsLabel)
        .field("contentLabel", &GuideStepPopController::contentLabel)
        .method("onClick", &GuideStepPopController::onClick);
    reg.add<ReviveTipsController>("UIPopupBase")
        .field("tipsTransform", &ReviveTipsController::tipsTransform, true)
        .method("onClose", &ReviveTipsController::onClose);
    // One handler is enough, since the tutorial popup offers nothing but closing.
    reg.add<TutorialController>("UIPopupBase").method("onClose", &TutorialController::onClose);

}

} // namespace sl
