/*
 * Ties the names used in the activity packs' layouts to the C++ members of the post-card screens.
 * Each type is added to the given registry with the references a layout can fill in and the
 * methods its buttons can call. This has to happen before such a layout is built:
 * ActivityHomeItem::createHomeItem, for one, looks for its component on the node made from a
 * layout.
 */
#include "modes/postcard/PostCardComponents.h"

#include "modes/postcard/ActivityHomeItem.h"
#include "modes/postcard/PostCardCompleteController.h"
#include "modes/postcard/PostCardDesController.h"
#include "modes/postcard/PostCardEndController.h"
#include "modes/postcard/PostCardGridItem.h"
#include "modes/postcard/PostCardItem.h"
#include "modes/postcard/PostCardMainController.h"
#include "modes/postcard/PostCardStartController.h"
#include "modes/postcard/PostCardUnlockController.h"

namespace sl {

// The strings are the contract with the layouts. A C++ member can be renamed freely while its
// string stays, but a changed string loses the layouts that still use the old one.
void registerPostCardComponents(ComponentRegistry& reg) {
    reg.add<PostCardGridItem>()
        .field("gridBack", &PostCardGridItem::gridBack)
        .field("lockImage", &PostCardGridItem::lockImage)
        .field("rootNode", &PostCardGridItem::rootNode)
        .field("rootGroup", &PostCardGridItem::rootGroup, true)
        .field("button", &PostCardGridItem::button, true)
        .method("onClick", &PostCardGridItem::onClick);
    reg.add<PostCardItem>()
        .field("postCardImage", &PostCardItem::postCardImage, true)
        .field("lockNode", &PostCardItem::lockNode)
        .field("gridLayout", &PostCardItem::gridLayout, true);
    // The popup screens pass "UIPopupBase" here; the grid item, the card item and the home card
    // are registered without it.
    reg.add<PostCardMainController>("UIPopupBase")
        .field("titleLabel", &PostCardMainController::titleLabel)
        .field("timeLabel", &PostCardMainController::timeLabel)
        .field("imageLabel", &PostCardMainController::imageLabel)
        .field("imageNode", &PostCardMainController::imageNode)
        .field("pointList", &PostCardMainController::pointList)
        .field("scrollView", &PostCardMainController::scrollView, true)
        .field("rootNode", &PostCardMainController::rootNode, true)
        .field("horizontalLayoutGroup", &PostCardMainController::horizontalLayoutGroup)
        .field("buttonLabel", &PostCardMainController::buttonLabel)
        .method("onClickPlay", &PostCardMainController::onClickPlay)
        .method("onClickInfo", &PostCardMainController::onClickInfo)
        .method("onClose", &PostCardMainController::onClose);
    reg.add<PostCardStartController>("UIPopupBase")
        .field("timeLabel", &PostCardStartController::timeLabel)
        .field("titleLabel", &PostCardStartController::titleLabel)
        .method("onEnter", &PostCardStartController::onEnter)
        .method("onClose", &PostCardStartController::onClose);
    reg.add<PostCardEndController>("UIPopupBase").method("onClose", &PostCardEndController::onClose);
    // The order inside tipNodeList matters: PostCardDesController reveals entry 0 first, and
    // entries beyond its list of delays stay hidden.
    reg.add<PostCardDesController>("UIPopupBase")
        .field("tipNodeList", &PostCardDesController::tipNodeList)
        .method("onClose", &PostCardDesController::onClose);
    reg.add<PostCardUnlockController>("UIPopupBase")
        .field("countLabel", &PostCardUnlockController::countLabel)
        .field("postCardImage", &PostCardUnlockController::postCardImage)
        .field("tipImage", &PostCardUnlockController::tipImage)
        .field("countNode", &PostCardUnlockController::countNode)
        .method("onClose", &PostCardUnlockController::onClose);
    // Bound to onClose, which raises the all-finished event and then closes; a button wired
    // straight to Close would skip the event.
    reg.add<PostCardCompleteController>("UIPopupBase").method("onClose", &PostCardCompleteController::onClose);
    // A layout may leave out either label, since ActivityHomeItem tests each one before setting
    // its text.
    reg.add<ActivityHomeItem>()
        .field("timeLabel", &ActivityHomeItem::timeLabel)
        .field("activityNameLabel", &ActivityHomeItem::activityNameLabel)
        .method("onClick", &ActivityHomeItem::onClick);
}

} // namespace sl
