// The trophy popup: its year blocks of months, newest first, its completed cards by year from
// the stored record (bad entries skipped, names cut at their last "_"), and the banners it
// reads from the download root or asks the server for once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/daily/DailyCalendar.h"
#include "modes/daily/DailyChallengeAchievementController.h"
#include "modes/daily/TrophyItems.h"
#include "modes/daily/TrophyRecords.h"
#include "progress/activities/download/HttpConstants.h"
#include "progress/daily/DailyChallengeManager.h"

namespace sl::test {
namespace {

const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x47, 0xca, 0x07,
    0xf9, 0x67, 0x59, 0x6e, 0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::string months(const trophies::YearBlock& b) {
    std::string out;
    for (const auto& row : trophies::blockRows(b)) {
        for (const auto& m : row) out += m ? std::to_string(m->month) + " " : std::string("- ");
        out += "| ";
    }
    return out;
}

} // namespace

TEST(TrophyRecords, YearBlocksRunNewestFirstInWholeRowsOfThree) {
    auto blocks = trophies::dailyYearBlocks(daily::date(2023, 8, 14));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(months(blocks[0]), "8 7 6 | - - - | - - - | ");
    EXPECT_EQ(trophies::blockHeight(blocks[0]), 1595.f);

    blocks = trophies::dailyYearBlocks(daily::date(2025, 2, 3));
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(months(blocks[0]), "2 1 - | ");
    EXPECT_EQ(months(blocks[1]), "12 11 10 | 9 8 7 | 6 5 4 | 3 2 1 | ");
    EXPECT_EQ(months(blocks[2]), "12 11 10 | 9 8 7 | 6 - - | - - - | ");
    EXPECT_TRUE(trophies::dailyYearBlocks(daily::date(2022, 12, 31)).empty());
}

TEST(TrophyRecords, CardNamesAndKeys) {
    struct Case { const char* key; const char* activity; bool valid; };
    const Case cases[] = {
        {"xmas_10", "xmas", true}, {"xmas_1", "xmas", true}, {"spring_fair_3", "spring_fair", true},
        {"xmas", "xmas", true},    {"x", "x", true},          {"_", "_", true},
        {"../etc_1", "../etc", false}, {"a/b_1", "a/b", false},   {"", "", false},
        {"bad key_1", "bad key", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trophies::activityOfCard(c.key), c.activity) << c.key;
        EXPECT_EQ(trophies::validCardKey(c.key), c.valid) << c.key;
    }
    EXPECT_FALSE(trophies::validCardKey(std::string(65, 'a')));
    EXPECT_TRUE(trophies::validCardKey(std::string(64, 'a')));
}

class TrophyPopupTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GuideUtil::SetGuideFinished(GuideStep::GuideStart);
        h().clock().setMicros((Clock::daysFromCivil(2024, 3, 16) * 86400 + 36000) * 1000000LL);
        // Nothing listens there: a request fails at once.
        HttpConstants::setOriginOverride("http://127.0.0.1:9");
        loadHome();
    }
    void TearDown() override {
        HttpConstants::setOriginOverride("");
        GameTest::TearDown();
    }
    DailyChallengeAchievementController* open() {
        auto* popup = DailyChallengeAchievementController::createAndPopup();
        h().advanceSeconds(0.6f);
        return popup;
    }
    template <class T> static std::vector<T*> shown(Node* content) {
        std::vector<T*> out;
        for (T* item : content->getComponentsInChildren<T>(false)) out.push_back(item);
        return out;
    }
};

TEST_F(TrophyPopupTest, MonthsShowTheirProgressAndAFinishedMonthItsTrophy) {
    for (int d = 1; d <= 29; ++d) LocalStorage::SetInt(DailyChallengeManager::dayKey(daily::date(2024, 2, d)), -1);
    auto* popup = open();
    ASSERT_NE(popup, nullptr);
    auto items = shown<DailyChallengeAchievementItem>(popup->scrollView->content());
    // 2024: March, February, January; 2023: December down to June.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0]->progressLabel->text(), "0/31");
    EXPECT_EQ(items[1]->progressLabel->text(), "29/29");
    EXPECT_TRUE(items[1]->finishNode->activeSelf());
    EXPECT_FALSE(items[1]->progressNode->activeSelf());
    EXPECT_EQ(items[1]->trophyIcon->color(), Color(1, 1, 1, 1));
    EXPECT_FALSE(items[0]->finishNode->activeSelf());
    EXPECT_EQ(items[9]->progressLabel->text(), "0/30"); // June 2023
    EXPECT_EQ(popup->tabIndex(), 0);
    popup->onClickActivity();
    EXPECT_EQ(popup->tabIndex(), 1);
}

TEST_F(TrophyPopupTest, CardsByYearNewestFirstSkippingBadEntries) {
    LocalStorage::SetString("ActivityAchievement", R"([
        {"key": "xmas_1", "time": "20/12/2023"},
        {"key": "xmas_10", "time": "24/12/2023"},
        "not an object",
        {"time": "01/01/2024"},
        {"key": "../../escape_1", "time": "01/01/2024"},
        {"key": "spring_2", "time": "no slash"},
        {"key": "spring_1", "time": "03/03/2024"},
        {"key": "spring_2", "time": "04/03/2024"}])");
    const auto bannerDir = std::filesystem::path(ResUtil::PersistDataPath()) / "ActivityBanner";
    std::filesystem::create_directories(bannerDir);
    std::ofstream(bannerDir / "spring_2.png", std::ios::binary).write(reinterpret_cast<const char*>(kPng.data()), kPng.size());
    std::ofstream(bannerDir / "spring_1.png", std::ios::binary) << "not a picture";

    auto* popup = open();
    ASSERT_NE(popup, nullptr) << "the popup opens whatever the record holds";
    auto items = shown<ActivityAchievementItem>(popup->scrollView2->content());
    ASSERT_EQ(items.size(), 4u);
    // 2024 first, latest completion first; then 2023.
    EXPECT_EQ(items[0]->getLabel->text(), "04/03/2024");
    EXPECT_EQ(items[1]->getLabel->text(), "03/03/2024");
    EXPECT_EQ(items[2]->getLabel->text(), "24/12/2023");
    EXPECT_EQ(items[3]->getLabel->text(), "20/12/2023");

    // Read from the download root: no request, the banner shown.
    EXPECT_EQ(items[0]->downloadTries(), 0);
    EXPECT_TRUE(items[0]->activityBanner->node()->activeSelf());
    EXPECT_FALSE(items[0]->loadingNode->activeSelf());
    // A file that does not decode is deleted and asked for again.
    EXPECT_FALSE(std::filesystem::exists(bannerDir / "spring_1.png"));
    for (int i = 0; i < 200 && items[1]->downloadTries() < 2; ++i) h().advanceSeconds(0.05f);
    for (ActivityAchievementItem* item : {items[1], items[2], items[3]}) {
        EXPECT_EQ(item->downloadTries(), 2) << "one request, then the limit";
        EXPECT_TRUE(item->loadingNode->activeSelf()) << "the spinner stays";
        EXPECT_FALSE(item->activityBanner->node()->activeSelf());
    }
    EXPECT_EQ(popup->cachedTextures(), 1u);
}

} // namespace sl::test
