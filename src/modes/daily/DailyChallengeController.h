#pragma once
// The daily challenge's tab of the main page: a month calendar from June 2023 to this month with
// its day cells, the month's trophy and finished count, the month arrows and the start button.
// It is the screen a day's board comes from and goes back to; the main screen under it does the
// fading. When the month shown is full after a win, ten medals fly to the trophy and the month's
// animation plays, with touches blocked until the end.
//
// Lifetime: one per main page, built into the page's daily host. Its bus listeners live from its
// first frame until it is destroyed; the medal flight's tweens and timer are its own.
#include <vector>

#include "board/IBoardScreen.h"
#include "foundation/content/ResAsset.h"
#include "foundation/core/EventManager.h"
#include "modes/ModeFactory.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class ComponentRegistry;
class DailyChallengeItemController;
class GameController;

class DailyChallengeController : public ComponentOf<DailyChallengeController>, public IBoardScreen {
public:
    static constexpr int kMedals = 10;
    static constexpr float kMedalGap = 0.1f, kMedalPath = 0.5f, kMonthAnim = 2.1f;

    Ref<Node> content;
    Ref<Text> completeLabel;
    Ref<Image> iconAd;
    Ref<Text> monthLabel;
    Ref<Image> trophyImage, trophyImageExt;
    Ref<Node> btnLeft, btnRight;
    Ref<Button> btnStart;
    Ref<Text> btnLabel;
    Ref<GridLayoutGroup> calendarLayout;
    Ref<Animator> animator;
    Ref<Node> animNode, medal, calendarBack;
    ResAssetPtr commonAtlas;

    std::string typeName() const override { return "DailyChallengeController"; }
    void start() override;
    void onDestroy() override;

    void init(GameController* gameController);
    void refreshCalendar(bool anim, std::function<void()> callback);
    CivilTime getRecommendDate() const;
    void onSelectDay(DailyChallengeItemController* cell);
    void hideSelectItem();
    Vec3 getSelectItemPos() const;

    void onClickStart();
    void onClickInfo();
    void onClickTrophy();
    void onClickLeft();
    void onClickRight();

    // What is shown, for the screens over it and for tests.
    const CivilTime& selectMonth() const { return _selectMonth; }
    DailyChallengeItemController* selectDayItem() const { return _selectDayItem.get(); }
    const std::vector<Ref<DailyChallengeItemController>>& items() const { return _items; }
    bool flying() const { return _flying; }

    // --- the screen its boards come from ---
    IModeSource& modes() override { return _modes; }
    void fadeOut(float seconds) override;
    void fadeIn(float seconds) override;
    void onHome() override;
    void hideMergeMain() override;
    void onClickDailyChallenge() override;

private:
    void onDailyComplete(IEventParam*);
    void onDailyGoHome(IEventParam*);
    void onThemeChange(IEventParam*);
    void styleStartButton();
    void setTrophyLook(bool finished);
    void flyMedal(std::function<void()> callback);
    void monthAnimEnd(std::function<void()> callback);

    Ref<GameController> _gameController;
    std::vector<Ref<DailyChallengeItemController>> _items;
    Ref<DailyChallengeItemController> _selectDayItem;
    CivilTime _selectMonth;
    ModeFactory _modes;
    bool _listening = false;
    bool _flying = false;
};

void registerDailyChallengeController(ComponentRegistry& registry);

} // namespace sl
