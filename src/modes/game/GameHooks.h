#pragma once
// What the board's modes and the main screen still ask of others through slots: the progress
// the modes record, the ads and analytics calls of the modes (which start on their seams), and
// screens that sit above the board's library or come later (result screens, game-over popups,
// the daily tab, settings, endless popups). Everything else is called directly or through the
// seams of progress/seams. Every slot starts with the least behaviour: a log line, a neutral
// answer, or running the caller's callback at once; the services layer installs the real
// managers and screens; tests install recorders.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/look/SpriteRef.h"
#include "platform/core/Math.h"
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

    // --- progress, as the board's modes record a game ---
    std::function<int()> curLevel;
    Action addCurLevel;
    // The new number of classic wins at the difficulty.
    std::function<int(int difficult)> addLevelByDifficult;
    std::function<int()> endlessStage;
    std::function<int()> endlessScore;

    std::function<void(int difficult)> classicLevelEnter;
    std::function<void(int difficult, int seconds)> classicLevelComplete;
    Action dailyLevelEnter;
    std::function<void(bool mistake, int seconds)> dailyLevelComplete;
    Action clearDailyStreak;
    std::function<void(int levelType)> addStartLevels;
    Action addCompleteLevels;
    std::function<int(int levelType)> startLevelsByType;

    std::function<void(const std::string& dayKey, int64_t dateTime)> setDailyFinish;
    std::function<void(int activityId, int page, int level)> finishPostCardLevel;

    // --- advertising and analytics as the board's modes use them; each starts on its seam ---
    Action showBanner;
    Action hideBanner;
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

    // --- the daily tab, as the daily result screen flies its coin to it ---
    Action hideDailySelectItem; // DailyChallengeController.hideSelectItem
    // World position of the daily tab's selected day cell; none keeps the coin where it rose to.
    std::function<std::optional<Vec3>()> dailySelectedDayPosition;

    // --- post-card activities on the home tab ---
    // ActivityManager.checkActivityPopStart: the activity's own popups; true when it showed something.
    std::function<bool(GameController& gc)> checkActivityPopStart;
    Action checkActivityPopEnd;
    // ActivityHomeItem.createHomeItem + init; the card's node, or null when its resources are
    // missing.
    std::function<Node*(int activityId, Node* content, GameController& gc)> createActivityHomeItem;
    // The open activity's sprite "background", or an empty one.
    std::function<SpriteRef()> postCardBackground;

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

    static GameHooks& get();
    // Back to the least behaviour.
    static void reset();
};

} // namespace sl
