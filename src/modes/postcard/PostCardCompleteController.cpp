/*
 * Opens the activity pack's completion popup and announces the finished activity when its button
 * is pressed.
 */
#include "modes/postcard/PostCardCompleteController.h"

#include "foundation/core/EventManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPathHelper.h"
#include "progress/activities/ActivityBase.h"

namespace sl {

PostCardCompleteController* PostCardCompleteController::createAndPopup(ActivityBase* activity) {
    if (!activity) return nullptr;
    activity->bindAtlas();
    // The path has to be set before OpenPopup, which is given only the type and the activity.
    UIPathHelper::setUIPath("PostCardCompleteController", activity->getCompletePrefabPath());
    return UIManager::Instance()->OpenPopup<PostCardCompleteController>({activity});
}

void PostCardCompleteController::Open(const UIArgs& args) {
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
}

void PostCardCompleteController::onClose() {
    // Raised here and not in Close, so closing the popup by another route does not announce the
    // finish.
    EventManager::Instance().TriggerEvent(EventManager::Keys::PostCardLevelFinishAll);
    Close();
}

} // namespace sl
