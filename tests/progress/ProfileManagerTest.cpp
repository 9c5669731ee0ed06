/*
 * Checks the player profile against the settings store: what it reads at launch, what it writes on
 * a change, and what it reports to analytics. A test usually puts values in the store, calls
 * launch(), and compares getters with stored keys; values written before launch() are what the new
 * profile loads. Tables of cases drive the repetitive checks, and rows that would disturb one
 * another begin with freshStore(). The endless mode tests also cover the statistics manager,
 * because the profile's run, score and stage changes are passed on to it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ProgressFixture.h"
#include "foundation/core/TimeUtil.h"
#include "platform/core/Log.h"

using namespace sl;
using namespace sl::test;

using ProfileTest = ProgressTest;
using Getter = std::function<int(const ProfileManager&)>;

namespace {

// One row per integer key, shared by the test for missing keys and the test for stored ones.
struct KeyCase {
    const char* key;
    int absent;  // what the profile holds when the key is missing
    int stored;  // a value written before the launch
    Getter get;
};

// In each row the stored value differs from the default, so a getter that ignores the store fails.
// Two rows depend on the fixture's clock: 20522 is the day number of kNowMs (1773144000000 /
// 86400000 = 20522.5, cut down), so they must change along with it. The stored lastLoginDay has to
// be that same day, because an earlier one would make the launch reset adsPopTimes and the 3 in
// its row would read 0.
const std::vector<KeyCase>& intKeys() {
    static const std::vector<KeyCase> cases = {
        {"level", 1, 17, [](const ProfileManager& p) { return p.getCurLevel(); }},
        {"easyLv", 0, 4, [](const ProfileManager& p) { return p.getLevelByDifficult(1); }},
        {"mediumLv", 0, 5, [](const ProfileManager& p) { return p.getLevelByDifficult(2); }},
        {"hardLv", 0, 6, [](const ProfileManager& p) { return p.getLevelByDifficult(3); }},
        {"expertLv", 0, 7, [](const ProfileManager& p) { return p.getLevelByDifficult(4); }},
        {"reviveTimes", 0, 2, [](const ProfileManager& p) { return p.getReviveTimes(); }},
        {"hintCount", 0, 9, [](const ProfileManager& p) { return p.getHintCount(); }},
        {"rateus_level", 5, 8, [](const ProfileManager& p) { return p.getRateusLevel(); }},
        {"lastLoginDay", -1, 20522, [](const ProfileManager& p) { return p.getlastLoginDay(); }},
        {"adsPopTimes", 0, 3, [](const ProfileManager& p) { return p.getAdsPopTimes(); }},
        {"createDay", 20522, 19000, [](const ProfileManager& p) { return p.getCreateDay(); }},
        {"autoCheck", 1, 0, [](const ProfileManager& p) { return p.getAutoCheck() ? 1 : 0; }},
        {"lifeCount", 0, 2, [](const ProfileManager& p) { return p.getLifeCount(); }},
        {"endlessStage", 0, 4, [](const ProfileManager& p) { return p.getEndlessStage(); }},
        {"endlessScore", 0, 350, [](const ProfileManager& p) { return p.getEndlessScore(); }},
    };
    return cases;
}

} // namespace

TEST_F(ProfileTest, EveryKeyReadsItsDefaultWhenAbsent) {
    auto& p = launch();
    for (const auto& c : intKeys()) EXPECT_EQ(c.get(p), c.absent) << c.key;
    // The first launch made the profile today.
    EXPECT_EQ(p.getCreateDay(), TimeUtil::getDayByTs(kNowMs));
    EXPECT_FALSE(p.getRemoveAdFlag());
}

TEST_F(ProfileTest, EveryKeyReadsBackWhatWasStored) {
    for (const auto& c : intKeys()) LocalStorage::SetInt(c.key, c.stored);
    // The creation time is kept as text, so it has no row in the integer table.
    LocalStorage::SetString("createTime", "1640995200000");
    auto& p = launch();
    for (const auto& c : intKeys()) EXPECT_EQ(c.get(p), c.stored) << c.key;
    EXPECT_EQ(p.getCreateTime(), "1640995200000");
    EXPECT_TRUE(events().empty()) << "an existing profile raises no user_create";
}

TEST_F(ProfileTest, FirstLaunchMakesTheProfileOnceAndLaterLaunchesKeepIt) {
    launch();
    EXPECT_EQ(LocalStorage::GetInt("createDay"), TimeUtil::getDayByTs(kNowMs));
    EXPECT_EQ(LocalStorage::GetString("createTime"), std::to_string(kNowMs));
    ASSERT_EQ(events(), std::vector<std::string>{"user_create"});

    // Three days later a launch that stamped the profile again would show a new day, a new time
    // and a second event.
    clock().advanceMillis(3 * TimeUtil::MILLISECS_PER_DAY);
    auto& p = launch();
    // The fixture puts the same recorder back at each launch, so this count covers both launches.
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(p.getCreateDay(), TimeUtil::getDayByTs(kNowMs));
    EXPECT_EQ(p.getCreateTime(), std::to_string(kNowMs));
}

TEST_F(ProfileTest, DamagedValuesReadAsDefaultsAndAreLogged) {
    struct Damaged {
        const char* key;
        int value;
    };
    // Each value lies outside what its key accepts: a level of 0, a flag of 7, negative counters.
    // For lastLoginDay the damaged value is -9, since -1 is its own default and means that no day
    // is recorded.
    const std::vector<Damaged> damaged = {{"level", 0},        {"easyLv", -3},      {"hardLv", -1},
                                          {"autoCheck", 7},    {"endlessStage", -2}, {"endlessScore", -50},
                                          {"adsPopTimes", -1}, {"lastLoginDay", -9}};
    for (const auto& d : damaged) LocalStorage::SetInt(d.key, d.value);
    LocalStorage::SetString("mediumLv", "lots"); // a text where a number belongs
    LocalStorage::SetInt("hintCount", 12);
    // The capture opens before the launch because the values are read, and the complaints logged,
    // during it.
    LogCapture log;
    auto& p = launch();
    EXPECT_EQ(p.getCurLevel(), 1);
    EXPECT_EQ(p.getLevelByDifficult(1), 0);
    EXPECT_EQ(p.getLevelByDifficult(2), 0);
    EXPECT_EQ(p.getLevelByDifficult(3), 0);
    EXPECT_TRUE(p.getAutoCheck());
    EXPECT_EQ(p.getEndlessStage(), 0);
    EXPECT_EQ(p.getEndlessScore(), 0);
    EXPECT_EQ(p.getAdsPopTimes(), 0);
    EXPECT_EQ(p.getlastLoginDay(), -1);
    EXPECT_EQ(p.getHintCount(), 12) << "sound values beside damaged ones survive";
    // The key is searched for with its quotes, so the log has to name it exactly. mediumLv is not
    // in the table, so its log line is not checked here.
    for (const auto& d : damaged) EXPECT_TRUE(log.contains(std::string("\"") + d.key + "\"")) << d.key;
}

// Unlike the level counters, these two keep a stored -1 as it is, without falling back to 0 at
// launch.
TEST_F(ProfileTest, NegativeHintsAndLivesAreLegalAndKept) {
    LocalStorage::SetInt("hintCount", -1);
    LocalStorage::SetInt("lifeCount", -1);
    auto& p = launch();
    EXPECT_EQ(p.getHintCount(), -1);
    EXPECT_EQ(p.getLifeCount(), -1);
}

// The return value depends on the difficulty, while the stored counter goes up by one in all four
// cases. Difficulties 1 and 2 return the count before the win (4 gives 4), 3 and 4 the count after
// it (9 gives 10). Analytics depend on that difference, so don't even it out.
TEST_F(ProfileTest, ClassicWinCountersReturnWhatTheLevelEventCarries) {
    struct Case {
        int difficult;
        int before;
        const char* key;
        int returned;
    };
    const std::vector<Case> cases = {
        {1, 0, "easyLv", 0}, {2, 4, "mediumLv", 4}, {3, 0, "hardLv", 1}, {4, 9, "expertLv", 10}};
    for (const auto& c : cases) {
        freshStore();
        LocalStorage::SetInt(c.key, c.before);
        auto& p = launch();
        EXPECT_EQ(p.addLevelByDifficult(c.difficult), c.returned) << c.difficult;
        EXPECT_EQ(LocalStorage::GetInt(c.key), c.before + 1) << c.key;
        EXPECT_EQ(p.getLevelByDifficult(c.difficult), c.before + 1);
    }
}

// An add outside 1 to 4 still returns 1 but writes no key, and the debug setter ignores the call.
// Reading is more lenient: difficulty 0 falls back to the easy counter.
TEST_F(ProfileTest, DifficultiesOutsideOneToFourTouchNothing) {
    auto& p = launch();
    for (int d : {0, 5, -1}) {
        EXPECT_EQ(p.addLevelByDifficult(d), 1);
        p.debugSetLevelByDifficult(d, 40);
    }
    for (const char* key : {"easyLv", "mediumLv", "hardLv", "expertLv"}) EXPECT_FALSE(LocalStorage::HasKey(key)) << key;
    EXPECT_EQ(p.getLevelByDifficult(0), 0) << "other values read the easy counter";
    // Difficulty 4 is the upper end of the range, so here the setter does write.
    p.debugSetLevelByDifficult(4, 12);
    EXPECT_EQ(LocalStorage::GetInt("expertLv"), 12);
}

TEST_F(ProfileTest, SettersWriteTheirKeyAtOnce) {
    struct Case {
        const char* key;
        std::function<void(ProfileManager&)> change;
        int expected;
    };
    // The expected numbers start from the defaults of an empty store: level goes from 1 to 2,
    // autoCheck flips from 1 to 0, and the counters rise from 0.
    const std::vector<Case> cases = {
        {"level", [](ProfileManager& p) { p.addCurLevel(); }, 2},
        {"lifeCount", [](ProfileManager& p) { p.setLifeCount(5); }, 5},
        {"adsPopTimes", [](ProfileManager& p) { p.setAdsPopTimes(999); }, 999},
        {"reviveTimes", [](ProfileManager& p) { p.setReviveTimes(); }, 1},
        {"lastLoginDay", [](ProfileManager& p) { p.setLastLoginDay(20000); }, 20000},
        {"rateus_level", [](ProfileManager& p) { p.setRateusLevel(9); }, 9},
        {"autoCheck", [](ProfileManager& p) { p.switchAutoCheck(); }, 0},
        {"remove_ad", [](ProfileManager& p) { p.setRmoveAdFlag(); }, 1},
        {"endlessStage", [](ProfileManager& p) { p.addEndlessStage(2); }, 2},
        {"endlessScore", [](ProfileManager& p) { p.addEndlessScore(30); }, 30},
    };
    for (const auto& c : cases) {
        freshStore();
        auto& p = launch();
        c.change(p);
        // The fallback of -12345 tells a key that was never written from one that holds 0, which
        // the autoCheck row needs.
        EXPECT_EQ(LocalStorage::GetInt(c.key, -12345), c.expected) << c.key;
    }
    freshStore();
    auto& p = launch();
    p.setRmoveAdFlag();
    EXPECT_TRUE(p.getRemoveAdFlag());
}

TEST_F(ProfileTest, HintsChangeAndReportEachChange) {
    auto& p = launch();
    // Starting from 0, the count goes to -1 and then, with 2 added, to 1. Spending below zero is
    // allowed.
    p.addHintCount(-1, "level_prop", "");
    EXPECT_EQ(LocalStorage::GetInt("hintCount"), -1);
    p.addHintCount(2, "post_card", "spring_2");
    EXPECT_EQ(p.getHintCount(), 1);
    ASSERT_EQ(itemChanges().size(), 2u);
    EXPECT_EQ(itemChanges()[0].itemType, "hint");
    EXPECT_EQ(itemChanges()[0].reason, "level_prop");
    // leftNum is the count after the change and changeNum the signed step, so a record can be
    // checked against the one before it.
    EXPECT_EQ(itemChanges()[0].leftNum, -1);
    EXPECT_EQ(itemChanges()[0].changeNum, -1);
    EXPECT_EQ(itemChanges()[1].leftNum, 1);
    EXPECT_EQ(itemChanges()[1].param, "spring_2");
}

TEST_F(ProfileTest, LivesAreTakenAndGivenBack) {
    LocalStorage::SetInt("lifeCount", 3);
    auto& p = launch();
    p.costLife(1);
    EXPECT_EQ(LocalStorage::GetInt("lifeCount"), 2);
    // A negative cost gives lives back: 3 - 1 = 2, then 2 + 1 = 3.
    p.costLife(-1);
    EXPECT_EQ(LocalStorage::GetInt("lifeCount"), 3);
}

TEST_F(ProfileTest, NewEndlessRunAfterAnInterruptedOne) {
    // The store looks as if a run had been broken off at stage 4, with its board still saved and
    // counters from earlier games.
    LocalStorage::SetString("endless", "{}");
    LocalStorage::SetString("endlessEquation", "[]");
    LocalStorage::SetInt("lifeCount", 1);
    LocalStorage::SetInt("endlessStage", 4);
    LocalStorage::SetInt("endlessScore", 120);
    LocalStorage::SetInt("endlessLevel", 2);
    LocalStorage::SetInt("endlessStartLevels", 5);
    LocalStorage::SetInt("totalStartLevels", 30);
    auto& p = launch();
    p.endlessNewGame();
    // The new run drops the saved board and starts at 3 lives, stage 1 and score 0. It also counts
    // as one more game: endlessLevel goes from 2 to 3, the endless starts from 5 to 6 and the
    // total starts from 30 to 31.
    EXPECT_FALSE(LocalStorage::HasKey("endless"));
    EXPECT_FALSE(LocalStorage::HasKey("endlessEquation"));
    EXPECT_EQ(LocalStorage::GetInt("lifeCount"), 3);
    EXPECT_EQ(LocalStorage::GetInt("endlessStage"), 1);
    EXPECT_EQ(LocalStorage::GetInt("endlessScore"), 0);
    EXPECT_EQ(LocalStorage::GetInt("endlessLevel"), 3);
    EXPECT_EQ(LocalStorage::GetInt("endlessStartLevels"), 6);
    EXPECT_EQ(LocalStorage::GetInt("totalStartLevels"), 31);
}

// Regression: the stage used to be set before the run was counted, so the first run counted twice.
TEST_F(ProfileTest, FirstEndlessRunIsCountedOnce) {
    auto& p = launch();
    p.endlessNewGame();
    EXPECT_EQ(stats().getEndlessLevel(), 1);
    EXPECT_EQ(LocalStorage::GetInt("endlessLevel"), 1);
    // Clearing between the runs must not count either, so the second run brings the number to
    // exactly 2.
    p.endlessClearCurData();
    p.endlessNewGame();
    EXPECT_EQ(stats().getEndlessLevel(), 2);
}

// The run starts at stage 1 and gains one, so the best stage in the statistics is 2. Clearing puts
// the current stage back to 0 and the lives to 3, yet the game count and the best stage survive.
TEST_F(ProfileTest, ClearingTheRunCountsNoGame) {
    auto& p = launch();
    p.endlessNewGame();
    p.addEndlessStage(1);
    p.endlessClearCurData();
    EXPECT_EQ(p.getEndlessStage(), 0);
    EXPECT_EQ(p.getLifeCount(), 3);
    EXPECT_EQ(p.getEndlessScore(), 0);
    EXPECT_EQ(stats().getEndlessLevel(), 1);
    EXPECT_EQ(stats().getEndlessMaxLevel(), 2);
    EXPECT_EQ(stats().getEndlessCurLevel(), 0);
}

TEST_F(ProfileTest, EndlessScoreIsMirroredIntoTheStatistics) {
    LocalStorage::SetInt("endlessMaxScore", 100);
    auto& p = launch();
    p.setEndlessScore(150);
    EXPECT_EQ(LocalStorage::GetInt("endlessCurScore"), 150);
    EXPECT_EQ(LocalStorage::GetInt("endlessMaxScore"), 150);
    // A lower score replaces the current one but leaves the best at 150.
    p.setEndlessScore(40);
    EXPECT_EQ(LocalStorage::GetInt("endlessCurScore"), 40);
    EXPECT_EQ(LocalStorage::GetInt("endlessMaxScore"), 150);
}

TEST_F(ProfileTest, AutoSubmitToggles) {
    auto& p = launch();
    // With no key stored the setting counts as off, so the first switch writes 1.
    p.switchAutoSubmit();
    EXPECT_EQ(LocalStorage::GetInt("autoSubmit"), 1);
    p.switchAutoSubmit();
    EXPECT_EQ(LocalStorage::GetInt("autoSubmit"), 0);
}

// The launches share one store, so the count of 3 carries over until a launch finds a login day
// before today. That launch resets the count both in memory and in the store.
TEST_F(ProfileTest, InterstitialCountResetsOnlyAfterARecordedEarlierDay) {
    LocalStorage::SetInt("adsPopTimes", 3);
    EXPECT_EQ(launch().getAdsPopTimes(), 3) << "no login day recorded: no reset";

    LocalStorage::SetInt("lastLoginDay", TimeUtil::getDayByTs(kNowMs));
    EXPECT_EQ(launch().getAdsPopTimes(), 3) << "same day: no reset";

    LocalStorage::SetInt("lastLoginDay", TimeUtil::getDayByTs(kNowMs) - 1);
    EXPECT_EQ(launch().getAdsPopTimes(), 0);
    EXPECT_EQ(LocalStorage::GetInt("adsPopTimes"), 0);
}
