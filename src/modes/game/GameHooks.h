#pragma once
// What the main screen and the mode entry points ask of the managers (profile, statistics,
// ads, consent, social, analytics, activities, the daily challenge, settings) and of screens
// that come later (result screens, game-over popups). The progress managers now sit below the
// board (src/progress) and can be called directly; their slots here are still to go.
// Every slot starts with the least behaviour: a log line, a neutral answer, or running the
// caller's callback at once, so that each step builds and runs. The services layer installs
// the real managers through its registration function; tests install recorders.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rules/MathInfo.h"

namespace sl {

class GameController;
class MathController;
class Node;

// The post-card activity a level belongs to, as the board needs it; the activity manager
// above fills it in.
struct PostCardActivity {
    int id = 0;
    std::string name;
};

struct GameHooks {
    using Action = std::function<void()>;
    using MathInfo = board::MathInfo;

    // --- start-up, in the order GameController::initManager calls them ---
    Action initProfile;    // ProfileManager.initDataFromLocal
    Action initStatistics; // StatisticsManager.init
    Action initActivities; // ActivityManager.initActivityFromLocal
    Action initAudio;      // AudioManager.init
    // GdprManager.Init; `done` runs once the consent flow has ended.
    std::function<void(Action done)> initConsent;
    // ATTrackingCheck.CheckATT; `done` runs when the gate has answered.
    std::function<void(Action done)> checkTracking;
    // FacebookManager.initFacebookSDK; `done` gets 1 (ok) or 2 (failed).
    std::function<void(std::function<void(int code)> done)> initSocial;
    Action initAnalytics; // FirebaseManager.Init
    Action initResources; // ResManager.init
    Action initLocalNotification;
    Action initAds; // AdManager.init
    Action checkRetentionEvent; // LogManager.checkRetentionEvent

    // --- profile ---
    std::function<bool()> removeAdFlag;
    std::function<int()> curLevel;
    Action addCurLevel;
    // The new number of classic wins at the difficulty.
    std::function<int(int difficult)> addLevelByDifficult;
    std::function<int()> endlessStage;
    std::function<int()> endlessScore;
    Action endlessNewGame;

    // --- statistics ---
    std::function<void(int difficult)> classicLevelEnter;
    std::function<void(int difficult, int seconds)> classicLevelComplete;
    Action dailyLevelEnter;
    std::function<void(bool mistake, int seconds)> dailyLevelComplete;
    Action clearDailyStreak;
    std::function<void(int levelType)> addStartLevels;
    Action addCompleteLevels;
    std::function<int(int levelType)> startLevelsByType;

    // --- advertising ---
    std::function<void(Action callback, const std::string& placement, bool ignoreInterval)> checkShowInterstitial;
    std::function<void(bool noAds)> setNoAds;
    Action showBanner;
    Action hideBanner;
    Action showInterstitialFromBackGround;

    // --- analytics ---
    std::function<void(const std::string& levelId, int difficult, int levelType, const std::string& enterType,
                       int seconds, const MathInfo& info)>
        logLevelEnter;
    std::function<void(const std::string& levelId, int levelType, int seconds, int difficult, int difficultLevel,
                       int hints, const MathInfo& info)>
        logLevelComplete;
    std::function<void(const std::string& dayKey, int difficult, const std::string& enterType, int seconds,
                       const MathInfo& info)>
        logDailyChallengeEnter;
    std::function<void(int activityId, int page, int level, int difficult, bool isNew, int seconds,
                       const MathInfo& info)>
        logPostCardPlay;
    std::function<void(int activityId, int page, int level, int difficult, int seconds)> logPostCardWin;
    std::function<void(int stage, int score, int difficult, bool isNew, int seconds, const MathInfo& info)>
        logEndlessEnter;

    // --- home page parts owned by later screens ---
    std::function<void(GameController& gc)> initDailyTab;      // DailyChallengeController.init
    std::function<void(GameController& gc)> initDailyHomeItem; // DailyChallengeHomeItem.init
    Action refreshStatisticsTab;                               // StatisticsController.refreshUI
    Action openSettings;                                       // SettingController (home page)
    Action openTrophies;                                       // DailyChallengeAchievementController
    // EndlessContinueController; true continues the run, false asks for a new one.
    std::function<void(std::function<void(bool keep)> answer)> openEndlessContinue;
    // ConfirmController with endless_confirm / common_yes / common_no.
    std::function<void(std::function<void(bool yes)> answer)> confirmNewEndless;

    // --- post-card activities on the home tab ---
    // ActivityManager.checkActivityPopStart; true when it showed something.
    std::function<bool(GameController& gc)> checkActivityPopStart;
    Action checkActivityPopEnd;
    // The open activity's id, if any.
    std::function<std::optional<int>()> openActivityId;
    // ActivityHomeItem.createHomeItem + init; the card's node, or null when its resources are
    // missing.
    std::function<Node*(int activityId, Node* content, GameController& gc)> createActivityHomeItem;
    std::function<void(int activityId, int page, int level)> finishPostCardLevel;

    // --- the daily challenge ---
    std::function<void(const std::string& dayKey, int64_t dateTime)> setDailyFinish;

    // --- screens of the board's modes ---
    // The classic result screen (LevelCompleteController); its "next" starts the next board.
    std::function<void(GameController* gc, MathController& board, int difficult, int seconds)> openLevelComplete;
    std::function<void(GameController* gc, MathController& board, int64_t dateTime, int difficult, int seconds)>
        openDailyComplete;
    std::function<void(GameController* gc, MathController& board, int difficult, int seconds)> openPostCardComplete;
    // FailedController; true when a rewarded video was watched (a revive).
    std::function<void(int type, std::function<void(bool revive)> answer)> openFailed;
    Action openEndlessDes;                               // EndlessDesController
    std::function<void(Action onClose)> openBoardSettings; // SettingController from the board
    Action openThemeTip;                                 // ChangeThemeTipController
    std::function<void(Action onClose)> openShare;       // ShareController

    static GameHooks& get();
    // Back to the least behaviour.
    static void reset();
};

} // namespace sl
