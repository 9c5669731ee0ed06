#pragma once
// ActivityHomeItem: a running activity's card on the home page, with its name and the time
// left; a click opens the activity's main screen. It hides (and stays) when the time runs out,
// asking for the end popup when the home page is idle, and when every card is complete.
#include "foundation/core/EventManager.h"
#include "modes/postcard/PostCardHost.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sl {

class ActivityBase;

class ActivityHomeItem : public ComponentOf<ActivityHomeItem> {
public:
    Ref<Text> timeLabel, activityNameLabel;
    bool onceFlag = false;

    // The pack's "ActivityHomeItem" layout under `parent`, or null (with one log line) when the
    // pack is missing or its layout cannot be built.
    static ActivityHomeItem* createHomeItem(ActivityBase* activity, Node* parent);
    void init(PostCardHostRef controller, ActivityBase* activity);
    void onClick();
    void onDestroy() override;

    std::string typeName() const override { return "ActivityHomeItem"; }

private:
    void refreshTime();
    void onFinishAll(IEventParam*);
    void hide();

    PostCardHostRef _gameController;
    ActivityBase* _activity = nullptr; // the manager keeps activities for the whole run
    bool _listening = false;
};

} // namespace sl
