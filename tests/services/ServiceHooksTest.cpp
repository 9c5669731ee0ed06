// The main screen's and the board's hooks reach the real managers once installServiceHooks ran:
// what a classic win and a daily day record, the level index the board reads, the consent
// chain that starts the ads, and the analytics events of the board.
#include <gtest/gtest.h>

#include "board/BoardHooks.h"
#include "foundation/core/LocalStorage.h"
#include "modes/game/GameHooks.h"
#include "modes/result/ResultHooks.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/SettingsStore.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "services/ServiceHooks.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"

using namespace sl;

namespace {

// Fixture for the hook tests. Each test gets an in-memory settings store, a recording analytics
// fake, newly made managers and freshly installed hooks, so nothing carries over from the test
// before.
class ServiceHooks : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::instance().openMemory();
        analytics = std::make_shared<FakeAnalyticsSdk>();
        SdkServices::setAnalytics(analytics);
        // Managers left by an earlier test would keep their loaded state, so they go before the
        // hooks are installed and the profile is read from the now empty store.
        releaseAll();
        GameHooks::reset();
        BoardHooks::reset();
        ResultHooks::reset();
        installServiceHooks();
        ProfileManager::Instance().initDataFromLocal();
        StatisticsManager::Instance().init();
        // Drain first, then clear: posted work may still record events, and a first launch records
        // its own. Tests that compare the whole event list rely on starting from an empty one.
        MainThread::drain();
        analytics->events.clear();
    }
    void TearDown() override {
        // Posted work runs while the hooks and managers it may use still stand, and none is left
        // for the next test.
        MainThread::drain();
        GameHooks::reset();
        BoardHooks::reset();
        ResultHooks::reset();
        ProfileHooks::reset();
        releaseAll();
        SdkServices::reset();
    }
    // Runs before and after each test. A manager asked for through Instance() afterwards starts
    // without the state it held in memory.
    static void releaseAll() {
        ProfileManager::Release();
        StatisticsManager::Release();
        DailyChallengeManager::Release();
        LogManager::Release();
        AdManager::Release();
        GdprManager::Release();
    }
    // Shared with SdkServices, so the test can read the events that the services send through it.
    std::shared_ptr<FakeAnalyticsSdk> analytics;
};

TEST_F(ServiceHooks, AClassicWinIsStoredInProfileAndStatisticsAndMovesTheTableIndex) {
    GameHooks& g = GameHooks::get();
    BoardHooks& b = BoardHooks::get();
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(b.levelByDifficult(d), 0) << "a new player starts each table at its first level";
    // One win takes separate calls: addCurLevel moves the overall level from 1 to 2, while
    // addLevelByDifficult moves only the index of table 3 from 0 to 1. Table 1 must stay at 0.
    g.classicLevelEnter(3);
    g.addCurLevel();
    g.addLevelByDifficult(3);
    g.classicLevelComplete(3, 125);
    EXPECT_EQ(b.levelByDifficult(3), 1) << "the next hard board is the table's second level";
    EXPECT_EQ(b.levelByDifficult(1), 0);
    EXPECT_EQ(g.curLevel(), 2);
    EXPECT_EQ(g.startLevelsByType(0), 1);

    // A new process reads what the hooks wrote.
    ProfileManager::Release();
    // The settings store stays open here, so only the objects in memory are lost and the values
    // checked below must come from what was stored.
    StatisticsManager::Release();
    ProfileManager::Instance().initDataFromLocal();
    StatisticsManager::Instance().init();
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(3), 1);
    EXPECT_EQ(ProfileManager::Instance().getCurLevel(), 2);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(3), 1);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(3), 1);
    // With a single win on record, its 125 is also the best result.
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelFast(3), 125);
}

TEST_F(ServiceHooks, TheDailyHooksMarkTheDayAndItsProgress) {
    // Local noon is turned into UTC milliseconds and back, so the key, the day and the finish time
    // all name the same local day, well away from midnight.
    const int64_t noon = Clock::utcMillisFromLocal(CivilTime{2026, 3, 10, 12, 0, 0, 0, 2});
    const CivilTime day = Clock::localTime(noon);
    const std::string key = DailyChallengeManager::dayKey(day);
    // Progress alone, here 40, must not finish the day. Only the setDailyFinish call below does
    // that.
    BoardHooks::get().updateDailyProgress(key, 40);
    EXPECT_EQ(DailyChallengeManager::Instance().getProgress(key), 40);
    EXPECT_FALSE(DailyChallengeManager::Instance().isLevelFinish(day));
    GameHooks::get().setDailyFinish(key, noon);
    EXPECT_TRUE(DailyChallengeManager::Instance().isLevelFinish(day));
}

TEST_F(ServiceHooks, ConsentThenTrackingStartTheAdsOnTheMainThread) {
    GameHooks& g = GameHooks::get();
    bool tracked = false;
    // The callbacks nest: the consent answer asks for tracking, and the tracking answer starts the
    // ads. They capture locals by reference, so the queue has to be drained before the test body
    // ends.
    g.initConsent([&] { g.checkTracking([&] { tracked = true; g.initAds(); }); });
    EXPECT_FALSE(tracked) << "the consent answer is posted, not run inside the call";
    MainThread::drain();
    EXPECT_TRUE(tracked);
    EXPECT_TRUE(AdManager::Instance().isInit);
    g.setNoAds(true);
    EXPECT_TRUE(AdManager::Instance().noAdFlag());
}

TEST_F(ServiceHooks, BoardEventsGoToAnalytics) {
    GameHooks& g = GameHooks::get();
    board::MathInfo info;
    g.logLevelEnter("1", 2, 0, "Play", 0, info);
    g.logLevelComplete("1", 0, 61, 2, 0, 1, info);
    // One daily enter sends two events, level_enter_dc and then level_enter, which is why three
    // calls give four names.
    g.logDailyChallengeEnter("Daily_20260310", 3, "Continue", 12, info);
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"level_enter", "level_complete", "level_enter_dc", "level_enter"}));
}

TEST_F(ServiceHooks, HintsAndResultScreensReachTheProfileAndTheAds) {
    BoardHooks& b = BoardHooks::get();
    // Counted from the present value, so the test doesn't depend on how many hints a new profile
    // holds.
    const int before = b.hintCount();
    b.addHintCount(2, "video", "test");
    EXPECT_EQ(b.hintCount(), before + 2);
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), before + 2);

    ResultHooks& r = ResultHooks::get();
    EXPECT_EQ(r.rateUsThresholds(), (std::array<int, 3>{5, 25, 55}));

    // Before the ads are started no video can show: both callers hear "not watched" at once
    // instead of waiting for an answer that never comes.
    ASSERT_FALSE(AdManager::Instance().isInit);
    // Round 0 asks through the board's hook and round 1 through the result screen's, because each
    // is wired on its own.
    for (int round = 0; round < 2; ++round) {
        int answers = 0;
        bool watched = true;
        // `watched` starts true, so a false can only come from the callback, and the counter shows
        // a missing or a repeated answer.
        auto done = [&](bool w) { ++answers, watched = w; };
        if (round == 0) b.showRewardVideo(ResultHooks::Tips, done, "hint");
        else r.showRewardVideo(ResultHooks::Revive, done, "revive");
        // A second answer that was only posted would run here and raise the count above 1.
        MainThread::drain();
        EXPECT_EQ(answers, 1) << round;
        EXPECT_FALSE(watched) << round;
    }
    EXPECT_TRUE(GameHooks::get().openFailed) << "the game-over popup is wired";
}

} // namespace
