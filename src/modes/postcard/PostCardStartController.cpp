/*
 * Opens the start popup of an activity, shows its name and its remaining time, and leads on to the
 * main screen. Host and activity arrive as arguments zero and one, in that order, and onEnter
 * hands both on.
 */
#include "modes/postcard/PostCardStartController.h"

#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPathHelper.h"
#include "modes/postcard/PostCardMainController.h"
#include "platform/anim/Timers.h"
#include "progress/activities/ActivityBase.h"

namespace sl {

PostCardStartController* PostCardStartController::createAndPopup(PostCardHostRef controller, ActivityBase* activity) {
    if (!activity) return nullptr;
    activity->bindAtlas();
    UIPathHelper::setUIPath("PostCardStartController", activity->getStartPrefabPath());
    return UIManager::Instance()->OpenPopup<PostCardStartController>({controller, activity});
}

void PostCardStartController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    _controller = argAt<PostCardHostRef>(args, 0);
    _activity = argAt<ActivityBase*>(args, 1);
    if (!_activity) return;
    Ref<PostCardStartController> self(this);
    auto refresh = [self] {
        if (self && self->timeLabel) self->timeLabel->setText(self->_activity->getLeftTimeInStr());
    };
    // Called once directly, since the timer's first tick comes a second later and the label would
    // show the layout's text until then.
    refresh();
    Timers::every(this, 1.f, refresh);
    if (titleLabel) titleLabel->setText(_activity->getActivityShowName());
}

void PostCardStartController::onEnter() {
    // The main screen opens first, while this popup still holds the host and activity.
    PostCardMainController::createAndPopup(_controller, _activity);
    Close();
}

void PostCardStartController::onClose() { Close(); }

} // namespace sl
