/*
 * Registers the result screens, popups and tips under the field and method names that layouts use.
 * The members that several classes share are listed once in the two templates, and each class then
 * adds its own. Registration only describes the types; no screen is created here.
 */
#include "modes/result/ResultComponents.h"

#include "board/MathController.h"
#include "modes/result/CountDown.h"
#include "modes/result/DailyChallengeCompleteController.h"
#include "modes/result/FailedController.h"
#include "modes/result/LevelCompleteController.h"
#include "modes/result/LevelVictoryController.h"
#include "modes/result/NoAdController.h"
#include "modes/result/PostCardLevelCompleteController.h"
#include "modes/result/TextTipController.h"
#include "modes/result/TipsController.h"
#include "foundation/ui/UIManager.h"
#include "platform/layout/ComponentRegistry.h"

namespace sl {

namespace {

// T is the concrete screen, because the builder is typed by it. A class can use this list only if
// it has all these members, its own or inherited, and accessible from here.
template <class T> void resultFields(TypeBuilder<T>& b) {
    b.field("canvasGroup", &T::canvasGroup, true)
        .field("rootCanvasGroup", &T::rootCanvasGroup, true)
        .field("lightImage", &T::lightImage)
        .field("backgroundImage", &T::backgroundImage, true)
        .field("timeLabel", &T::timeLabel)
        .field("difficultLabel", &T::difficultLabel)
        .field("contentNode", &T::contentNode)
        .field("contentRoot", &T::contentRoot)
        .field("topNode", &T::topNode)
        .field("bottomNode", &T::bottomNode)
        .field("rootNode", &T::rootNode);
}

// Serves the two popups that wait for a video. onClickAd is bound here, so a popup using this list
// must not need a separate entry for its video button.
template <class T> void waitFields(TypeBuilder<T>& b) {
    b.field("tryAgainButton", &T::tryAgainButton)
        .field("noInternetButton", &T::noInternetButton)
        .field("countDown", &T::countDown)
        .field("adIcon", &T::adIcon)
        .method("onClickAd", &T::onClickAd);
}

} // namespace

// The compiler checks the member pointers but not the strings beside them. Renaming a member is
// therefore harmless to layouts as long as its string stays, while changing a string breaks any
// layout that still uses the old one.
void registerResultComponents(ComponentRegistry& reg) {
    reg.add<CountDown>().field("timeLabel", &CountDown::timeLabel).field("countDownNode", &CountDown::countDownNode);

    auto classic = reg.add<LevelCompleteController>("UIPopupBase");
    resultFields(classic);
    classic.method("onClickContinue", &LevelCompleteController::onClickContinue)
        .method("onClickMain", &LevelCompleteController::onClickMain);

    auto daily = reg.add<DailyChallengeCompleteController>("UIPopupBase");
    resultFields(daily);
    daily.field("tipLabel", &DailyChallengeCompleteController::tipLabel)
        .field("coinAnimNode", &DailyChallengeCompleteController::coinAnimNode)
        .method("onClickMain", &DailyChallengeCompleteController::onClickMain);

    // The class derives from LevelResultBase, but the name given here is UIPopupBase, so the
    // fields of the class in between are added through resultFields.
    auto postCard = reg.add<PostCardLevelCompleteController>("UIPopupBase");
    resultFields(postCard);
    postCard.method("onClickBack", &PostCardLevelCompleteController::onClickBack);

    // No click method is bound, as this popup hides itself by its own timer.
    reg.add<LevelVictoryController>("UIPopupBase").field("animNode", &LevelVictoryController::animNode);

    auto failed = reg.add<FailedController>("UIPopupBase");
    waitFields(failed);
    failed.field("contentLabel", &FailedController::contentLabel)
        .field("btnLabel", &FailedController::btnLabel)
        .method("onRestart", &FailedController::onRestart);

    auto noAd = reg.add<NoAdController>("UIPopupBase");
    waitFields(noAd);
    noAd.method("onClose", &NoAdController::onClose);

    // TextTipController::place() sets the pivot on rootNode and moves arrow to point at the
    // target; it passes over either one when it is null.
    reg.add<TextTipController>("UITipsBase")
        .field("textLabel", &TextTipController::textLabel)
        .field("rootNode", &TextTipController::rootNode)
        .field("bgNode", &TextTipController::bgNode)
        .field("arrow", &TextTipController::arrow);
    reg.add<TipsController>("UITipsBase").field("contentLabel", &TipsController::contentLabel);
}

} // namespace sl
