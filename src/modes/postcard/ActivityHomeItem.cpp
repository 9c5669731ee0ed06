/*
 * Builds an activity's card from its pack layout and keeps its time label current. createHomeItem
 * only makes the card; init must follow, as it stores the host and the activity, subscribes to the
 * all-finished event and starts the one-second refresh. Time running out and that event both end
 * in hide, which switches the node off and tells the host.
 */
#include "modes/postcard/ActivityHomeItem.h"

#include "foundation/content/ResManager.h"
#include "foundation/text/TableManager.h"
#include "foundation/ui/UILayoutBridge.h"
#include "modes/postcard/PostCardMainController.h"
#include "platform/anim/Timers.h"
#include "platform/core/Log.h"
#include "progress/activities/ActivityBase.h"
#include "progress/seams/Seams.h"

namespace sl {

ActivityHomeItem* ActivityHomeItem::createHomeItem(ActivityBase* activity, Node* parent) {
    if (!activity || !activity->isResExist()) return nullptr;
    activity->bindAtlas();
    // Preset for the case where no layout loads; the later steps can replace it with their own
    // reason before the single log line below.
    std::string why = "no layout ActivityHomeItem in " + activity->getResPath();
    ResAssetPtr layout = ResManager::Instance().LoadActivityPrefab(activity->getActivityName(), "ActivityHomeItem");
    Node* n = layout ? instantiateLayout(*layout, parent, &why) : nullptr;
    ActivityHomeItem* item = n ? n->getComponent<ActivityHomeItem>() : nullptr;
    if (n && !item) {
        why = "the layout ActivityHomeItem has no ActivityHomeItem";
        // The node was already built under the parent, so it is destroyed rather than left on the
        // page as a card nobody controls.
        n->destroy();
    }
    if (!item) Log::error("[ActivityHomeItem] " + activity->getActivityName() + " has no home card: " + why);
    return item;
}

void ActivityHomeItem::init(PostCardHostRef controller, ActivityBase* activity) {
    _gameController = controller;
    _activity = activity;
    // Without its text table yet, the layout's own name stays.
    if (const std::string name = TableManager::getActivityNameByKey(activity->getActivityName()); activityNameLabel && !name.empty())
        activityNameLabel->setText(name);
    // Remembered so that a repeated init adds no second listener and onDestroy removes only what
    // was added.
    if (!_listening) {
        EventManager::Instance().AddListener(EventManager::Keys::PostCardLevelFinishAll, this, &ActivityHomeItem::onFinishAll);
        _listening = true;
    }
    refreshTime();
    Ref<ActivityHomeItem> self(this);
    Timers::every(this, 1.f, [self] {
        if (self) self->refreshTime();
    });
}

void ActivityHomeItem::refreshTime() {
    if (!_activity) return;
    if (timeLabel) timeLabel->setText(_activity->getLeftTimeInStr());
    // With time left this returns. The first call that finds 0 or less sets onceFlag, so hiding
    // and asking for the end popup happen once, however many ticks follow.
    if (_activity->getLeftTime() > 0 || onceFlag) return;
    onceFlag = true;
    hide();
    if (_gameController && _gameController->onMainPage()) Seams::activityPart().checkActivityPopEnd();
}

void ActivityHomeItem::onFinishAll(IEventParam*) { hide(); }

void ActivityHomeItem::hide() {
    node()->setActive(false);
    if (_gameController) _gameController->homeCardHidden();
}

void ActivityHomeItem::onClick() { PostCardMainController::createAndPopup(_gameController, _activity); }

void ActivityHomeItem::onDestroy() {
    // The bus may already be gone when the card is destroyed during shutdown, so its existence is
    // checked before it is used.
    if (!_listening || !EventManager::InstanceExists()) return;
    _listening = false;
    EventManager::Instance().RemoveListener(EventManager::Keys::PostCardLevelFinishAll, this, &ActivityHomeItem::onFinishAll);
}

} // namespace sl
