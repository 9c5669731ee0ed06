#include <gtest/gtest.h>

#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/text/TableLevel.h"
#include "progress/seams/Seams.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/core/AppContext.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/SettingsStore.h"
#include "services/InstallSeams.h"
#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"
#include "services/social/FacebookManager.h"

using namespace sl;

namespace {

constexpr int64_t kNowMs = 1773144000000; // 2026-03-10 12:00 UTC

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is built in microseconds, hence the factor of 1000; the tests later step it in
        // milliseconds.
        _clock = std::make_shared<ManualClock>(kNowMs * 1000, 0);
        _scoped = std::make_unique<ScopedClock>(_clock);
        analytics = std::make_shared<FakeAnalyticsSdk>();
        social = std::make_shared<FakeSocialSdk>();
        SdkServices::setAnalytics(analytics);
        SdkServices::setSocial(social);
        installSeams();
        // Runs whatever the set-up posted, so that a test's own drains answer only for its own
        // calls.
        MainThread::drain();
    }
    void TearDown() override {
        MainThread::drain(); // what the test posted runs in its context
        // The clock override ends while the context is still open: members go in reverse order of
        // declaration, so the context, declared first, is dropped last.
        _scoped.reset();
    }
    // Acts out a process start inside one context. Release drops the managers held in memory but
    // not the stored data, so a second launch finds the profile the first one made.
    void launch() {
        ProfileManager::Release();
        StatisticsManager::Release();
        ProfileManager::Instance().initDataFromLocal();
        StatisticsManager::Instance().init();
    }
    static std::string text(const FakeAnalyticsSdk::Event& e, const char* name) {
        auto* v = e.param(name);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
    }
    // The fallback of -999 lies outside the values the tests expect, so a missing number cannot
    // pass for 0 or for a count of -1.
    static int64_t number(const FakeAnalyticsSdk::Event& e, const char* name) {
        auto* v = e.param(name);
        return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -999;
    }

    AppContext::Scope context; // managers, seams, SDK stand-ins and the store start fresh
    std::shared_ptr<FakeAnalyticsSdk> analytics;
    std::shared_ptr<FakeSocialSdk> social;
    std::shared_ptr<ManualClock> _clock;

private:
    std::unique_ptr<ScopedClock> _scoped;
};

} // namespace

// Neither interstitial request is followed by a drain before the count is checked, so both
// callbacks must have run inside the call, the one before init included.
TEST_F(Services, InterstitialRequestsRunTheirCallbackAtOnceAndTheDesktopVideoAlwaysReports) {
    auto& ads = AdManager::Instance();
    int ran = 0;
    ads.checkShowInterstitial([&] { ++ran; }, "main_click_play", false);
    EXPECT_FALSE(ads.isRVReady(AdManager::RewardAdType::Revive)); // before init
    ads.init();
    ads.checkShowInterstitial([&] { ++ran; }, "pause_click_retry", true);
    EXPECT_EQ(ran, 2);
    // The desktop stand-in: ready at once; without a screen its placeholder closes at once.
    ASSERT_TRUE(ads.isRVReady(AdManager::RewardAdType::Revive));
    std::vector<bool> answers;
    EXPECT_TRUE(ads.showRewardVideo(AdManager::RewardAdType::Tips, [&](bool ok) { answers.push_back(ok); }, ""));
    // Several rounds, so that work posted while an earlier round ran is delivered too.
    for (int i = 0; i < 3; ++i) MainThread::drain();
    // One show calls its callback twice, first with true and then with false, so the callback has
    // to bear a second call.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ads.isRVReady(AdManager::RewardAdType::Tips)); // loaded again
}

TEST_F(Services, TheFirstLaunchRecordsUserCreateWithTheCommonParameters) {
    launch();
    ASSERT_EQ(analytics->eventNames(), std::vector<std::string>{"user_create"});
    const auto& e = analytics->events[0];
    // Three of the four are checked by value below; the fourth is covered by this count alone, so
    // adding or dropping a common parameter fails here.
    EXPECT_EQ(e.params.size(), 4u);
    EXPECT_EQ(number(e, "curLevel"), 1);
    EXPECT_EQ(number(e, "born_days"), 0);
    EXPECT_EQ(number(e, "total_start_levels"), 0);
    // The profile is already stored by now, so this launch adds no second user_create.
    launch();
    EXPECT_EQ(analytics->events.size(), 1u);
}

// Tries both sides of the day's edge: one millisecond short of a full day still gives 0, and the
// next millisecond gives 1. Event 0 is the launch's user_create, so the two hint changes are
// events 1 and 2.
TEST_F(Services, BornDaysCountWholeDaysSinceTheProfileWasMade) {
    launch();
    _clock->advanceMillis(TimeUtil::MILLISECS_PER_DAY - 1);
    ProfileManager::Instance().addHintCount(1, "ad", "");
    _clock->advanceMillis(1);
    ProfileManager::Instance().addHintCount(1, "ad", "");
    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(number(analytics->events[1], "born_days"), 0);
    EXPECT_EQ(number(analytics->events[2], "born_days"), 1);
}

// The last argument is cut at each '#': "a#b#c" gives param1 "a" and param2 "b". An empty one
// still sends param1, as an empty string, but no param2.
TEST_F(Services, HintChangesSplitTheirParameter) {
    launch();
    auto& p = ProfileManager::Instance();
    p.addHintCount(-1, "level_prop", "");
    p.addHintCount(3, "post_card", "a#b#c");
    ASSERT_EQ(analytics->events.size(), 3u);
    const auto& used = analytics->events[1];
    EXPECT_EQ(used.name, "item_change");
    EXPECT_EQ(text(used, "item_type"), "hint");
    // The count after the change: a new profile holds no hints, and 0 - 1 is reported as -1, not
    // held at zero.
    EXPECT_EQ(number(used, "left_num"), -1);
    EXPECT_EQ(number(used, "change_num"), -1);
    EXPECT_EQ(text(used, "param1"), "");
    EXPECT_EQ(used.param("param2"), nullptr);
    EXPECT_EQ(text(analytics->events[2], "param1"), "a");
    EXPECT_EQ(text(analytics->events[2], "param2"), "b");
}

TEST_F(Services, LevelEventsNameTheirDifficultyAndType) {
    launch();
    // Drops the launch's user_create so that the positions below start at 0.
    analytics->events.clear();
    auto& log = LogManager::Instance();
    // This one call sends two events: level_enter_dc carries the difficulty as the number 3,
    // level_enter as the word "hard".
    log.logDailyChallengeEnter("Daily_20260310", 3, "Play", 0, nullptr);
    LogManager::MathInfo info;
    info.grid = "11*11";
    info.blank = 12;
    log.logLevelComplete("4", 0, 95, 5, 2, 1, &info);
    log.logLevelComplete("5", 4, 95, 1, 0, 0, nullptr);
    ASSERT_EQ(analytics->eventNames(),
              (std::vector<std::string>{"level_enter_dc", "level_enter", "level_complete", "level_complete"}));
    EXPECT_EQ(number(analytics->events[0], "difficulty"), 3);
    EXPECT_EQ(text(analytics->events[1], "difficulty"), "hard");
    EXPECT_EQ(text(analytics->events[1], "level_type"), "daily_challenge");
    EXPECT_EQ(text(analytics->events[1], "grid"), "") << "an enter without board figures has an empty grid";
    EXPECT_EQ(text(analytics->events[2], "difficulty"), "unknow");
    EXPECT_EQ(text(analytics->events[2], "grid"), "11*11");
    EXPECT_EQ(number(analytics->events[2], "blank"), 12);
    EXPECT_EQ(text(analytics->events[3], "level_type"), "unknow");
    EXPECT_EQ(analytics->events[3].param("grid"), nullptr) << "a completion without board figures has no grid";
    // Sent as 0 even without board figures; had it been left out like the grid, number would give
    // -999.
    EXPECT_EQ(number(analytics->events[3], "equations"), 0);
}

TEST_F(Services, RetentionEventsGoOutOncePerMilestone) {
    launch();
    struct Step {
        int daysAfter;
        const char* event; // nullptr: nothing sent
    };
    // The day of the launch counts as day 1, so d2 falls 1 day after it, d3 after 2 and d7 after
    // 6. A repeated day checks that a milestone is not sent twice, and days 4 and 7 that nothing
    // goes out between or past them.
    const std::vector<Step> steps = {{0, nullptr}, {1, "d2_retention"}, {1, nullptr}, {2, "d3_retention"},
                                     {4, nullptr}, {6, "d7_retention"}, {6, nullptr}, {7, nullptr}};
    for (const auto& s : steps) {
        // Set from the fixed start, not advanced, so two steps with the same day land on the same
        // instant.
        _clock->setMillis(kNowMs + s.daysAfter * TimeUtil::MILLISECS_PER_DAY);
        analytics->events.clear();
        LogManager::Instance().checkRetentionEvent();
        if (s.event)
            EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{s.event}) << s.daysAfter;
        else
            EXPECT_TRUE(analytics->events.empty()) << s.daysAfter;
    }
    // The social list is not cleared in the loop, so it holds all three milestones in order, the
    // d7 one last.
    ASSERT_EQ(social->appEvents.size(), 3u);
    EXPECT_EQ(social->appEvents[2].name, "fb_mobile_d7_retention");
}

TEST_F(Services, StartUpCallbacksAnswerAtOnce) {
    int consent = 0;
    GdprManager::Instance().Init([&] { ++consent; });
    // A second request before the first is answered: the drain below still brings the count to 1,
    // not 2.
    GdprManager::Instance().Init([&] { ++consent; });
    EXPECT_EQ(consent, 0) << "posted to the main thread";
    MainThread::drain();
    EXPECT_EQ(consent, 1);

    bool gate = false;
    // No drain comes before the check, so this callback has to run inside the call, unlike the
    // consent one.
    ATTrackingCheck::CheckATT([&] { gate = true; });
    EXPECT_TRUE(gate);

    int code = 0;
    FacebookManager::Instance().initFacebookSDK([&](int c) { code = c; });
    EXPECT_EQ(code, 1);

    FirebaseManager::Instance().Init();
    EXPECT_TRUE(FirebaseManager::Instance().isReady());
}

TEST_F(Services, TheEasyTableFollowsTheDefaultGroup) { EXPECT_EQ(TableLevel::difficultGroup(), "a"); }
