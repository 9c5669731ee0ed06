// With nothing installed every seam does the least that keeps the game going, at once: no caller
// waits for an answer, no video grants anything, and the records keep their log lines. An
// installed implementation answers until the seams are reset.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "progress/seams/Seams.h"
#include "testkit/FakeHomeParts.h"
#include "testkit/FakeSeams.h"

namespace sl::test {
namespace {

// Installed seams outlive a single test, so they are reset on both sides: before, to drop whatever
// an earlier test left, and after, so that a fake installed here does not reach the next one.
class NullSeams : public ::testing::Test {
protected:
    void SetUp() override { Seams::reset(); }
    void TearDown() override { Seams::reset(); }
};

TEST_F(NullSeams, AdsShowNothingAndAnswerAtOnce) {
    LogCapture log;
    int interstitials = 0;
    // The callback is counted without pumping any frames, so it has to run before the call
    // returns.
    Seams::ads().checkShowInterstitial([&] { ++interstitials; }, "pause_click_home", true);
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(log.contains("[Inter Ad] pause_click_home: none shown"));

    EXPECT_FALSE(Seams::ads().isRVReady(RewardKind::Revive));
    int answers = 0;
    // Starts as true so that the check for false below proves the callback really wrote its
    // answer.
    bool watched = true;
    Seams::ads().showRewardVideo(RewardKind::Revive, [&](bool w) { ++answers, watched = w; }, "revive");
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(watched) << "a video that never showed grants nothing";
    EXPECT_FALSE(Seams::ads().fullScreenAdShowing()) << "the board's clock runs";
}

TEST_F(NullSeams, ConsentSocialAndShareAnswerAtOnce) {
    std::vector<std::string> answers;
    Seams::consent().init([&] { answers.push_back("consent"); });
    Seams::consent().checkTracking([&] { answers.push_back("tracking"); });
    Seams::social().init([&](int code) { answers.push_back("social " + std::to_string(code)); });
    Seams::social().share(board::BoardState(7), false, [&] { answers.push_back("share closed"); });
    // Each callback appends its name, so the list shows that all four ran, once each and in call
    // order. The social seam answers with code 1.
    EXPECT_EQ(answers, (std::vector<std::string>{"consent", "tracking", "social 1", "share closed"}));
}

TEST_F(NullSeams, RecordsAndPromptsBecomeLogLines) {
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // The events are filled by position, and the order differs between types: level_enter takes
    // difficult before type, so 2, 0 gives difficult=2 type=0, while level_complete takes type,
    // time, then difficult, so 0, 61, 2 gives type=0 time=61 difficult=2. Reordering an event's
    // fields therefore changes these lines.
    const Case cases[] = {
        {[] { Seams::analytics().log(LevelEnterEvent{"12", 2, 0, "Play", 5, {}}); },
         "[LogManager] level_enter id=12 difficult=2 type=0 enter=Play time=5"},
        {[] { Seams::analytics().log(LevelCompleteEvent{"12", 0, 61, 2, 7, 1, {}}); },
         "[LogManager] level_complete id=12 type=0 time=61 difficult=2 level=7 hints=1"},
        {[] { Seams::analytics().log(PostCardPlayEvent{3, 1, 4, 2, true, 9, {}}); },
         "[LogManager] post_card_play 3_1_4 difficult=2 new=1 time=9"},
        {[] { Seams::analytics().log(EndlessEnterEvent{6, 420, 3, false, 0, {}}); },
         "[LogManager] endless_enter stage=6 score=420 difficult=3 new=0 time=0"},
        {[] { Seams::analytics().log(LevelResetEvent{0, 4, 1}); }, "[LogManager] level_reset level=0 difficult=4 type=1"},
        {[] { Seams::analytics().log(LevelPropEvent{"12", 1, 0, 2}); },
         "[LogManager] level_prop id=12 prop=1 type=0 difficult=2"},
        {[] { Seams::analytics().log(ItemChangeEvent{"hint", "ad", 3, 1, ""}); },
         "[ProfileManager] item_change hint ad left=3 change=1 param="},
        {[] { Seams::analytics().log(CustomEvent{"user_create"}); }, "[ProfileManager] event user_create"},
        {[] { Seams::ratingPrompts().openRateUs(); }, "[Result] the rate-us prompt is not available yet"},
        {[] { Seams::ratingPrompts().openLikeUs(); }, "[Result] the like-us prompt is not available yet"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so a line logged by an earlier row cannot satisfy a later
        // one.
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.contains(c.line)) << c.line << "\n got: " << log.text();
    }
}

TEST_F(NullSeams, NoStoreNoPrivacyOptionsAndAnEmptyHomePage) {
    LogCapture log;
    std::vector<PurchaseResult> bought;
    Seams::purchases().purchase("com.sumlace.noads", [&](PurchaseResult r) { bought.push_back(r); });
    // Comparing the whole list checks the count as well as the value: one answer, and it is
    // Failed.
    EXPECT_EQ(bought, std::vector<PurchaseResult>{PurchaseResult::Failed}) << "answered at once, never granted";

    EXPECT_FALSE(Seams::consent().isPrivacyOptionsRequired());
    int formDone = 0;
    Seams::consent().showPrivacyOptionsForm([&] { ++formDone; });
    EXPECT_EQ(formDone, 1);

    EXPECT_EQ(Seams::dailyPart().dailySelectedDayPosition(), std::nullopt);
    Seams::dailyPart().openTrophies();
    EXPECT_TRUE(log.contains("[GameController] trophies are not available yet"));
    EXPECT_FALSE(Seams::activityPart().checkActivityPopStart()) << "no activity is open";
    EXPECT_EQ(Seams::activityPart().createActivityHomeItem(1, nullptr), nullptr);
}

TEST_F(NullSeams, TheDailyAndActivityPartsAreInstalledApart) {
    CallLog calls;
    // Both fakes in this test write to the one call log, so its contents show which part was
    // reached and in what order.
    auto daily = std::make_shared<FakeDailyPart>(calls);
    Seams::setDailyPart(daily);
    Seams::dailyPart().initDailyTab();
    EXPECT_FALSE(Seams::activityPart().checkActivityPopStart()) << "the activity part is still the null one";
    EXPECT_EQ(calls, std::vector<std::string>{"initDailyTab"});

    Seams::setActivityPart(std::make_shared<FakeActivityPart>(calls));
    Seams::activityPart().checkActivityPopEnd();
    // Null puts the daily part back to its do-nothing form, so the initDailyHomeItem call that
    // follows must add nothing to the log.
    Seams::setDailyPart(nullptr);
    Seams::dailyPart().initDailyHomeItem();
    EXPECT_EQ(calls, (std::vector<std::string>{"initDailyTab", "checkActivityPopEnd"}))
        << "dropping the daily part leaves the activity part in place";
    Seams::activityPart().checkActivityPopEnd();
    // Two entries were there before, and this second checkActivityPopEnd makes three, which shows
    // the activity fake is still the one answering.
    EXPECT_EQ(calls.size(), 3u);
}

// Runs without the NullSeams fixture, so nothing resets the seams around it: the end of the inner
// block and the final setAds(nullptr) have to leave the ads seam empty.
TEST(Seams, AnInstalledFakeAnswersUntilReset) {
    CallLog calls;
    {
        // The fakes stay installed only while this object lives, so the block's closing brace is
        // what takes them out.
        FakeSeams fakes(calls);
        fakes.ads->videoReady = true;
        EXPECT_TRUE(Seams::ads().isRVReady(RewardKind::Tips));
        Seams::analytics().log(CustomEvent{"user_create"});
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"isRVReady 1", "event user_create"}));
    EXPECT_FALSE(Seams::ads().isRVReady(RewardKind::Tips)) << "the fakes went with their owner";
    Seams::setAds(std::make_shared<FakeAds>([&](std::string c) { calls.push_back(std::move(c)); }));
    Seams::setAds(nullptr);
    EXPECT_FALSE(Seams::ads().isRVReady(RewardKind::Tips)) << "a null installation is the null object";
    // Still the two entries from inside the block: neither later isRVReady call reached a
    // recording fake.
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
} // namespace sl::test
