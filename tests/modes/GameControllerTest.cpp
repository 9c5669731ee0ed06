// The main screen: start-up order, the continue block, tabs, games started and won, fades,
// and the reminders of a pause.
#include <set>

#include "GameFixture.h"
#include "board/BoardDevice.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Clock.h"
#include "modes/result/LevelCompleteController.h"
#include "modes/statistics/StatisticsController.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"

namespace sl::test {
namespace {

// Both prefixes end in a slash so that a test can append the rest of a node path.
const std::string kHome = "SceneLayer/HomePage/";
const std::string kButtons = kHome + "mainNode/Views/HomeView/centerRoot/btnRoot/";

// Builds the smallest save these tests need: a difficulty and a time around an empty map. The time
// inside it is not the one shown on the home page or restored to the board; both come from the
// separate normal_time key.
std::string save(int difficult, int seconds) {
    return "{\"difficult\":" + std::to_string(difficult) + ",\"time\":" + std::to_string(seconds) +
           ",\"matrixLength\":11,\"option\":[],\"map\":[]}";
}

TEST_F(GameTest, StartUpRunsTheManagersInOrderOnTheFirstFrame) {
    LocalStorage::SetInt("level", 5);
    LocalStorage::SetInt("classic_3_level", 2);
    // Start at -1, a value the checks never expect, so a probe that does not run fails the test.
    int levelAtConsent = -1, enteredAtConsent = -1, channelsAtAnalytics = -1;
    // The probe runs inside the seam call itself, so it sees the managers as they are at that
    // moment. The call log alone could not show whether the profile had been read before the
    // consent was asked for.
    seams->probe = [&](const std::string& call) {
        if (call == "initConsent") {
            levelAtConsent = ProfileManager::Instance().getCurLevel();
            enteredAtConsent = StatisticsManager::Instance().getClassicLevel(3);
        }
        if (call == "initAnalytics") channelsAtAnalytics = notifications->registerCalls;
    };
    loadHome(false);
    EXPECT_TRUE(calls.empty()) << "nothing before the first frame";
    h().frame();
    // A profile made now raises its event before anything else starts.
    const std::vector<std::string> want = {"event user_create", "initConsent",         "checkTracking",
                                           "initAds",           "setNoAds 0",          "initSocial",
                                           "checkRetentionEvent", "initAnalytics",     "initDailyTab"};
    // Fatal, because the next check builds a range of that length from the start of the log and
    // would run past its end. Only the beginning is compared, so later calls are free to follow.
    ASSERT_GE(calls.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + want.size()), want);
    EXPECT_EQ(levelAtConsent, 5) << "the profile is read before the consent";
    EXPECT_EQ(enteredAtConsent, 2) << "the statistics are read before the consent";
    EXPECT_EQ(channelsAtAnalytics, 0) << "notifications come after analytics";
    EXPECT_EQ(notifications->registerCalls, 1);
    // Exactly one listener each: a second registration would run the reaction twice for one event.
    EXPECT_EQ(EventManager::Instance().listenerCount(EventManager::Keys::RemoveAd), 1u);
    EXPECT_EQ(EventManager::Instance().listenerCount(EventManager::Keys::CreateNewActivity), 1u);
    // Empties the start-up calls so that the comparison below sees just what the two events cause.
    // It is made without a frame in between, so the listeners must react inside TriggerEvent.
    calls.clear();
    EventManager::Instance().TriggerEvent(EventManager::Keys::LanguageChanged);
    EventManager::Instance().TriggerEvent(EventManager::Keys::RemoveAd);
    // A new language retells the calendar and the home card; a removal of ads tells the ads.
    EXPECT_EQ(calls, (std::vector<std::string>{"initDailyTab", "initDailyHomeItem", "setNoAds 0"}));
    EXPECT_FALSE(game->maskImage->node()->activeSelf());
}

TEST_F(GameTest, ALateConsentAnswerStartsTheAdsAfterEverythingElse) {
    // The fake keeps the consent callback instead of calling it, which stands for a player who has
    // not answered yet.
    seams->consent->holdConsent = true;
    loadHome();
    EXPECT_FALSE(has("initAds"));
    EXPECT_EQ(notifications->registerCalls, 1) << "nothing waits for the consent";
    EXPECT_TRUE(has("initAnalytics"));
    // Held in a local copy so that the same answer can be given twice.
    auto consentDone = seams->consent->pendingConsent;
    ASSERT_TRUE(consentDone);
    consentDone();
    consentDone(); // a second answer is ignored
    EXPECT_EQ(count("initAds"), 1);
    // The ads normally start straight after the consent question; here they come after the last
    // start-up step, with setNoAds still directly behind initAds.
    EXPECT_GT(indexOf("initAds"), indexOf("initDailyTab"));
    EXPECT_EQ(indexOf("initAds") + 1, indexOf("setNoAds 0"));
}

TEST_F(GameTest, TheActivityCheckWaitsForTheTutorialStep) {
    loadHome();
    h().advanceSeconds(1.f);
    EXPECT_FALSE(has("checkActivityPopStart")) << "first run: the tutorial comes first";
    // The old page and board are removed first, because loadHome puts a new pair under the same
    // layer and a leftover page would add its own calls to the log.
    game->node()->destroy();
    board->node()->destroy();
    calls.clear();
    GuideUtil::SetGuideFinished(GuideStep::GuideStart);
    loadHome();
    // The check is delayed: nothing has happened after 0.2 s, and by 0.4 s it has run once. Its
    // end is logged directly after its start, with no other call between them.
    h().advanceSeconds(0.2f);
    EXPECT_FALSE(has("checkActivityPopStart"));
    h().advanceSeconds(0.2f);
    EXPECT_EQ(count("checkActivityPopStart"), 1);
    EXPECT_EQ(indexOf("checkActivityPopStart") + 1, indexOf("checkActivityPopEnd"));
}

// The seconds come from the second argument, not from the save: a save holding 0 with 59 passed in
// reads 00:59. A difficulty outside 1 to 4, a missing one or unreadable JSON drops the name but
// keeps the time and the space after it, so a damaged save still gives a usable label.
TEST(GameContinueText, TimeThenTheDifficultyName) {
    struct Case {
        std::string save;
        int seconds;
        std::string want;
    } cases[] = {
        {save(3, 125), 125, "02:05 " + LocaleManager::L(EnumTextKey::difficulty_hard)},
        {save(1, 0), 59, "00:59 " + LocaleManager::L(EnumTextKey::difficulty_easy)},
        {save(4, 0), 3600, TimeUtil::second2String(3600, true) + " " + LocaleManager::L(EnumTextKey::difficulty_expert)},
        {"", 125, "02:05 "},
        {"{\"time\":5}", 125, "02:05 "}, // a save without its difficulty reads 0
        {save(0, 0), 125, "02:05 "},
        {save(5, 0), 125, "02:05 "},
        {save(-1, 0), 125, "02:05 "},
        {"not json", 125, "02:05 "},
    };
    for (const Case& c : cases) EXPECT_EQ(GameController::continueText(c.save, c.seconds), c.want) << c.save;
}

TEST_F(GameTest, TheContinueBlockShowsOnlyWithASavedGame) {
    LocalStorage::SetString("normal", save(3, 125));
    // 125 seconds are 2 minutes and 5 seconds, shown as 02:05 in front of the name of difficulty
    // 3.
    LocalStorage::SetInt("normal_time", 125);
    loadHome();
    EXPECT_TRUE(game->continueNode->activeSelf());
    EXPECT_FALSE(game->newGameNode->activeSelf());
    EXPECT_EQ(game->progressLabel->text(), "02:05 " + LocaleManager::L(EnumTextKey::difficulty_hard));

    // Deleting the key does not change the page by itself; refreshUI reads the storage again and
    // swaps the two blocks.
    LocalStorage::DeleteKey("normal");
    game->refreshUI();
    EXPECT_FALSE(game->continueNode->activeSelf());
    EXPECT_TRUE(game->newGameNode->activeSelf());
}

TEST_F(GameTest, TabsSlideTheViewsAndSwapTheButtons) {
    loadHome();
    // A view rests at (its index minus the selected one) times 960, so with tab 1 selected the
    // three views end at -960, 0 and 960. The wait covers the slide, since positions are exact
    // only once it has ended.
    tapPath(kHome + "mainNode/bottomNode/TabDaily/Button");
    EXPECT_EQ(game->bottomIndex(), 1);
    h().advanceSeconds(0.35f);
    EXPECT_FLOAT_EQ(game->viewList[0]->localPosition().x, -960.f);
    EXPECT_FLOAT_EQ(game->viewList[1]->localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(game->viewList[2]->localPosition().x, 960.f);
    // The button of the selected tab is hidden while the other one shows, and the icons and text
    // colours change in the same step.
    EXPECT_TRUE(game->bottomButton[0]->activeSelf());
    EXPECT_FALSE(game->bottomButton[1]->activeSelf());
    EXPECT_EQ(game->bottomIcon[0]->sprite(), "home_btn_1");
    EXPECT_EQ(game->bottomIcon[1]->sprite(), "home_daily_btn");
    EXPECT_NEAR(game->bottomText[1]->color().b, 236 / 255.f, 1e-4);
    EXPECT_NEAR(game->bottomText[0]->color().r, 147 / 255.f, 1e-4);

    // The selected tab again: nothing moves; the statistics tab refreshes every time.
    Node* tabNode = Node::create("StatisticsTab", game->statisticsController.get());
    // Put on by hand with just the one label the test reads, so that the refresh has a visible
    // result.
    auto* tab = tabNode->addComponent<StatisticsController>();
    tab->dailyGameEnterLabel = Ref<Text>(Node::create("DailyEntered", tabNode)->addComponent<Text>());
    // The daily tab is already selected, so no slide may start.
    game->onClickDailyChallenge();
    EXPECT_FALSE(Tweens::isTweening(game->viewList[0].get()));
    game->onClickStastics();
    EXPECT_EQ(tab->dailyGameEnterLabel->text(), "0");
    // Changes the number while the statistics tab is already open. Pressing the same tab again
    // must show 1, which proves the refresh does not depend on a change of tab.
    StatisticsManager::Instance().dailyLevelEnter();
    game->onClickStastics();
    EXPECT_EQ(game->bottomIndex(), 2);
    EXPECT_EQ(tab->dailyGameEnterLabel->text(), "1");
}

TEST(GameHomeBands, RatiosByScreenShape) {
    struct Case {
        bool pad, longScreen;
        PlatformKind platform;
        HomeBandRatios want;
    } cases[] = {
        {false, false, PlatformKind::Android, {0.103f, 0.582f, 0.315f}}, // 1080 x 1920
        {false, true, PlatformKind::Android, {0.30f, 0.48f, 0.22f}},     // 1080 x 2400
        {false, true, PlatformKind::IPhone, {0.11f, 0.53f, 0.36f}},
        {true, false, PlatformKind::Android, {0.103f, 0.582f, 0.315f}},
        {true, true, PlatformKind::IPhone, {0.103f, 0.582f, 0.315f}},
    };
    // Tablets keep the standard split even when longScreen is set too, so the tablet test has to
    // win over the long-screen one. On a long phone the split depends on the platform. The three
    // shares must add up to 1, or the bands would overlap or leave a gap.
    for (const Case& c : cases) {
        board::DeviceFacts d;
        d.pad = c.pad;
        d.longScreen = c.longScreen;
        const HomeBandRatios r = GameController::homeBandRatios(d, c.platform);
        EXPECT_FLOAT_EQ(r.title, c.want.title);
        EXPECT_FLOAT_EQ(r.middle, c.want.middle);
        EXPECT_FLOAT_EQ(r.buttons, c.want.buttons);
        EXPECT_NEAR(r.title + r.middle + r.buttons, 1.f, 1e-6);
    }
}

TEST_F(GameTest, TheCentreAreaLeavesRoomForTheTabBar) {
    // Replaces the fixture's provider, and has to do so before loadHome because the page is laid
    // out from these facts.
    BoardDevice::setProvider([] {
        board::DeviceFacts f;
        f.screen = {960, 2133.3f};
        f.longScreen = true;
        f.safeTop = {0, -40};
        f.safeBottom = {0, 20};
        return f;
    });
    loadHome();
    // The height left after the safe areas and the 126 units of the tab bar: 2133.3 - 40 - 20 -
    // 126 = 1947.3. The area sits 63 units up, half the bar's height. The title band then takes
    // 0.30 of it, about 584 units, and the buttons 0.22, about 428.
    const float C = 2133.3f - 40 - 20 - 126;
    EXPECT_NEAR(game->centerRoot->sizeDelta().y, C, 0.01);
    EXPECT_NEAR(game->centerRoot->localPosition().y, 63.f, 0.01);
    EXPECT_NEAR(game->titleRoot->sizeDelta().y, 0.30f * C, 0.01);
    EXPECT_NEAR(game->btnRoot->sizeDelta().y, 0.22f * C, 0.01);
}

TEST_F(GameTest, PauseSchedulesFiveRemindersAndResumeRemovesThem) {
    loadHome();
    const std::set<std::string> texts = {LocaleManager::L(EnumTextKey::notification_desc1),
                                         LocaleManager::L(EnumTextKey::notification_desc2),
                                         LocaleManager::L(EnumTextKey::notification_desc3)};
    // Two rounds show that a resume really empties the list: reminders left from the first pause
    // would make ten in the second.
    for (int round = 0; round < 2; ++round) {
        const int64_t now = Clock::nowUtcMillis();
        game->onApplicationPause(true);
        const auto pending = notifications->pending();
        ASSERT_EQ(pending.size(), 5u) << "round " << round;
        for (size_t i = 0; i < pending.size(); ++i) {
            // Reminder i is due i + 1 days after the pause, so the first comes after 86,400,000 ms
            // and the last after five times that. The 5 s tolerance covers the time passing
            // between the two clock reads.
            EXPECT_NEAR(static_cast<double>(pending[i].fireTimeMs - now), (i + 1) * 86400000.0, 5000.0);
            EXPECT_EQ(pending[i].title, "Sumlace");
            EXPECT_TRUE(texts.count(pending[i].text)) << pending[i].text;
            // Five reminders share three texts, so repeats are unavoidable; the rule is that two
            // in a row differ.
            if (i > 0) {
                EXPECT_NE(pending[i].text, pending[i - 1].text);
            }
        }
        game->onApplicationPause(false);
        EXPECT_TRUE(notifications->pending().empty());
        // The log is not cleared between rounds, so one interstitial request per resume makes the
        // count round + 1.
        EXPECT_EQ(count("interstitialFromBackground"), round + 1);
    }
}

TEST_F(GameTest, AClassicWinIsRecordedOnceAndTheSaveGoes) {
    GuideUtil::SetGuideFinished(GuideStep::GuideStart);
    loadHome();
    game->startGame(2);
    h().advanceSeconds(1.f);
    EXPECT_TRUE(board->node()->activeSelf());
    EXPECT_FALSE(game->mainNode->activeSelf()) << "the home page faded out";
    // Puts a known save in place just before the win, so that the checks below prove a deletion
    // and do not pass because nothing was stored.
    LocalStorage::SetString("normal", save(2, 0));
    LocalStorage::SetInt("normal_time", 9);
    calls.clear();
    // Makes checkGameOver treat the untouched board as won. The field is static and outlives this
    // test, so it is set back to 0 right after use. The second call checks that a finished game is
    // not recorded again.
    MathController::debugType = 1;
    board->checkGameOver();
    board->checkGameOver();
    MathController::debugType = 0;
    EXPECT_EQ(ProfileManager::Instance().getCurLevel(), 2);
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(2), 1);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(2), 1);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelFast(2), board->timeSecond());
    // The level id is the count of classic games started; medium reports the wins before this one.
    ASSERT_EQ(count("level_complete 1 0 " + std::to_string(board->timeSecond()) + " 2 0 0"), 1);
    // The save goes in the win's own write; the result screen follows 0.1 s later.
    EXPECT_FALSE(LocalStorage::HasKey("normal"));
    EXPECT_FALSE(LocalStorage::HasKey("normal_time"));
    // The result screen must not be there in the same step as the win. Moving on 0.15 s passes its
    // delay of 0.1 s and also gives any late autosave the chance to write the keys again.
    EXPECT_EQ(ui().FindUI<LevelCompleteController>(), nullptr);
    h().advanceSeconds(0.15f);
    EXPECT_FALSE(LocalStorage::HasKey("normal")) << "not written again by the end of the frame";
    EXPECT_NE(ui().FindUI<LevelCompleteController>(), nullptr);
}

TEST_F(GameTest, ContinuingRestoresTheSavedTimeAndDoesNotWaitForTheAd) {
    GuideUtil::SetGuideFinished(GuideStep::GuideStart); // a returning player: no tutorial board
    LocalStorage::SetString("normal", save(3, 40));
    // Differs from the 40 inside the save on purpose: both the board and the event must carry 42,
    // so normal_time is the value that counts.
    LocalStorage::SetInt("normal_time", 42);
    // The fake never reports the interstitial as closed, so a start that waited for it would leave
    // the board without a game.
    seams->ads->holdInterstitials = true;
    loadHome();
    tapPath(kButtons + "continueNode/BtnContinue");
    // Checked before the order below, because indexOf gives -1 for a missing call and a less-than
    // comparison could then pass by accident.
    EXPECT_EQ(count("level_enter 0 3 0 Continue 42"), 1);
    EXPECT_LT(indexOf("interstitial main_click_play"), indexOf("level_enter 0 3 0 Continue 42"));
    EXPECT_EQ(board->timeSecond(), 42);
    EXPECT_EQ(board->gameKey(), "normal");
}

TEST_F(GameTest, ContinuingASaveOfZeroSecondsCountsAsPlay) {
    // With no normal_time stored the elapsed time is 0, and the event says Play instead of
    // Continue although the game comes from a save.
    LocalStorage::SetString("normal", save(1, 0));
    loadHome();
    game->onClickContinue();
    EXPECT_EQ(count("level_enter 0 1 0 Play 0"), 1);
}

TEST_F(GameTest, StartingANewGameDeletesTheOldSaveBeforeTheAdCloses) {
    LocalStorage::SetString("normal", save(3, 40));
    LocalStorage::SetInt("normal_time", 42);
    // With the ad held open, the old time must already be gone, the new board must stand at 0 and
    // the start must be counted, so none of this may hang on the ad closing.
    seams->ads->holdInterstitials = true;
    loadHome();
    game->startGame(4);
    EXPECT_FALSE(LocalStorage::HasKey("normal_time"));
    EXPECT_EQ(board->timeSecond(), 0);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(4), 1);
}

TEST_F(GameTest, LeavingTheBoardFadesTheHomePageBack) {
    GuideUtil::SetGuideFinished(GuideStep::GuideStart);
    loadHome();
    // Lets the activity check of the start-up run before the log is cleared, so the single call
    // counted at the end comes from the return to the home page.
    h().advanceSeconds(0.5f);
    game->startGame(1);
    h().advanceSeconds(1.f);
    calls.clear();
    EXPECT_TRUE(board->node()->activeSelf());
    // The game stops at once, but the pages swap later: by 0.35 s the home page is active under
    // the mask, by 0.95 s the mask is gone, and by 1.3 s the activity check has run again.
    board->onClickBack();
    EXPECT_FALSE(board->isRunning());
    h().advanceSeconds(0.35f);
    EXPECT_TRUE(game->mainNode->activeSelf());
    EXPECT_FALSE(board->node()->activeSelf());
    EXPECT_TRUE(game->maskImage->node()->activeSelf()) << "fading in";
    h().advanceSeconds(0.6f);
    EXPECT_FALSE(game->maskImage->node()->activeSelf());
    h().advanceSeconds(0.35f);
    EXPECT_EQ(count("checkActivityPopStart"), 1);
    EXPECT_TRUE(game->onMainPage());
}

TEST_F(GameTest, OnHomeShowsTheHomePageAndHidesTheBanner) {
    loadHome();
    game->startGame(1);
    h().advanceSeconds(1.f);
    calls.clear();
    // No time passes after this call, so the pages must swap directly, without the fade that the
    // back button uses.
    game->onHome();
    EXPECT_TRUE(game->mainNode->activeSelf());
    EXPECT_FALSE(board->node()->activeSelf());
    EXPECT_TRUE(has("hideBanner"));
    EXPECT_TRUE(game->continueNode->activeSelf()) << "the new board was saved";
}

} // namespace
} // namespace sl::test
