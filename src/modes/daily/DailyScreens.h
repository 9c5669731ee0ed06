#pragma once
// The home page's daily part as the daily screens give it: the calendar built into the page's
// daily host from its pack the first time it is asked for, the card on the home tab, and the
// trophies. Installed for a main screen; the main screen reaches them only through the part.
#include <memory>

#include "progress/seams/IHomeParts.h"
#include "platform/scene/Ref.h"

namespace sl {

class DailyChallengeController;
class DailyChallengeHomeItem;
class GameController;

class DailyScreens : public IDailyPart {
public:
    explicit DailyScreens(GameController* gameController);

    // Makes the daily part of `gameController` the one the home page reaches.
    static std::shared_ptr<DailyScreens> install(GameController* gameController);

    void initDailyTab() override;
    void initDailyHomeItem() override;
    void openTrophies() override;
    void hideDailySelectItem() override;
    std::optional<Vec3> dailySelectedDayPosition() override;

    // The calendar, built on first use; null when its layout cannot be built.
    DailyChallengeController* calendar();
    DailyChallengeHomeItem* homeItem();

private:
    Ref<GameController> _gameController;
    Ref<Node> _tab;
    bool _tabTried = false;
};

} // namespace sl
