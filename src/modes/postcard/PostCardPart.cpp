/*
 * Answers the home page's activity requests: the activity manager names the activity that is due,
 * open or asked for, and the matching popup, card or sprite is made from it. The host given at
 * install is passed on to the start popup and the home card.
 */
#include "modes/postcard/PostCardPart.h"

#include "modes/postcard/ActivityHomeItem.h"
#include "modes/postcard/PostCardEndController.h"
#include "modes/postcard/PostCardStartController.h"
#include "progress/activities/ActivityManager.h"
#include "progress/seams/Seams.h"

namespace sl {

void PostCardPart::install(PostCardHostRef controller) { Seams::setActivityPart(std::make_shared<PostCardPart>(controller)); }

// A popup is marked shown only once it opened: a pack without its layout leaves it due.
bool PostCardPart::checkActivityPopStart() {
    ActivityBase* activity = ActivityManager::Instance().dueStartPopup();
    if (!activity || !PostCardStartController::createAndPopup(_controller, activity)) return false;
    activity->finishShowStartView();
    return true;
}

void PostCardPart::checkActivityPopEnd() {
    ActivityBase* activity = ActivityManager::Instance().dueEndPopup();
    if (activity && PostCardEndController::createAndPopup(activity)) activity->finishShowEndView();
}

// The item gets its host and activity only after it was created; null tells the caller that no
// card was added.
Node* PostCardPart::createActivityHomeItem(int activityId, Node* content) {
    ActivityBase* activity = ActivityManager::Instance().findActivity(activityId);
    ActivityHomeItem* item = ActivityHomeItem::createHomeItem(activity, content);
    if (!item) return nullptr;
    item->init(_controller, activity);
    return item->node();
}

SpriteRef PostCardPart::postCardBackground() {
    ActivityBase* open = ActivityManager::Instance().getOpenActivity();
    // With no open activity the result is an empty sprite reference.
    return open ? open->getSpriteByName("background") : SpriteRef{};
}

} // namespace sl
