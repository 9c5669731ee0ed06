/*
 * Binds the six endless popups to the names their layouts use, each added with UIPopupBase as its
 * base. Fields connect a layout's nodes to the members that Open and the other methods write to,
 * and methods connect its buttons to the handlers.
 */
#include "modes/endless/EndlessComponents.h"

#include "modes/endless/EndlessCompleteController.h"
#include "modes/endless/EndlessContinueController.h"
#include "modes/endless/EndlessDesController.h"
#include "modes/endless/EndlessFailedController.h"
#include "modes/endless/EndlessStageCompleteController.h"
#include "modes/endless/EndlessSubmitController.h"
#include "platform/layout/ComponentRegistry.h"

namespace sl {

// The compiler checks the member pointers but not the strings beside them. After a member is
// renamed, its string still has to match the name in the layout.
void registerEndlessComponents(ComponentRegistry& reg) {
    reg.add<EndlessContinueController>("UIPopupBase")
        .field("stageLabel", &EndlessContinueController::stageLabel)
        .method("onClickContinue", &EndlessContinueController::onClickContinue)
        .method("onClickNew", &EndlessContinueController::onClickNew)
        .method("onClickClose", &EndlessContinueController::onClickClose);
    // Has no fields, as its code changes nothing in the layout; only the close button needs a
    // handler.
    reg.add<EndlessDesController>("UIPopupBase").method("onClickClose", &EndlessDesController::onClickClose);
    reg.add<EndlessSubmitController>("UIPopupBase")
        .field("skipNode", &EndlessSubmitController::skipNode)
        .field("tipGroup", &EndlessSubmitController::tipGroup)
        .method("onClickYes", &EndlessSubmitController::onClickYes)
        .method("onClickNo", &EndlessSubmitController::onClickNo)
        .method("onClickSkip", &EndlessSubmitController::onClickSkip);
    reg.add<EndlessStageCompleteController>("UIPopupBase")
        .field("stageLabel", &EndlessStageCompleteController::stageLabel)
        .field("scoreLabel", &EndlessStageCompleteController::scoreLabel)
        .method("onClickNext", &EndlessStageCompleteController::onClickNext);
    // Both handlers here record an answer before closing, unlike the continue question above,
    // whose onClickClose leaves without one.
    reg.add<EndlessFailedController>("UIPopupBase")
        .field("stageLabel", &EndlessFailedController::stageLabel)
        .field("scoreLabel", &EndlessFailedController::scoreLabel)
        .method("onClickContinue", &EndlessFailedController::onClickContinue)
        .method("onClickGiveUp", &EndlessFailedController::onClickGiveUp);
    // The best labels are filled by the popup's own Open, while stageLabel and scoreLabel are
    // handed to showRun.
    reg.add<EndlessCompleteController>("UIPopupBase")
        .field("stageLabel", &EndlessCompleteController::stageLabel)
        .field("scoreLabel", &EndlessCompleteController::scoreLabel)
        .field("bestStageLabel", &EndlessCompleteController::bestStageLabel)
        .field("bestScoreLabel", &EndlessCompleteController::bestScoreLabel)
        .method("onClickNewGame", &EndlessCompleteController::onClickNewGame)
        .method("onClickHome", &EndlessCompleteController::onClickHome);
}

} // namespace sl
