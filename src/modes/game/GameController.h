#pragma once
// GameController: the root component of the main scene. It brings the app up in its fixed
// order (awake: frame rate, language, theme, system bars; start: listeners, managers, home
// page), owns the home page with its three tabs, starts classic and endless games on the board,
// fades between the home page and the board, and schedules the reminders when the app goes to
// the background. It is the screen its boards come from and go back to: the board, the result
// screens and the in-game popups return home through it, and its mode factory makes the modes
// the board's entry points ask it for.
//
// Lifetime: one per main scene. Its bus listeners live from the first frame until it is
// destroyed; its timers and tweens are owned by it.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "board/IBoardScreen.h"
#include "foundation/content/ResAsset.h"
#include "foundation/core/EventManager.h"
#include "modes/ClassicMode.h"
#include "modes/ModeFactory.h"
#include "modes/postcard/PostCardHost.h"
#include "platform/core/ContextValue.h"
#include "platform/device/DeviceInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/TrayLayout.h"

namespace sl {

class MathController;
class ScrollView;
class StatisticsController;
class StatusNavigationBar;

// The heights of the home tab's three bands as parts of the centre area.
struct HomeBandRatios {
    float title = 0, middle = 0, buttons = 0;
};

class GameController : public ComponentOf<GameController>, public IBoardScreen, public PostCardHost {
public:
    static constexpr const char* normalLevelKey = ClassicMode::normalLevelKey;
    static inline const ContextValue<int, GameController> MainPageIndex; // 0 in each app context
    static constexpr float kWidth = 960.f;

    // --- scene parts ---
    Ref<Node> mainNode;
    // By tab index (home, daily, statistics).
    std::vector<Ref<Text>> bottomText;
    std::vector<Ref<Image>> bottomIcon;
    std::vector<Ref<Node>> bottomButton;
    std::vector<Ref<Node>> viewList;
    // Hosts of the daily card, the daily tab and the statistics tab, whose components come
    // from the modes layer.
    Ref<Node> dailyChallengeHomeItem, dailyChallengeController, statisticsController;
    Ref<MathController> mathController;
    Ref<StatusNavigationBar> statusNavigationBar;
    Ref<Node> centerRoot, otherRoot, titleRoot, btnRoot;
    Ref<Node> bottomNode;
    Ref<Node> continueNode, newGameNode;
    Ref<Text> progressLabel;
    Ref<ScrollView> activityScrollView;
    Ref<Image> maskImage;

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "GameController"; }

    // --- operations other screens call ---
    void setStatusBarMode(int mode, bool init);
    bool onMainPage() const override;
    MathController* postCardBoard() override { return mathController.get(); }
    void startGame(int difficult);
    void fadeOut(float time) override;
    void fadeIn(float time) override;
    void onHome() override;
    void hideMergeMain() override;
    void refreshStatusMode() { setStatusBarMode(_bottomIndex, false); }

    // --- scene buttons ---
    void onClickMain();
    void onClickDailyChallenge() override;
    void onClickStastics();
    // The statistics tab, built in its host from its pack the first time it is asked for (it is
    // off screen until the player opens it). Null when its layout cannot be built.
    StatisticsController* statisticsTab();
    void onClickBottomButton(int index);
    void onClickSetting();
    void onClickTutorial();
    void onClickContinue();
    void onClickNewGame();
    void onClickEndless();

    // --- offered without a caller ---
    void startWithLevel(int) {}
    void startNextLevel();
    void checkGuide();
    void checkNetWork();

    // The app's pause (true) and resume (false).
    void onApplicationPause(bool paused);

    // The modes the board starts in.
    IModeSource& modes() override { return _modes; }

    // --- the home page ---
    void adaptUI();
    // Stacks the home tab's middle band from its foot: the daily card, the activity cards when
    // one shows, and the sample board in the room left above them.
    void layoutHomeBand();
    void homeCardHidden() override { layoutHomeBand(); }
    void refreshUI();
    void refreshBottomButton(bool anim);
    void checkOnMainPageIdle();
    void refreshRemoveAd();

    int bottomIndex() const { return _bottomIndex; }
    const ResAssetPtr& commonAtlas() const { return _commonAtlas; }
    size_t homeItemCount() const { return _homeItems.size(); }

    // The localised name of a difficulty; empty for anything outside 1..4.
    static std::string difficultyName(int difficult);
    // The continue block's text for a saved classic game.
    static std::string continueText(const std::string& saveText, int seconds);
    static HomeBandRatios homeBandRatios(const board::DeviceFacts& device, PlatformKind platform);

private:
    void initManager();
    void initLocalNotification();
    void selectTab(int index);
    void onLanguageChanged(IEventParam*);
    void onRemoveAd(IEventParam*);
    void onCreateNewActivity(IEventParam*);
    void onThemeChange(IEventParam*);
    void addListeners();
    void removeListeners();
    void setBoardActive(bool active);
    bool boardActive() const;

    ResAssetPtr _commonAtlas;
    Ref<Node> _statisticsTab;
    bool _statisticsTried = false;
    std::map<int, Ref<Node>> _homeItems;
    bool _homeItemsMade = false;
    int _bottomIndex = MainPageIndex;
    bool _listening = false;
    ModeFactory _modes;
};

} // namespace sl
