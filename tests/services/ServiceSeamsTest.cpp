// The seams and the remaining hooks reach the real managers once installSeams ran: what a
// classic win and a daily day record, the level index the board reads, the consent chain that
// starts the ads, the analytics records, and a video that cannot show.
#include <gtest/gtest.h>

#include "foundation/core/LocalStorage.h"
#include "modes/game/GameHooks.h"
#include "progress/seams/Seams.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/SettingsStore.h"
#include "services/InstallSeams.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"

using namespace sl;

namespace {

class ServiceSeams : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::instance().openMemory();
        analytics = std::make_shared<FakeAnalyticsSdk>();
        SdkServices::setAnalytics(analytics);
        releaseAll();
        GameHooks::reset();
        installSeams();
        ProfileManager::Instance().initDataFromLocal();
        StatisticsManager::Instance().init();
        MainThread::drain();
        analytics->events.clear();
    }
    void TearDown() override {
        MainThread::drain();
        GameHooks::reset();
        Seams::reset();
        releaseAll();
        SdkServices::reset();
    }
    static void releaseAll() {
        ProfileManager::Release();
        StatisticsManager::Release();
        DailyChallengeManager::Release();
        LogManager::Release();
        AdManager::Release();
        GdprManager::Release();
    }
    std::shared_ptr<FakeAnalyticsSdk> analytics;
};

TEST_F(ServiceSeams, AClassicWinIsStoredInProfileAndStatisticsAndMovesTheTableIndex) {
    GameHooks& g = GameHooks::get();
    ProfileManager& profile = ProfileManager::Instance();
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(profile.getLevelByDifficult(d), 0) << "a new player starts each table at its first level";
    g.classicLevelEnter(3);
    g.addCurLevel();
    g.addLevelByDifficult(3);
    g.classicLevelComplete(3, 125);
    EXPECT_EQ(profile.getLevelByDifficult(3), 1) << "the next hard board is the table's second level";
    EXPECT_EQ(profile.getLevelByDifficult(1), 0);
    EXPECT_EQ(g.curLevel(), 2);
    EXPECT_EQ(g.startLevelsByType(0), 1);

    // A new process reads what the hooks wrote.
    ProfileManager::Release();
    StatisticsManager::Release();
    ProfileManager::Instance().initDataFromLocal();
    StatisticsManager::Instance().init();
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(3), 1);
    EXPECT_EQ(ProfileManager::Instance().getCurLevel(), 2);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(3), 1);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(3), 1);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelFast(3), 125);
}

TEST_F(ServiceSeams, TheDailyHookMarksTheDay) {
    const int64_t noon = Clock::utcMillisFromLocal(CivilTime{2026, 3, 10, 12, 0, 0, 0, 2});
    const CivilTime day = Clock::localTime(noon);
    const std::string key = DailyChallengeManager::dayKey(day);
    EXPECT_FALSE(DailyChallengeManager::Instance().isLevelFinish(day));
    GameHooks::get().setDailyFinish(key, noon);
    EXPECT_TRUE(DailyChallengeManager::Instance().isLevelFinish(day));
}

TEST_F(ServiceSeams, ConsentThenTrackingStartTheAdsOnTheMainThread) {
    bool tracked = false;
    Seams::consent().init([&] {
        Seams::consent().checkTracking([&] {
            tracked = true;
            Seams::ads().init();
        });
    });
    EXPECT_FALSE(tracked) << "the consent answer is posted, not run inside the call";
    MainThread::drain();
    EXPECT_TRUE(tracked);
    EXPECT_TRUE(AdManager::Instance().isInit);
    Seams::ads().setNoAds(true);
    EXPECT_TRUE(AdManager::Instance().noAdFlag());
}

TEST_F(ServiceSeams, BoardAndProfileRecordsGoToAnalytics) {
    board::MathInfo info;
    GameHooks::get().logLevelEnter("1", 2, 0, "Play", 0, info);
    Seams::analytics().log(LevelCompleteEvent{"1", 0, 61, 2, 0, 1, info});
    Seams::analytics().log(DailyChallengeEnterEvent{"Daily_20260310", 3, "Continue", 12, info});
    ProfileManager::Instance().addHintCount(2, "video", "test");
    // Records without a reporter yet stay in the log and reach no SDK.
    Seams::analytics().log(LevelPropEvent{"1", 1, 0, 2});
    Seams::analytics().log(LevelResetEvent{0, 2, 0});
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"level_enter", "level_complete", "level_enter_dc",
                                                                 "level_enter", "item_change"}));
}

TEST_F(ServiceSeams, AVideoThatCannotShowAnswersNotWatchedAtOnce) {
    // Before the ads are started no video can show: every caller hears "not watched" at once
    // instead of waiting for an answer that never comes.
    ASSERT_FALSE(AdManager::Instance().isInit);
    EXPECT_FALSE(Seams::ads().isRVReady(RewardKind::Tips));
    for (RewardKind kind : {RewardKind::Tips, RewardKind::Revive}) {
        int answers = 0;
        bool watched = true;
        Seams::ads().showRewardVideo(kind, [&](bool w) { ++answers, watched = w; }, "hint");
        MainThread::drain();
        EXPECT_EQ(answers, 1) << static_cast<int>(kind);
        EXPECT_FALSE(watched) << static_cast<int>(kind);
    }
    EXPECT_TRUE(GameHooks::get().openFailed) << "the game-over popup is wired";
}

TEST_F(ServiceSeams, ResetBringsTheNullObjectsBack) {
    Seams::reset();
    bool ran = false;
    Seams::ads().checkShowInterstitial([&] { ran = true; }, "main_click_play", false);
    EXPECT_TRUE(ran) << "with no ad service the game goes on at once";
    Seams::analytics().log(LevelEnterEvent{"1", 2, 0, "Play", 0, {}});
    EXPECT_TRUE(analytics->events.empty()) << "the null analytics only logs";
}

} // namespace
