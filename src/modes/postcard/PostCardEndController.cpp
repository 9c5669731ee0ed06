/*
 * Opens an activity's end popup from the prefab path the activity supplies; the path is set before
 * the manager opens the popup, and the activity travels as argument zero.
 */
#include "modes/postcard/PostCardEndController.h"

#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPathHelper.h"
#include "progress/activities/ActivityBase.h"

namespace sl {

PostCardEndController* PostCardEndController::createAndPopup(ActivityBase* activity) {
    if (!activity) return nullptr;
    activity->bindAtlas();
    UIPathHelper::setUIPath("PostCardEndController", activity->getEndPrefabPath());
    return UIManager::Instance()->OpenPopup<PostCardEndController>({activity});
}

void PostCardEndController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    _activity = argAt<ActivityBase*>(args, 0);
}

} // namespace sl
