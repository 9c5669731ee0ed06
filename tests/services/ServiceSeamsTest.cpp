// The seams reach the real managers once installSeams ran: the consent chain that starts the
// ads and its privacy options, the analytics records, purchases, and a video that cannot show.
#include <gtest/gtest.h>

#include "foundation/core/LocalStorage.h"
#include "progress/seams/Seams.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/core/AppContext.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/SettingsStore.h"
#include "services/InstallSeams.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"
#include "testkit/FakeSeams.h"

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
        // Runs what start-up posted before the events are cleared, so a test's list holds only
        // what the test itself raised.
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
    // One drain carries the whole chain through: the consent answer, the tracking check nested in
    // it, and the start of the ads.
    MainThread::drain();
    EXPECT_TRUE(tracked);
    EXPECT_TRUE(AdManager::Instance().isInit);
    // Set through the seam and read from the manager, which shows that both are the same object's
    // state.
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
    // Four calls give five events, because the daily record sends level_enter_dc and then
    // level_enter. The hint change arrives as item_change by way of the profile manager, not from
    // a record logged here.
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
        // Draining before the count also runs anything the call posted, so a second, late answer
        // would be caught.
        MainThread::drain();
        EXPECT_EQ(answers, 1) << static_cast<int>(kind);
        EXPECT_FALSE(watched) << static_cast<int>(kind);
    }
}

TEST_F(ServiceSeams, ResetBringsTheNullObjectsBack) {
    // Unbinds the seams but leaves the fake analytics SDK in place, so the empty event list below
    // means that nothing was forwarded to it.
    Seams::reset();
    bool ran = false;
    Seams::ads().checkShowInterstitial([&] { ran = true; }, "main_click_play", false);
    EXPECT_TRUE(ran) << "with no ad service the game goes on at once";
    Seams::analytics().log(LevelEnterEvent{"1", 2, 0, "Play", 0, {}});
    EXPECT_TRUE(analytics->events.empty()) << "the null analytics only logs";
}

// A record the game does not raise, standing for the next ones: its fields and what it sends
// are all there is to it.
struct RateResultRecord {
    std::string result;
    int stars = 0;
    // The order of the parameters written here is the order in which they are sent, logged and
    // listed by the fake.
    std::vector<AnalyticsEvent> events() const { return {{"rate_result", {{"result", result}, {"stars", stars}}}}; }
};

// Keeps the sending order and any repeats, so comparing these lists checks the position of each
// parameter and not just its presence.
std::vector<std::string> paramNames(const FakeAnalyticsSdk::Event& e) {
    std::vector<std::string> names;
    for (const auto& p : e.params) names.push_back(p.name);
    return names;
}

const std::vector<std::string> kCommon = {"curLevel", "born_days", "total_start_levels", "total_complete_levels"};

// Puts the shared parameters in front of a record's own, the order the tests expect on every
// event, including one with no parameters of its own.
std::vector<std::string> withCommon(std::vector<std::string> own) {
    std::vector<std::string> all = kCommon;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

TEST_F(ServiceSeams, ANewRecordIsItsDefinitionAlone) {
    Seams::analytics().log(RateResultRecord{"submit", 4});
    ASSERT_EQ(analytics->eventNames(), std::vector<std::string>{"rate_result"});
    EXPECT_EQ(paramNames(analytics->events[0]), withCommon({"result", "stars"}));
    // The int field arrives as a 64-bit integer. Had the parameter held another type, std::get
    // would throw instead of returning a number.
    EXPECT_EQ(std::get<int64_t>(*analytics->events[0].param("stars")), 4);

    // Where nothing reports it, and in a test's call list, it reads from what it sends.
    Seams::reset();
    // The capture has to exist before the record is logged, since the line is searched for in what
    // it gathered.
    LogCapture log;
    Seams::analytics().log(RateResultRecord{"close", 0});
    EXPECT_TRUE(log.contains("[LogManager] rate_result result=close stars=0")) << log.text();
    std::vector<std::string> calls;
    // The fake's text has the event name and the values but no parameter names, unlike the log
    // line above.
    test::FakeAnalytics fake([&](std::string c) { calls.push_back(std::move(c)); });
    fake.log(RateResultRecord{"close", 0});
    EXPECT_EQ(calls, std::vector<std::string>{"rate_result close 0"});
}

TEST_F(ServiceSeams, EachRecordSendsItsEventsWithTheCommonParametersFirst) {
    board::MathInfo info;
    info.grid = "9*9";
    // Holds a record as a call to run later, since the events must be cleared just before it is
    // raised. Next to it stand the expected events in order, each with its own parameter names.
    struct Case {
        std::function<void()> raise;
        std::vector<std::pair<std::string, std::vector<std::string>>> events;
    };
    // An entry sends grid even when its info is empty, as the first case shows with {}.
    const std::vector<std::string> enter = {"level_id", "difficulty", "level_type", "cur_hint", "enter_type",
                                            "play_sec", "grid", "equations", "blank", "fill", "one_blank_equation"};
    const std::vector<std::string> complete = {"level_id", "difficulty", "level_type", "play_sec", "stats", "cur_hint",
                                               "used_hint", "difficultLevel", "equations", "blank", "fill",
                                               "one_blank_equation"};
    std::vector<std::string> completeWithGrid = complete;
    // A completed level sends grid only when it has one. Index 8 puts it right after
    // difficultLevel and before equations, the same place relative to the counts as on entry.
    completeWithGrid.insert(completeWithGrid.begin() + 8, "grid");
    // A daily or post card entry sends its own event first and level_enter second. For an item
    // change, "a#b#c" yields param1 and param2 with no third, and an empty text still yields
    // param1.
    const Case cases[] = {
        {[&] { Seams::analytics().log(LevelEnterEvent{"3", 1, 0, "Play", 0, {}}); }, {{"level_enter", enter}}},
        {[&] { Seams::analytics().log(LevelCompleteEvent{"3", 0, 9, 1, 2, 0, {}}); }, {{"level_complete", complete}}},
        {[&] { Seams::analytics().log(LevelCompleteEvent{"3", 0, 9, 1, 2, 0, info}); },
         {{"level_complete", completeWithGrid}}},
        {[&] { Seams::analytics().log(DailyChallengeEnterEvent{"20260310", 2, "Play", 0, info}); },
         {{"level_enter_dc", {"key", "difficulty"}}, {"level_enter", enter}}},
        {[&] { Seams::analytics().log(PostCardPlayEvent{5, 1, 2, 3, true, 0, info}); },
         {{"post_card_play", {"activityId", "page", "levelIndex", "difficulty", "newGame"}}, {"level_enter", enter}}},
        {[&] { Seams::analytics().log(PostCardWinEvent{5, 1, 2, 3, 40}); },
         {{"post_card_win", {"activityId", "page", "levelIndex", "difficulty", "time"}}}},
        {[&] { Seams::analytics().log(ItemChangeEvent{"hint", "ad", 3, 1, "a#b#c"}); },
         {{"item_change", {"item_type", "reason", "left_num", "change_num", "param1", "param2"}}}},
        {[&] { Seams::analytics().log(ItemChangeEvent{"hint", "ad", 3, 1, ""}); },
         {{"item_change", {"item_type", "reason", "left_num", "change_num", "param1"}}}},
        {[&] { Seams::analytics().log(CustomEvent{"user_create"}); }, {{"user_create", {}}}},
    };
    for (const Case& c : cases) {
        analytics->events.clear();
        c.raise();
        // Stops the test on a wrong count, so the loop below cannot index past the recorded
        // events.
        ASSERT_EQ(analytics->events.size(), c.events.size());
        for (size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(analytics->events[i].name, c.events[i].first);
            EXPECT_EQ(paramNames(analytics->events[i]), withCommon(c.events[i].second)) << c.events[i].first;
        }
    }
}

TEST_F(ServiceSeams, APurchaseIsAnsweredOnceOnALaterFrame) {
    const std::pair<PurchaseOutcome, PurchaseResult> cases[] = {
        {PurchaseOutcome::Granted, PurchaseResult::Granted},
        {PurchaseOutcome::Cancelled, PurchaseResult::Cancelled},
        {PurchaseOutcome::Failed, PurchaseResult::Failed},
    };
    for (const auto& [outcome, result] : cases) {
        // A new store for each outcome starts with no requests. It is set after the seams were
        // installed, so the purchase must look the store up when it is called.
        auto store = std::make_shared<FakePurchaseSdk>();
        store->nextOutcome = outcome;
        SdkServices::setPurchases(store);
        std::vector<PurchaseResult> answers;
        Seams::purchases().purchase("com.sumlace.hint1", [&](PurchaseResult r) { answers.push_back(r); });
        // Nothing may be answered inside the call; the result arrives with the drain, exactly
        // once, and the store sees one request.
        EXPECT_TRUE(answers.empty());
        MainThread::drain();
        EXPECT_EQ(answers, std::vector<PurchaseResult>{result});
        EXPECT_EQ(store->requests, std::vector<std::string>{"com.sumlace.hint1"});
    }
}

TEST_F(ServiceSeams, TheDesktopStoreGrantsNothingWithoutItsSheet) {
    // With no sheet to ask the player, the purchase ends as Failed. It is still answered, so a
    // caller waiting on the result is released.
    SdkServices::setPurchaseSheet(nullptr);
    std::vector<PurchaseResult> answers;
    Seams::purchases().purchase("com.sumlace.noads", [&](PurchaseResult r) { answers.push_back(r); });
    MainThread::drain();
    EXPECT_EQ(answers, std::vector<PurchaseResult>{PurchaseResult::Failed});
}

TEST_F(ServiceSeams, PrivacyOptionsLoadTheFormWhenNeededAndAlwaysFinish) {
    struct Case {
        bool formAvailable;
        std::optional<ConsentFormError> error;
        std::vector<std::string> sdkCalls;
        const char* logged;
    };
    // A form that is not available is loaded before it is shown. The one error field hits
    // whichever step comes first: the load when no form is there, which then skips showing it, or
    // the show itself.
    const Case cases[] = {
        {true, std::nullopt, {"showPrivacyOptionsForm"}, nullptr},
        {false, std::nullopt, {"loadForm", "showPrivacyOptionsForm"}, nullptr},
        {false, ConsentFormError{3, "offline"}, {"loadForm"}, "Loading consent form with error: offline"},
        {true, ConsentFormError{4, "busy"}, {"showPrivacyOptionsForm"}, "Show privacy options form with error: busy"},
    };
    for (const Case& c : cases) {
        auto sdk = std::make_shared<FakeConsentSdk>();
        sdk->formAvailable = c.formAvailable;
        sdk->formError = c.error;
        SdkServices::setConsent(sdk);
        LogCapture log;
        int done = 0;
        Seams::consent().showPrivacyOptionsForm([&] { ++done; });
        MainThread::drain();
        // The callback must run once on each path, failures included, since the caller goes on
        // from it.
        EXPECT_EQ(done, 1) << c.sdkCalls.size();
        EXPECT_EQ(sdk->calls, c.sdkCalls);
        if (c.logged) EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
}

TEST_F(ServiceSeams, ThePrivacyOptionsEntryIsOfferedOnceConsentWasObtained) {
    auto sdk = std::make_shared<FakeConsentSdk>();
    SdkServices::setConsent(sdk);
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                            ConsentStatus::Obtained}) {
        // The status changes under the same SDK object between calls, so an answer remembered from
        // an earlier call would fail here. Required alone is not enough for the entry to be
        // offered.
        sdk->status_ = s;
        EXPECT_EQ(Seams::consent().isPrivacyOptionsRequired(), s == ConsentStatus::Obtained) << static_cast<int>(s);
    }
}

} // namespace
