// The seams reach the real managers once installSeams ran: the consent chain that starts the
// ads, the analytics records, and a video that cannot show.
#include <gtest/gtest.h>

#include "foundation/core/LocalStorage.h"
#include "progress/seams/Seams.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/core/AppContext.h"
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
        analytics = std::make_shared<FakeAnalyticsSdk>();
        SdkServices::setAnalytics(analytics);
        installSeams();
        ProfileManager::Instance().initDataFromLocal();
        StatisticsManager::Instance().init();
        MainThread::drain();
        analytics->events.clear();
    }
    void TearDown() override { MainThread::drain(); } // what the test posted runs in its context
    AppContext::Scope context; // managers, seams, SDK stand-ins and the store start fresh
    std::shared_ptr<FakeAnalyticsSdk> analytics;
};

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
    Seams::analytics().log(LevelEnterEvent{"1", 2, 0, "Play", 0, info});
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
