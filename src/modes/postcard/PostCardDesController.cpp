/*
 * Shows an activity's description popup, whose tips appear one after another. Open hides the tips
 * and builds one sequence that reveals them; onClose does nothing until the last step of that
 * sequence sets _clickFlag.
 */
#include "modes/postcard/PostCardDesController.h"

#include "foundation/core/Util.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPathHelper.h"
#include "platform/anim/Sequence.h"
#include "platform/anim/Tweens.h"
#include "progress/activities/ActivityBase.h"

namespace sl {

PostCardDesController* PostCardDesController::createAndPopup(ActivityBase* activity) {
    if (!activity) return nullptr;
    activity->bindAtlas();
    UIPathHelper::setUIPath("PostCardDesController", activity->getDesPrefabPath());
    return UIManager::Instance()->OpenPopup<PostCardDesController>({activity});
}

void PostCardDesController::Open(const UIArgs& args) {
    backAlpha = 220;
    UIPopupBase::Open(args);
    for (const auto& tip : tipNodeList)
        if (tip) tip->setActive(false);
    Ref<PostCardDesController> self(this);
    Sequence seq = Tweens::sequence(this);
    // Each delay counts from the previous step, so delays of 1 and 2 would show the second tip
    // after 3.
    for (size_t i = 0; i < std::size(tipDelays); ++i) {
        seq.appendInterval(tipDelays[i]).appendCallback([self, i] {
            // With fewer tips than delays, the spare steps show nothing, but their waits still
            // pass before the popup can be closed.
            if (!self || i >= self->tipNodeList.size()) return;
            if (Node* tip = self->tipNodeList[i].get()) {
                tip->setActive(true);
                Util::popupAnim(tip);
            }
        });
    }
    seq.appendCallback([self] {
        if (self) self->_clickFlag = true;
    });
}

void PostCardDesController::onClose() {
    if (_clickFlag) Close();
}

} // namespace sl
