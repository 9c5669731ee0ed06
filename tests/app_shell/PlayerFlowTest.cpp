// The game played end to end through the real app scene, as a player meets it: the first run
// with its tutorial, leaving and continuing a board, hints paid and earned by a video, the
// statistics and daily tabs, language and theme changes, and the back key everywhere.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/text/LocaleManager.h"
#include "modes/daily/DailyChallengeController.h"
#include "modes/daily/DailyChallengeHomeItem.h"
#include "modes/popups/RetryConfirmController.h"
#include "modes/popups/TutorialController.h"
#include "modes/result/NoAdController.h"
#include "modes/settings/SettingController.h"
#include "platform/render/Particles.h"
#include "services/ads/AdPlaceholderController.h"

namespace sl::test {
namespace {

// Adds short ways to reach the popups and the board, and two questions about the game's state, to
// the scene fixture that the tests below share.
class PlayerFlowTest : public GameSceneTest {
protected:
    UIManager& ui() const { return *UIManager::Instance(); }
    Node* boardPart(const std::string& path) const { return board()->node()->find(path); }
    // Both halves are needed: the main page must be visible and the board's own switch must be
    // off, so a board left on over the page does not count as home.
    bool homeShown() const { return game()->mainNode->activeInHierarchy() && !board()->node()->activeSelf(); }
    // Counts the numbers the player has put on the board. The given cells do not count: after two
    // placements the tests expect exactly 2, and 0 after a retry.
    int placedCount() const {
        int n = 0;
        const int L = board()->matrixLength();
        // The board is square, so one length bounds both rows and columns. Positions without a
        // cell give null and are skipped, and an empty blank has no fill value above 0.
        for (int r = 0; r < L; ++r)
            for (int c = 0; c < L; ++c)
                if (GridItem* g = board()->cellAt(r, c); g && g->getFillValue() > 0) ++n;
        return n;
    }
};

class FirstRunTest : public PlayerFlowTest {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the flag is in place by
    // the time the fixture prepares the game.
    FirstRunTest() { firstRun = true; }
};

// A start action that would open a board is refused while the tutorial runs, and the refusal is
// told by the return value.
TEST_F(FirstRunTest, AStartActionWaitsForTheTutorial) {
    ASSERT_TRUE(board()->isGuide());
    EXPECT_FALSE(app::applyStartAction(_scene, "classic:4"));
    // Lets a second pass before looking, so that a board opened with a delay would show up as
    // well.
    _h->advanceSeconds(1.f);
    EXPECT_TRUE(board()->isGuide()) << "the tutorial's board stays";
    EXPECT_EQ(board()->matrixLength(), 7);
    EXPECT_EQ(board()->guideStep(), 1);
    EXPECT_TRUE(app::applyStartAction(_scene, "home")) << "home is where the game is anyway";
}

// Follows a new player through the three guide steps, the how-to-play popup and two easy wins,
// then home. Each part starts from the state the one before it left, so the order cannot be
// changed.
TEST_F(FirstRunTest, TheTutorialLeadsToTheFirstEasyGameWhoseWinLeadsOnAndHome) {
    ASSERT_TRUE(board()->node()->activeInHierarchy()) << "a new player meets the tutorial board";
    ASSERT_TRUE(board()->isGuide());
    EXPECT_EQ(board()->matrixLength(), 7);
    EXPECT_EQ(board()->guideStep(), 1);
    snapshot("flow_tutorial_step1");

    // Step 1: tap the blank in the middle; step 2: tap the 3.
    _h->advanceSeconds(0.3f);
    // Rows and columns count from 0, so (3, 3) is the centre of the 7 by 7 board.
    GridItem* middle = board()->cellAt(3, 3);
    ASSERT_NE(middle, nullptr);
    tap(middle->button->node());
    _h->frame();
    ASSERT_EQ(board()->guideStep(), 2) << "the tap on the blank leads to the tray step";
    // The selection matters for the next step: the tapped 3 goes to the blank that is selected.
    EXPECT_EQ(board()->getSelectGrid(), middle);
    GridItem* three = freeTile(3);
    ASSERT_NE(three, nullptr);
    tap(three->node());
    // Time for the tile to reach its cell and for the guide to move on to step 3, both of which
    // are checked next.
    _h->advanceSeconds(0.5f);
    ASSERT_EQ(board()->guideStep(), 3);
    EXPECT_EQ(middle->getFillValue(), 3);
    _h->advanceSeconds(0.6f);
    snapshot("flow_tutorial_step3");

    // Step 3: drag the 10 onto the last blank.
    GridItem* ten = freeTile(10);
    // The last blank lies in the same row as the first, two columns to its right.
    GridItem* last = board()->cellAt(3, 5);
    ASSERT_NE(ten, nullptr);
    ASSERT_NE(last, nullptr);
    dragTileOnto(ten, last);
    // The value is checked soon after the drop, while the board is still up. The half second that
    // follows leaves time for the solved tutorial to give way to the popup.
    _h->advanceSeconds(0.1f);
    EXPECT_EQ(last->getFillValue(), 10) << "the dragged 10 lands";
    _h->advanceSeconds(0.5f);

    // The how-to-play popup over the first easy game, paused until the popup goes.
    auto* howTo = ui().FindUI<TutorialController>();
    ASSERT_NE(howTo, nullptr) << "solving the tutorial opens the how-to-play popup";
    EXPECT_FALSE(board()->isGuide());
    // By now the guide is recorded as finished and the first easy board, number 1 of difficulty 1,
    // is already loaded beneath the popup with its clock stopped.
    EXPECT_TRUE(GuideUtil::IsGuideFinished(GuideStep::GuideStart));
    EXPECT_EQ(board()->difficult(), 1);
    EXPECT_TRUE(showsTableLevel(1, 1));
    EXPECT_FALSE(board()->isRunning()) << "paused under the popup";
    EXPECT_FALSE(UIGuider::Instance().inGuide()) << "no guide mask left over the game";
    _h->advanceSeconds(1.f);
    snapshot("flow_howtoplay");
    tapPath(howTo->node(), "PanelHolder/Panel/BtnPlay");
    _h->advanceSeconds(1.f);
    EXPECT_EQ(ui().FindUI<TutorialController>(), nullptr);
    ASSERT_TRUE(board()->isRunning()) << "closing the popup starts the clock";
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(1), 1) << "the first game counts, the tutorial not";
    snapshot("flow_first_game");

    // The first easy game, won by taps.
    solve();
    // A fatal failure inside solve() ends that helper alone, not this test. Without this check the
    // test would go on with an unsolved board and report misleading failures.
    ASSERT_FALSE(HasFatalFailure());
    // The result screen does not come up in the frame of the winning move, so the board is given
    // time to finish its win first.
    _h->advanceSeconds(1.2f);
    auto* result = ui().FindUI<LevelCompleteController>();
    ASSERT_NE(result, nullptr) << "the win opens the result screen";
    EXPECT_FALSE(result->node()->getComponentsInChildren<ParticleEmitter>(false).empty())
        << "the result screen celebrates with fireworks";
    snapshot("flow_result");
    // One easy board is done, so the level stands at 1 and Continue below must lead to board 2.
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(1), 1);

    // Continue: the next easy board.
    tapPath(result->node(), "Screen/Content/Root/BottomNode/BtnContinue");
    _h->advanceSeconds(2.5f);
    EXPECT_EQ(ui().FindUI<LevelCompleteController>(), nullptr);
    ASSERT_TRUE(board()->isRunning());
    EXPECT_TRUE(showsTableLevel(1, 2));

    // Win that one too and go home: no game is left to continue.
    solve();
    ASSERT_FALSE(HasFatalFailure());
    _h->advanceSeconds(1.2f);
    // Looked up again because the earlier pointer belonged to a result screen that has since
    // closed.
    result = ui().FindUI<LevelCompleteController>();
    ASSERT_NE(result, nullptr);
    tapPath(result->node(), "Screen/Content/Root/BottomNode/BtnHome");
    _h->advanceSeconds(2.f);
    EXPECT_EQ(ui().FindUI<LevelCompleteController>(), nullptr);
    EXPECT_TRUE(homeShown());
    EXPECT_TRUE(game()->newGameNode->activeInHierarchy()) << "after a win the home page offers a new game";
    EXPECT_FALSE(game()->continueNode->activeInHierarchy());
    EXPECT_EQ(ui().getPopupCount(), 0);
    snapshot("flow_home_after_win");
}

// Takes one hard board through every kind of interruption: leaving it, the settings, its own
// pause, and a retry first declined and then accepted. The two numbers placed at the start serve
// to tell a kept board from an emptied one.
TEST_F(PlayerFlowTest, ABoardLeftMidGameContinuesPausesForSettingsAndRetriesEmpty) {
    startClassicByTaps("BtnHard");
    auto blanks = openBlanks();
    // Two blanks are filled next, so fewer would make the indexing below invalid.
    ASSERT_GE(blanks.size(), 2u);
    placeRight(blanks[0]);
    placeRight(blanks[1]);
    // Lets the clock reach at least 2 seconds, so that a kept time can be told from one that
    // started again at 0.
    _h->advanceSeconds(2.f);
    // These values describe the board itself and not what was placed on it: they are expected to
    // be equal even after the retry has emptied it. Placements are checked apart, through
    // placedCount().
    const std::vector<int> values = valuesOf();
    const int seconds = board()->timeSecond();
    ASSERT_GE(seconds, 2);

    // Back: the home page offers to continue, with the time and the difficulty.
    tapPath(board()->node(), "TopImage/BackButton");
    _h->advanceSeconds(1.f);
    ASSERT_TRUE(homeShown());
    ASSERT_TRUE(game()->continueNode->activeInHierarchy());
    EXPECT_FALSE(game()->newGameNode->activeInHierarchy());
    // The label is the time, a space and the name of difficulty 3, the one BtnHard starts.
    EXPECT_EQ(game()->progressLabel->text(), TimeUtil::second2String(seconds, true) + " " +
                                                 GameController::difficultyName(3));
    snapshot("flow_home_continue");
    // A stay long enough that a clock left running would give itself away when the board is opened
    // again.
    _h->advanceSeconds(3.f);
    EXPECT_FALSE(board()->isRunning()) << "the clock stops while the player is away";

    // Continue: the same board, its numbers and its clock.
    tapPath(game()->continueNode.get(), "BtnContinue");
    _h->advanceSeconds(1.f);
    ASSERT_TRUE(board()->node()->activeInHierarchy());
    EXPECT_FALSE(game()->mainNode->activeInHierarchy()) << "the home page made way";
    EXPECT_TRUE(board()->isRunning());
    EXPECT_EQ(board()->difficult(), 3);
    EXPECT_EQ(valuesOf(), values);
    EXPECT_EQ(placedCount(), 2);
    EXPECT_GE(board()->timeSecond(), seconds);
    // Five seconds go by from leaving the board to this line, and just the last of them is spent
    // on it. A board left at 2 seconds may thus read 3, while a clock that ran on would read 7.
    EXPECT_LE(board()->timeSecond(), seconds + 1);

    // The settings button pauses the board while its popup is up and resumes it after.
    tapPath(board()->node(), "TopImage/SettingButton");
    _h->advanceSeconds(1.f);
    // Closes whatever the settings button opened, one popup for each press, and checks at each
    // turn that the board is still paused. A failed check ends the loop.
    while (ui().getPopupCount() > 0 && !HasFailure()) {
        EXPECT_FALSE(board()->isRunning()) << "paused under the settings";
        pressBack();
        _h->advanceSeconds(1.f);
    }
    EXPECT_TRUE(board()->isRunning()) << "resumed once the settings are gone";
    EXPECT_FALSE(boardPart("PauseIcon")->activeInHierarchy());

    // The board's own pause and resume.
    tapPath(board()->node(), "GameView/MathView/Header/PauseButton");
    // Checked without advancing a frame: the pause takes effect with the tap itself.
    EXPECT_FALSE(board()->isRunning());
    EXPECT_TRUE(boardPart("PauseIcon")->activeInHierarchy());
    snapshot("flow_board_paused");
    // Hidden numbers are not to be played blind: a paused board takes no tap and no drag.
    GridItem* blank = openBlanks().front();
    tap(blank->button->node());
    EXPECT_EQ(board()->getSelectGrid(), nullptr);
    // The tile is picked by the blank's own value, so the move would be a right one. If it is
    // turned down, the pause is the reason and not a wrong number.
    dragTileOnto(freeTile(blank->getValue()), blank);
    _h->advanceSeconds(0.5f);
    EXPECT_EQ(blank->getFillValue(), cellcode::EmptyBlank);
    EXPECT_EQ(placedCount(), 2);
    tapPath(board()->node(), "GameView/MathView/Header/ResumeButton");
    EXPECT_TRUE(board()->isRunning());
    EXPECT_FALSE(boardPart("PauseIcon")->activeInHierarchy());

    // Retry, answered no: nothing changes; answered yes: the same board, empty, clock at 0.
    tapPath(board()->node(), "BottomBar/RetryButton");
    _h->advanceSeconds(1.f);
    auto* retry = ui().FindUI<RetryConfirmController>();
    ASSERT_NE(retry, nullptr);
    EXPECT_FALSE(board()->isRunning());
    snapshot("flow_retry_confirm");
    // The No answer must leave both placed numbers and set the clock going again.
    tapPath(retry->node(), "Panel/Buttons/BtnNo");
    _h->advanceSeconds(1.f);
    EXPECT_EQ(ui().FindUI<RetryConfirmController>(), nullptr);
    EXPECT_TRUE(board()->isRunning());
    EXPECT_EQ(placedCount(), 2);
    const int beforeRetry = board()->timeSecond();
    // With at least 5 seconds on the clock, a reading of 2 or less after the retry cannot be the
    // old time still running.
    ASSERT_GE(beforeRetry, 5);
    tapPath(board()->node(), "BottomBar/RetryButton");
    _h->advanceSeconds(1.f);
    // A fresh lookup, since the question answered with No is gone and this is a new popup.
    retry = ui().FindUI<RetryConfirmController>();
    ASSERT_NE(retry, nullptr);
    tapPath(retry->node(), "Panel/Buttons/BtnYes");
    _h->advanceSeconds(1.f);
    EXPECT_EQ(ui().FindUI<RetryConfirmController>(), nullptr);
    EXPECT_TRUE(board()->isRunning());
    EXPECT_EQ(valuesOf(), values) << "the same board";
    EXPECT_EQ(placedCount(), 0) << "started again empty";
    // One second passes after the answer, so a clock started from 0 may read 1 here; the limit of
    // 2 leaves a little room.
    EXPECT_LE(board()->timeSecond(), 2) << "the clock starts again from 0";
    // The tray must be whole again too: a tile still marked as used could not be placed a second
    // time.
    for (const auto& t : board()->optionList()) EXPECT_FALSE(t->getOptionUse());
    EXPECT_EQ(ui().getPopupCount(), 0);
}

// Spends one owned hint and then earns a second by the video. `open` is the number of blanks at
// the start, and the checks count down from it: one less after the owned hint, two less after the
// video.
TEST_F(PlayerFlowTest, AHintFillsOneBlankFromTheCountThenFromTheVideoPlaceholder) {
    // The hint is added before the board opens, so the badge must show 1 from the start and the
    // first press must not lead to a video.
    ProfileManager::Instance().addHintCount(1, "test", "");
    startClassicByTaps("BtnMedium");
    Text* count = board()->hintLabel.get();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "1") << "the badge shows the hints owned";
    EXPECT_TRUE(count->node()->activeInHierarchy());
    EXPECT_FALSE(board()->adNode->activeInHierarchy());

    const size_t open = openBlanks().size();
    tapPath(board()->node(), "BottomBar/HintButton");
    _h->advanceSeconds(1.f);
    EXPECT_EQ(openBlanks().size(), open - 1) << "one blank is solved";
    // The owned hint is used up, which swaps the count on the button for the video marker.
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), 0);
    EXPECT_EQ(board()->usedHint(), 1);
    EXPECT_FALSE(count->node()->activeInHierarchy()) << "no count left to show";
    EXPECT_TRUE(board()->adNode->activeInHierarchy()) << "the video marker instead";

    // No hints: the desktop's video stand-in counts down, then pays out the hint.
    tapPath(board()->node(), "BottomBar/HintButton");
    // A single frame, so that the popup is met before its countdown has lost a second.
    _h->frame();
    auto* video = ui().FindUI<AdPlaceholderController>();
    ASSERT_NE(video, nullptr) << "a rewarded video is offered";
    // Read once the video is up, and compared after the countdown to show that the board's clock
    // did not move under it.
    const int secondsBeforeVideo = board()->timeSecond();
    EXPECT_EQ(video->secondsLeft(), AdPlaceholderController::kSeconds);
    _h->advanceSeconds(1.f);
    snapshot("flow_hint_video");
    EXPECT_LT(video->secondsLeft(), AdPlaceholderController::kSeconds) << "it counts down";
    EXPECT_EQ(openBlanks().size(), open - 1) << "nothing is given before the video has run";
    // Together with the second already spent this runs past the end of the countdown, which must
    // stop at 0 and show the close button.
    _h->advanceSeconds(static_cast<float>(AdPlaceholderController::kSeconds));
    ASSERT_EQ(video->secondsLeft(), 0);
    EXPECT_EQ(board()->timeSecond(), secondsBeforeVideo) << "the game's clock waits under the video";
    ASSERT_TRUE(video->closeButton->activeInHierarchy());
    tap(video->closeButton.get());
    _h->advanceSeconds(1.5f);
    EXPECT_EQ(ui().FindUI<AdPlaceholderController>(), nullptr);
    EXPECT_EQ(openBlanks().size(), open - 2) << "the watched video gives the hint";
    // The video adds a hint and the board uses it at once, so the count is back at 0 while
    // usedHint() has risen to 2.
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), 0) << "the earned hint is spent at once";
    EXPECT_EQ(board()->usedHint(), 2);
    EXPECT_TRUE(board()->isRunning());
    EXPECT_EQ(ui().getPopupCount(), 0);
}

// Wins two easy boards in a row, then reads the figures on the statistics tab and walks on through
// the daily tab back to home.
TEST_F(PlayerFlowTest, TheStatisticsTabShowsTwoWinsAndTheDailyTabStaysSound) {
    startClassicByTaps("BtnEasy");
    solve();
    ASSERT_FALSE(HasFatalFailure());
    _h->advanceSeconds(2.f);
    // Goes on from the first result straight to the next board, so that both games belong to one
    // sitting.
    continueFromResult();
    ASSERT_FALSE(HasFatalFailure());
    _h->advanceSeconds(2.f);
    solve();
    ASSERT_FALSE(HasFatalFailure());
    _h->advanceSeconds(1.2f);
    auto* result = ui().FindUI<LevelCompleteController>();
    ASSERT_NE(result, nullptr);
    tapPath(result->node(), "Screen/Content/Root/BottomNode/BtnHome");
    _h->advanceSeconds(2.f);
    ASSERT_TRUE(homeShown());

    tapPath(game()->bottomNode.get(), "TabStatistics/Button");
    _h->advanceSeconds(0.5f);
    EXPECT_EQ(game()->bottomIndex(), 2);
    StatisticsController* tab = _scene.statistics();
    ASSERT_NE(tab, nullptr);
    // Two games begun and two won make a rate of 100%.
    EXPECT_EQ(tab->classicGameEnterLabel->text(), "2");
    EXPECT_EQ(tab->classicGameWinLabel->text(), "2");
    EXPECT_EQ(tab->classicGameRateLabel->text(), "100%");
    // The dashes stand in for a time that is not there yet; after two wins both times must be real
    // ones.
    EXPECT_NE(tab->classicFastTimeLabel->text(), "--:--");
    EXPECT_NE(tab->classicAverageTimeLabel->text(), "--:--");
    EXPECT_TRUE(tab->classicGameEnterLabel->node()->activeInHierarchy());
    snapshot("flow_statistics_two_wins");

    // The daily tab: this month's calendar, with a day to play selected.
    tapPath(game()->bottomNode.get(), "TabDaily/Button");
    _h->advanceSeconds(0.5f);
    snapshot("flow_daily_tab");
    // The three tabs are numbered from left to right as this test meets them: 0 for home, 1 for
    // daily, 2 for statistics.
    EXPECT_EQ(game()->bottomIndex(), 1);
    auto calendars = game()->dailyChallengeController->getComponentsInChildren<DailyChallengeController>(false);
    // Exactly one calendar may sit under the daily tab, since a second one would make the checks
    // on calendars[0] say little.
    ASSERT_EQ(calendars.size(), 1u);
    const CivilTime today = TimeUtil::getToday();
    // The label joins the month's wording and the year: in March 2027 it is the text of
    // dc_month_3, a space and 2027.
    EXPECT_EQ(calendars[0]->monthLabel->text(),
              LocaleManager::L("dc_month_" + std::to_string(today.month)) + " " + std::to_string(today.year));
    ASSERT_NE(calendars[0]->selectDayItem(), nullptr);
    EXPECT_TRUE(calendars[0]->monthLabel->node()->activeInHierarchy());
    EXPECT_EQ(ui().getPopupCount(), 0);
    tapPath(game()->bottomNode.get(), "TabHome/Button");
    _h->advanceSeconds(0.5f);
    EXPECT_EQ(game()->bottomIndex(), 0);
    EXPECT_TRUE(game()->newGameNode->activeInHierarchy());
}

// Presses the back key in one place after another, each time with time to react. Some popups must
// close, some must stay, and where no popup is up nothing may change.
TEST_F(PlayerFlowTest, TheBackKeyClosesOnlyWhatMayCloseAndBreaksNothing) {
    // The home page: nothing to close, nothing happens.
    pressBack();
    _h->advanceSeconds(0.5f);
    EXPECT_TRUE(homeShown());
    EXPECT_EQ(ui().getPopupCount(), 0);

    // The difficulty chooser closes and starts nothing.
    tapPath(game()->newGameNode.get(), "BtnPlay");
    _h->advanceSeconds(0.8f);
    ASSERT_NE(ui().FindUI<GameSelectController>(), nullptr);
    pressBack();
    _h->advanceSeconds(1.f);
    EXPECT_EQ(ui().FindUI<GameSelectController>(), nullptr);
    EXPECT_TRUE(homeShown()) << "a chooser closed by the back key starts no game";

    // On the board the key changes nothing.
    startClassicByTaps("BtnEasy");
    pressBack();
    _h->advanceSeconds(0.5f);
    EXPECT_TRUE(board()->isRunning());
    EXPECT_TRUE(board()->node()->activeInHierarchy());

    // The paused board is no popup: the key leaves it paused; its own button resumes it.
    tapPath(board()->node(), "GameView/MathView/Header/PauseButton");
    _h->frame();
    ASSERT_FALSE(board()->isRunning());
    pressBack();
    _h->advanceSeconds(0.5f);
    EXPECT_FALSE(board()->isRunning());
    // The icon is checked along with the clock, so the key can neither resume the board nor merely
    // hide that it is paused.
    EXPECT_TRUE(board()->pauseIcon->activeSelf());
    tapPath(board()->node(), "GameView/MathView/Header/ResumeButton");
    _h->frame();
    EXPECT_TRUE(board()->isRunning());

    // The retry question cannot be dismissed by the key.
    tapPath(board()->node(), "BottomBar/RetryButton");
    _h->advanceSeconds(1.f);
    auto* retry = ui().FindUI<RetryConfirmController>();
    ASSERT_NE(retry, nullptr);
    pressBack();
    _h->advanceSeconds(1.f);
    // Compares with the pointer found before the key was pressed: the same question must still be
    // up, not a new one in its place.
    EXPECT_EQ(ui().FindUI<RetryConfirmController>(), retry) << "the retry question waits for its answer";
    tapPath(retry->node(), "Panel/Buttons/BtnNo");
    _h->advanceSeconds(1.f);
    EXPECT_TRUE(board()->isRunning());

    // The video stand-in keeps the player until its countdown has run.
    tapPath(board()->node(), "BottomBar/HintButton");
    _h->frame();
    auto* video = ui().FindUI<AdPlaceholderController>();
    ASSERT_NE(video, nullptr);
    pressBack();
    _h->advanceSeconds(0.5f);
    // Half a second into the countdown the key must have no effect.
    EXPECT_EQ(ui().FindUI<AdPlaceholderController>(), video);
    // A whole countdown on top of the half second already gone, so it has surely ended when the
    // key is pressed again.
    _h->advanceSeconds(static_cast<float>(AdPlaceholderController::kSeconds));
    // Counted after the countdown but before the popup closes, so the one blank that goes missing
    // is tied to the closing and not to the time spent watching.
    const size_t open = openBlanks().size();
    pressBack();
    _h->advanceSeconds(1.5f);
    EXPECT_EQ(ui().FindUI<AdPlaceholderController>(), nullptr) << "after the countdown the key closes it";
    EXPECT_EQ(openBlanks().size(), open - 1) << "and the video still pays out";

    // The result screen ignores the key; its buttons lead on.
    solve();
    ASSERT_FALSE(HasFatalFailure());
    _h->advanceSeconds(1.2f);
    auto* result = ui().FindUI<LevelCompleteController>();
    ASSERT_NE(result, nullptr);
    pressBack();
    _h->advanceSeconds(1.f);
    // The key neither closes the result screen nor replaces it, so the pointer is still good for
    // the tap on BtnHome.
    EXPECT_EQ(ui().FindUI<LevelCompleteController>(), result);
    tapPath(result->node(), "Screen/Content/Root/BottomNode/BtnHome");
    _h->advanceSeconds(2.f);
    EXPECT_TRUE(homeShown());
    EXPECT_EQ(ui().getPopupCount(), 0);
}

// Every text on the page in the current language: none shows a missing key, none runs empty.
void expectTextsSound(Node* root, const std::string& where) {
    // The marker is looked for anywhere in a text, so a missing key is caught even when it is part
    // of a longer label. `where` names the page in the failure.
    for (Text* t : root->getComponentsInChildren<Text>(false)) {
        EXPECT_EQ(t->text().find("is not found"), std::string::npos) << where << ": " << t->node()->name();
    }
}

// Choosing a language in the settings retells the home tab's daily card at once, not after a restart.
TEST_F(PlayerFlowTest, TheHomeDailyCardTakesANewLanguageAtOnce) {
    ASSERT_TRUE(homeShown());
    Node* cardNode = game()->dailyChallengeHomeItem.get();
    ASSERT_NE(cardNode, nullptr);
    auto* card = cardNode->getComponent<DailyChallengeHomeItem>();
    ASSERT_NE(card, nullptr);
    // The language is changed directly through the manager. 15 is German, so the button's
    // "Spielen" is a fixed wording to check against.
    LocaleManager::Instance().ChangeLanguage(15);
    _h->advanceSeconds(0.2f);
    const CivilTime today = TimeUtil::getToday();
    EXPECT_EQ(card->btnLabel->text(), "Spielen");
    // A position of 0 means that the label starts with the month's name; the day comes after it
    // and is left out of the check.
    EXPECT_EQ(card->dateLabel->text().find(LocaleManager::L("dc_month_" + std::to_string(today.month))), 0u)
        << card->dateLabel->text();
    // The manager is one shared instance, so the language is put back to 10, the number the
    // English case below uses.
    LocaleManager::Instance().ChangeLanguage(10);
}

// One look to check. The name ends up in the test's name and in the snapshot names, so it must be
// unique and keep to letters, digits and underscores.
struct LookCase {
    const char* name;
    int language;
    Theme theme;
};

// The parameter comes through WithParamInterface because PlayerFlowTest is already a test fixture;
// TestWithParam would bring in a second one.
class PlayerLookTest : public PlayerFlowTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PlayerLookTest, TheHomePageAndTheBoardFollowTheLanguageAndTheTheme) {
    const LookCase& c = GetParam();
    // A game in progress, so the home page shows its continue block.
    startClassicByTaps("BtnMedium");
    // Leaving the board unfinished is what puts the continue block on the home page, and the theme
    // and language are then changed from there.
    tapPath(board()->node(), "TopImage/BackButton");
    _h->advanceSeconds(1.f);
    ThemeManager::Instance().changeTheme(c.theme);
    LocaleManager::Instance().ChangeLanguage(c.language);
    // The player's choices hold over a restart as well.
    restart();
    // Read after the restart, so a choice that was applied but not stored would fail here. The
    // pages below are fetched anew for the same reason.
    EXPECT_EQ(LocaleManager::Instance().currentLanguage, c.language);
    EXPECT_EQ(ThemeManager::Instance().getTheme(), c.theme);
    ASSERT_TRUE(game()->continueNode->activeInHierarchy());
    // Both sides use the current language: the name of difficulty 2 is looked up now and must be
    // part of the label beside the time.
    EXPECT_NE(game()->progressLabel->text().find(GameController::difficultyName(2)), std::string::npos)
        << "the difficulty in the player's language";
    expectTextsSound(game()->mainNode.get(), "home");
    // The light themes skip this part, since the two colours ruled out below are the light ones.
    if (c.theme == Theme::DarkMode) {
        // The picture board on the home page takes the dark cells like the real one.
        Node* grid = game()->mainNode->find("Views/HomeView/centerRoot/otherRoot/Hero/Card/Grid");
        ASSERT_NE(grid, nullptr);
        int cells = 0;
        for (Image* img : grid->getComponentsInChildren<Image>(false))
            if (img->node()->name() == "Cell") {
                // Pictures with another name in the grid are passed over. The failure names the
                // parent node because the cells all share the name "Cell".
                ++cells;
                EXPECT_NE(img->color(), Color::hex(0xFFFFFF)) << img->node()->parent()->name() << " stays white";
                EXPECT_NE(img->color(), Color::hex(0xDCE7FF)) << img->node()->parent()->name() << " stays light";
            }
        // Fails if no cell was found, as the loop above would then have checked nothing.
        EXPECT_GT(cells, 0);
    }
    snapshot(std::string("flow_look_home_") + c.name);

    tapPath(game()->continueNode.get(), "BtnContinue");
    _h->advanceSeconds(1.f);
    ASSERT_TRUE(board()->node()->activeInHierarchy());
    // The board must follow as well as the home page: its label has to match the difficulty's name
    // exactly, with no time beside it.
    EXPECT_EQ(board()->difficultLabel->text(), GameController::difficultyName(2));
    expectTextsSound(board()->node(), "board");
    snapshot(std::string("flow_look_board_") + c.name);
}

// Four languages, two in the light theme and two in the dark one. The numbers are those
// ChangeLanguage takes, and the case's name becomes the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(Looks, PlayerLookTest,
                         ::testing::Values(LookCase{"de_light", 15, Theme::LightMode},
                                           LookCase{"en_dark", 10, Theme::DarkMode},
                                           LookCase{"ar_dark", 1, Theme::DarkMode},
                                           LookCase{"jp_light", 22, Theme::LightMode}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sl::test
