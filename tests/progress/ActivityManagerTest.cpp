// The post-card activities' model: which events become activities and records, what their
// states answer over their window, how pages unlock and count, what a completed card grants
// and records, and the popups due once each.
#include "progress/activities/ActivityManager.h"

#include <gtest/gtest.h>

#include "foundation/content/ResUtil.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "progress/activities/download/HttpConstants.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "progress/profile/ProfileManager.h"
#include "testkit/FakeSeams.h"
#include "testkit/GameHarness.h"
#include "testkit/LocalServer.h"

namespace sl::test {
namespace {

constexpr int64_t kNow = 1773144000000; // 2026-03-10 12:00 UTC
constexpr int64_t kDay = 86400000;

// A square card of n rows with n levels each, n x n in all. Every level in a row has the same
// difficulty, running from 1 to 4 and starting over: card(2, 6) has the rows 1 1 and 2 2.
Json card(int n, int reward) {
    Json rows = Json::array();
    for (int i = 0; i < n; ++i) rows.push_back(Json(std::vector<int>(static_cast<size_t>(n), 1 + i % 4)));
    return {{"name", "c"}, {"levelList", rows}, {"rewards", {{0, reward}}}};
}

// By default the window reaches one day to each side of kNow, so the event is running, and it has
// two cards, of 4 and 9 levels. Tests that need another state pass their own window or cards.
Json event(int id, const std::string& name, int64_t start = kNow - kDay, int64_t end = kNow + kDay,
           Json cards = Json::array({card(2, 6), card(3, 8)})) {
    return {{"id", id}, {"eventName", name}, {"eventType", 1}, {"startTime", start}, {"endTime", end},
            {"appVersion", 2}, {"postCards", std::move(cards)}};
}

std::string config(std::initializer_list<Json> events) { return Json{{"events", Json(events)}}.dump(); }

// Each test gets a new harness with the clock at kNow and an origin that refuses connections, so a
// pack is there only if installPack wrote it. Activities are reached through the manager's single
// instance, and relaunch stands for closing and starting the game with its storage kept.
class Activities : public ::testing::Test {
protected:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        _h->clock().setMillis(kNow);
        _seams = std::make_unique<FakeSeams>(calls);
        HttpConstants::setOriginOverride("http://127.0.0.1:1"); // nothing answers
        ProfileManager::Instance().initDataFromLocal();
        // relaunch does not add this listener again, so created is read only in a test that does
        // not relaunch.
        EventManager::Instance().AddListener(EventManager::Keys::CreateNewActivity,
                                             EventListener::named(this, "count", [this](IEventParam*) { ++created; }));
    }
    // The seams go before the harness they were set up on; calls is declared ahead of both and
    // outlives them.
    void TearDown() override {
        _seams.reset();
        _h.reset();
    }
    ActivityManager& manager() { return ActivityManager::Instance(); }
    // The activity's pack, as a finished download leaves it.
    void installPack(const std::string& name) {
        // The name and folder are what the activity looks for, so they must match the event's
        // name. The content does not matter to these tests; that the file exists is enough to open
        // the activity.
        const auto path = std::filesystem::path(ResUtil::PersistDataPath()) / "Activity" / (name + ".ab");
        files::makeDirs(path.parent_path());
        files::writeAtomic(path, "pack");
    }
    bool hasRecord(const std::string& key) { return LocalStorage::HasKey(key); }
    // For ids that are already loaded: the check only records a failure, since a fatal one needs a
    // function that returns void. Ask again after a relaunch, because the activities are then
    // built anew from storage.
    ActivityBase& open(int id = 7) {
        ActivityBase* a = manager().findActivity(id);
        EXPECT_NE(a, nullptr);
        return *a;
    }
    // Repeats the setup on the kept storage, then loads the activities from the stored
    // configuration instead of a server's. The clock goes back to kNow, so a test that wants
    // another time must set it after this call.
    void relaunch() {
        _h->relaunch();
        _seams->install();
        _h->clock().setMillis(kNow);
        HttpConstants::setOriginOverride("http://127.0.0.1:1");
        ProfileManager::Instance().initDataFromLocal();
        manager().initActivityFromLocal();
    }

    CallLog calls;
    int created = 0;
    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<FakeSeams> _seams;
};

TEST_F(Activities, AConfigurationCreatesOnlyNewIdsAndRecordsOnlyInsideTheWindow) {
    manager().initActivityFromServer(config({event(7, "christmas"), event(8, "summer", kNow + kDay, kNow + 2 * kDay)}));
    EXPECT_EQ(manager().getActivityMap().size(), 2u);
    // One notification, although the call added two activities to the map.
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(hasRecord("christmas_7_data"));
    EXPECT_FALSE(hasRecord("summer_8_data")) << "no record before the window opens";
    EXPECT_EQ(open(8).getActivityData(), nullptr);

    // A known id keeps its first configuration for the run.
    manager().initActivityFromServer(config({event(7, "christmas", kNow - kDay, kNow + 9 * kDay), event(9, "spring")}));
    EXPECT_EQ(manager().getActivityMap().size(), 3u);
    // The second configuration asked for an end nine days away; the object still has the first
    // one's end.
    EXPECT_EQ(open(7).getEndTime(), kNow + kDay);
    EXPECT_EQ(created, 2);
    // Compared as whole text, so the names and the order of the members are fixed along with the
    // values. The two times are kNow minus and plus one day.
    EXPECT_EQ(LocalStorage::GetString("christmas_7_data"),
              R"({"activityId":7,"activityType":1,"startTime":1773057600000,"endTime":1773230400000,"popOnStart":0,)"
              R"("popOnEnd":0,"popInfo":0,"finishedLevelMap":{},"rewarded":[]})");
}

TEST_F(Activities, EveryPostcardValueIsMergedAndOnlyMissingEventsLoseTheirRecords) {
    manager().initActivityFromServer(std::vector<std::string>{config({event(7, "christmas")}), config({event(8, "summer")})});
    EXPECT_TRUE(hasRecord("christmas_7_data"));
    EXPECT_TRUE(hasRecord("summer_8_data"));
    const Json stored = *json::parse(LocalStorage::GetString("activityConfig"));
    EXPECT_EQ(stored["events"].size(), 2u) << "the union of both values is stored";

    // The next fetch drops summer: only its record goes, its object stays for this run.
    manager().initActivityFromServer(std::vector<std::string>{config({event(7, "christmas")}), "not json"});
    EXPECT_TRUE(hasRecord("christmas_7_data"));
    EXPECT_FALSE(hasRecord("summer_8_data"));
    EXPECT_NE(manager().findActivity(8), nullptr);

    relaunch();
    EXPECT_NE(manager().findActivity(7), nullptr);
    EXPECT_EQ(manager().findActivity(8), nullptr) << "the stored configuration no longer lists it";
}

TEST_F(Activities, ABadEventIsDroppedWithOneLineAndTheOthersLoad) {
    struct Case {
        const char* what;
        Json event;
    };
    // One character past the longest name allowed.
    Json longName = event(20, std::string(65, 'a'));
    // Rows of two levels and one, so the card is not a rectangle.
    Json ragged = event(21, "ragged", kNow - kDay, kNow + kDay, Json::array({{{"levelList", {{1, 1}, {1}}}, {"rewards", {{0, 1}}}}}));
    Json big = event(22, "big", kNow - kDay, kNow + kDay, Json::array({card(13, 1)}));
    Json badLevel = event(23, "level", kNow - kDay, kNow + kDay, Json::array({{{"levelList", {{5}}}, {"rewards", {{0, 1}}}}}));
    const Case cases[] = {
        {"a name with a slash", event(10, "../x")},
        {"an empty name", event(11, "")},
        {"a name past 64", longName},
        {"a ragged card", ragged},
        {"a 13 x 13 card", big},
        {"a difficulty of 5", badLevel},
        {"a reward of 101", event(24, "rich", kNow - kDay, kNow + kDay, Json::array({card(1, 101)}))},
        {"a start after the end", event(25, "late", kNow + kDay, kNow)},
        {"no cards", event(26, "empty", kNow - kDay, kNow + kDay, Json::array())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // The manager lives through all the cases. In the first round the map is empty and
        // christmas makes it 1; in later rounds christmas is already known and the size must stay
        // as it was.
        const size_t before = manager().getActivityMap().size();
        // The bad event comes first, so a loader that gave up on it would never reach christmas.
        manager().initActivityFromServer(config({c.event, event(7, "christmas")}));
        EXPECT_EQ(log.count("dropped"), 1) << log.text();
        EXPECT_EQ(manager().getActivityMap().size(), before == 0 ? 1u : before);
        EXPECT_EQ(manager().findActivity(json::asInt(c.event["id"])), nullptr);
        EXPECT_NE(manager().findActivity(7), nullptr);
    }
}

TEST_F(Activities, StatesFollowTheWindowThePackTheRecordAndThePages) {
    manager().initActivityFromServer(config({event(7, "christmas")}));
    ActivityBase& a = open();
    EXPECT_TRUE(a.needDownload());
    EXPECT_FALSE(a.isOpen()) << "no pack yet";
    // Nothing is told to the activity: it finds the file the next time it is asked.
    installPack("christmas");
    EXPECT_TRUE(a.isOpen());
    EXPECT_FALSE(a.isActivityEnd());
    EXPECT_EQ(manager().getOpenActivity(), &a);

    _h->clock().setMillis(a.getEndTime());
    EXPECT_TRUE(a.isOpen()) << "the end itself is inside";
    EXPECT_FALSE(a.isActivityEnd());
    EXPECT_EQ(a.getLeftTimeInStr(), "Finished");
    // One millisecond past the end is the first moment outside the window, and the moment at which
    // the activity counts as ended.
    _h->clock().setMillis(a.getEndTime() + 1);
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(a.needDownload());
    EXPECT_TRUE(a.isActivityEnd());
    EXPECT_EQ(a.getLeftTimeInStr(), "Finished");

    // With a day or more left the text gives days and hours. Below that it is hours, minutes and
    // seconds: 61000 ms reads 00:01:01.
    _h->clock().setMillis(a.getEndTime() - (kDay + 3 * 3600000));
    EXPECT_EQ(a.getLeftTimeInStr(), "1d 3h");
    _h->clock().setMillis(a.getEndTime() - 61000);
    EXPECT_EQ(a.getLeftTimeInStr(), "00:01:01");

    // Every card completed: never open again, and never ended.
    _h->clock().setMillis(kNow);
    // Finishes 4 levels on the first card and 9 on the second, in page order, since a page opens
    // only when the one before it is complete.
    for (int p = 0; p < a.getPageCount(); ++p)
        for (int i = 0; i < a.getTotalLevelByPage(p); ++i) a.finishLevel(p, i);
    EXPECT_TRUE(a.isFinishAllPage());
    EXPECT_FALSE(a.isOpen());
    _h->clock().setMillis(a.getEndTime() + 1);
    EXPECT_FALSE(a.isActivityEnd());

    // A later app version is never offered.
    Json future = event(9, "future");
    future["appVersion"] = 7;
    manager().initActivityFromServer(config({event(7, "christmas"), future}));
    _h->clock().setMillis(kNow);
    // With the pack in place and the window open, the app version is the one thing left that can
    // keep this activity shut.
    installPack("future");
    EXPECT_FALSE(open(9).needDownload());
    EXPECT_FALSE(open(9).isOpen());
    // Past its end by a day, and still not ended: an activity that was never offered has no end to
    // show.
    _h->clock().setMillis(kNow + 2 * kDay);
    EXPECT_FALSE(open(9).isActivityEnd());
}

TEST_F(Activities, PagesCountDistinctLevelsOfTheirCardAndUnlockInTurn) {
    installPack("christmas");
    manager().initActivityFromServer(config({event(7, "christmas")}));
    ActivityBase& a = open();
    EXPECT_EQ(a.getTotalLevelByPage(0), 4);
    EXPECT_TRUE(a.isPageUnlock(0));
    EXPECT_FALSE(a.isPageUnlock(1));
    // Six calls that may add only three levels: index 0 comes twice, and 4 and -1 lie off a card
    // whose indexes run from 0 to 3.
    a.finishLevel(0, 0);
    a.finishLevel(0, 0);
    a.finishLevel(0, 4);
    a.finishLevel(0, -1);
    a.finishLevel(0, 1);
    a.finishLevel(0, 2);
    EXPECT_EQ(a.getFinishLevelByPage(0), 3);
    EXPECT_EQ(a.getFinishLevelMapByPage(0), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(a.isPageUnlock(1)) << "repeats and indexes off the card never open the next card";
    a.finishLevel(0, 3);
    EXPECT_TRUE(a.isPageFinish(0));
    EXPECT_TRUE(a.isPageUnlock(1));
    EXPECT_FALSE(a.isPageUnlock(2)) << "there is no third card";

    // A stored record that repeats and overshoots counts only what lies on the card.
    LocalStorage::SetString("christmas_7_data", R"({"activityId":7,"finishedLevelMap":{"1":[0,0,0,0,0,0,0,0,9,10,11,12]}})");
    // The record is read again only by a new run; the object a has its own state from before.
    relaunch();
    ActivityBase& b = open();
    EXPECT_EQ(b.getFinishLevelByPage(1), 1);
    EXPECT_FALSE(b.isPageFinish(1));
    EXPECT_EQ(b.getActivityData()->popOnStart, 0) << "a record without a member reads it as 0";
    EXPECT_TRUE(b.getActivityData()->rewarded.empty());
}

TEST_F(Activities, ACompletedCardGrantsItsHintsAndEntersTheTrophiesOnce) {
    installPack("christmas");
    // Cards of a single level, so one finishLevel completes each of them.
    manager().initActivityFromServer(config({event(7, "christmas", kNow - kDay, kNow + kDay, Json::array({card(1, 8), card(1, 3)}))}));
    ActivityBase& a = open();
    // Later counts are compared with this one, so the test does not depend on how many hints a new
    // profile starts with.
    const int hints = ProfileManager::Instance().getHintCount();
    EXPECT_TRUE(a.finishLevel(0, 0));
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), hints + 8);
    ASSERT_FALSE(_seams->analytics->itemChanges.empty());
    EXPECT_EQ(_seams->analytics->itemChanges.back().reason, "post_card");
    // Cards are numbered from 1 in records and analytics, so page 0 is christmas_1. The trophy
    // below uses the same key, with its date written day first.
    EXPECT_EQ(_seams->analytics->itemChanges.back().param, "christmas_1");
    EXPECT_EQ(LocalStorage::GetString("ActivityAchievement"), R"([{"key":"christmas_1","time":"10/03/2026"}])");

    // Won again (a save replayed, a second device): nothing more.
    EXPECT_FALSE(a.finishLevel(0, 0));
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), hints + 8);
    // Up to here the card could have been remembered by the object alone; after a relaunch only
    // the stored record can refuse the second grant.
    relaunch();
    EXPECT_FALSE(open().finishLevel(0, 0)) << "the record keeps the card as rewarded";
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), hints + 8);
    EXPECT_EQ(manager().getFinishPostCard().size(), 1u);
    // The first card is complete in the stored record, so the second is unlocked in this run
    // without playing the first again. Its trophy is added behind the earlier one.
    EXPECT_TRUE(open().finishLevel(1, 0));
    EXPECT_EQ(manager().getFinishPostCard().size(), 2u);
    EXPECT_EQ(manager().getFinishPostCard()[1]["key"], "christmas_2");
}

TEST_F(Activities, TheStartAndEndPopupsAreDueOnceEach) {
    manager().initActivityFromServer(config({event(7, "christmas"), event(8, "summer")}));
    EXPECT_EQ(manager().dueStartPopup(), nullptr) << "not open without its pack";
    installPack("christmas");
    installPack("summer");
    ASSERT_EQ(manager().dueStartPopup(), &open());
    // Marks the popup as shown. Summer is also open and has not shown its own, yet it is not
    // offered, because christmas still stands first.
    open().finishShowStartView();
    EXPECT_EQ(manager().dueStartPopup(), nullptr) << "only the first open activity is looked at";
    EXPECT_EQ(manager().dueEndPopup(), nullptr) << "not ended while open";
    relaunch();
    EXPECT_EQ(manager().dueStartPopup(), nullptr) << "the flag is stored";
    // A day past the end of both windows. Summer has ended too, but christmas is the one that is
    // looked at.
    _h->clock().setMillis(kNow + 2 * kDay);
    ASSERT_EQ(manager().dueEndPopup(), &open());
    open().finishShowEndView();
    EXPECT_EQ(manager().dueEndPopup(), nullptr) << "a later ended activity waits behind the first";
}

TEST_F(Activities, AFailedDownloadIsAskedAgainLaterAndLaterUntilTheManagerGoes) {
    LogCapture log;
    manager().initActivityFromServer(config({event(7, "christmas")}));
    // The failure arrives from a real connection attempt, so frames are run until the retry is set
    // instead of for a fixed time.
    ASSERT_TRUE(test::pumpUntil([&] { return manager().pendingRetrySeconds() > 0; }, [&] { _h->frame(0.05f); }));
    EXPECT_EQ(manager().pendingRetrySeconds(), 5.f);
    EXPECT_EQ(log.count("did not download"), 1);
    // Just past the five seconds, so the second attempt starts. Its failure sets a longer wait, 10
    // seconds after the first 5.
    _h->advanceSeconds(5.1f);
    ASSERT_TRUE(test::pumpUntil([&] { return manager().pendingRetrySeconds() == 10.f; }, [&] { _h->frame(0.05f); }));
    EXPECT_EQ(log.count("did not download"), 2);
    ActivityManager::Release(); // the manager goes, and its retry with it
    log.clear();
    // Longer than the 10 seconds that were pending, so a retry that outlived the manager would
    // have run and logged by now. The log was cleared first, so that earlier failures do not
    // count.
    _h->advanceSeconds(12.f);
    EXPECT_EQ(log.count("did not download"), 0) << log.text();
}

} // namespace
} // namespace sl::test
