// Endless runs played through the game as a player plays them: a stage filled and submitted,
// its equations judged one every 0.2 s behind a touch block, cleared or wrong, lives lost and
// revived, the run's end and its result, a run continued after the game was closed, and the
// back button during a judgement.
#include "GameSceneFixture.h"

#include "modes/EndlessMode.h"
#include "modes/endless/EndlessCompleteController.h"
#include "modes/endless/EndlessContinueController.h"
#include "modes/endless/EndlessDesController.h"
#include "modes/endless/EndlessFailedController.h"
#include "modes/endless/EndlessStageCompleteController.h"
#include "modes/endless/EndlessSubmitController.h"
#include "modes/result/FailedController.h"

namespace sl::test {
namespace {

// The analytics events of the records sent after start-up.
struct RecordedAnalytics : IAnalytics {
    // Events of every record in the order they were logged, flattened into one list; lastEvent
    // hands out pointers into it.
    std::vector<AnalyticsEvent> events;
    void init() override {}
    void checkRetentionEvent() override {}
    void log(const LogEvent& record) override {
        // A record can carry several events, and each is added by itself, so a count by name
        // counts events and not records.
        for (auto& e : record.events()) events.push_back(e);
    }
};

// Every video is ready and watched; the interstitials asked for are noted.
struct WatchingAds : IAdService {
    // Placement names in the order they were asked for, so a test can check both which were asked
    // for and their order.
    std::vector<std::string> interstitials;
    void init() override {}
    void showBanner() override {}
    void hideBanner() override {}
    void checkShowInterstitial(std::function<void()> callback, const std::string& placement, bool) override {
        interstitials.push_back(placement);
        // The callback runs inside the call, as if the ad had been shown and closed at once.
        // Without it, whatever the game does after an interstitial, such as starting the next
        // stage, would never happen.
        if (callback) callback();
    }
    void showInterstitialFromBackGround() override {}
    bool isRVReady(RewardKind) override { return true; }
    void showRewardVideo(RewardKind, std::function<void(bool)> done, const std::string&) override {
        // Reports a fully watched video before the call returns, so a revive is granted without
        // any waiting for an ad.
        if (done) done(true);
    }
    void setNoAds(bool) override {}
    void removeAd() override {}
    bool fullScreenAdShowing() override { return false; }
};

// Fixture for runs driven through taps and simulated time. Its helpers use ASSERT, which leaves
// only the helper itself, so a test has to check HasFatalFailure() after a helper whose success it
// depends on.
class EndlessRun : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        record();
    }
    void restart() {
        GameSceneTest::restart();
        // Fresh recorders go in after the base class has restarted the game, so counts and
        // placements start from zero and a pointer from lastEvent must not be kept across a
        // restart.
        record();
    }
    // Each recorder is shared between the game's seam and the fixture: the game writes into it and
    // the test reads the same object.
    void record() {
        _recorded = std::make_shared<RecordedAnalytics>();
        Seams::setAnalytics(_recorded);
        _ads = std::make_shared<WatchingAds>();
        Seams::setAds(_ads);
    }

    // Null when no such popup is open, which the tests use to check that something did not appear
    // or has closed.
    template <class T> T* popup() const { return UIManager::Instance()->FindUI<T>(); }
    ProfileManager& profile() const { return ProfileManager::Instance(); }
    bool touchesBlocked() const { return UIManager::Instance()->isTouchForbidden(); }

    // A new run from the home page's endless button (the description already seen).
    void startRun() {
        // Unless this step is marked as finished, the first endless board opens with the
        // description over it, and the taps that follow would not reach the board.
        GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
        game()->onClickEndless();
        _h->advanceSeconds(1.5f);
        ASSERT_TRUE(board()->node()->activeInHierarchy());
        ASSERT_TRUE(board()->isEndless());
    }

    // Puts any tray number into a blank, right or wrong, the way a player does: the blank is
    // tapped first to select it, then the number. The wait lets the placement finish before the
    // next tap.
    void placeTile(GridItem* blank, int value) {
        GridItem* tile = freeTile(value);
        ASSERT_NE(tile, nullptr) << "a tray number " << value;
        tap(blank->button->node());
        tap(tile->node());
        _h->advanceSeconds(0.45f);
    }

    // Every blank filled, right or with two different numbers changed over; the submit question
    // is then open.
    void fill(bool wrong) {
        // Only a list from before the first placement holds every blank; the loop at the end asks
        // again each time.
        auto blanks = openBlanks();
        ASSERT_GE(blanks.size(), 2u);
        if (wrong) {
            GridItem* a = blanks.front();
            GridItem* b = nullptr;
            // Runs through to the end, so b is the last blank whose right number differs from a's.
            // With right numbers 3, 3, 5, 8, a is the first 3 and b is the 8; the board then gets
            // 8 and 3 in those places. Two blanks with equal numbers would make the swap a right
            // answer.
            for (GridItem* g : blanks)
                if (g->getValue() != a->getValue()) b = g;
            ASSERT_NE(b, nullptr);
            // Both right numbers are taken before either placement. Swapping uses the same two
            // tray numbers as a right board, so every remaining blank still finds its own number
            // in the tray.
            const int va = a->getValue(), vb = b->getValue();
            placeTile(a, vb);
            placeTile(b, va);
        }
        // The open blanks are asked for anew each round, since every placement takes one away. The
        // two swapped blanks count as filled here, so they are not corrected.
        for (auto open = openBlanks(); !open.empty(); open = openBlanks()) {
            placeTile(open.front(), open.front()->getValue());
            // A failed placeTile leaves its blank open, and without this return the loop would try
            // the same blank for ever.
            if (HasFatalFailure()) return;
        }
    }

    // Taps the real button on the popup, so the answer takes the same way as a player's. It needs
    // the question to be open already, which a full board brings about unless auto submit is on.
    void answerSubmit(bool yes) {
        auto* question = popup<EndlessSubmitController>();
        ASSERT_NE(question, nullptr) << "a full board asks before it is submitted";
        tapPath(question->node(), yes ? "Panel/Buttons/BtnYes" : "Panel/Buttons/BtnNo");
    }

    // Submitted and judged to the end.
    void submitAndJudge() {
        answerSubmit(true);
        const size_t n = board()->endlessEquationList().size();
        // One 0.2 s wait for each equation, plus 0.3 s for the outcome's popup to open. With 8
        // equations that is 1.6 + 0.3 = 1.9 s.
        _h->advanceSeconds(0.2f * static_cast<float>(n) + 0.3f);
    }

    int analyticsCount(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : _recorded->events) n += e.name == name;
        return n;
    }
    // The newest event of that name, or null if there was none. The pointer goes into the
    // recorder's vector, so another logged event may invalidate it; read it before the game moves
    // on.
    const AnalyticsEvent* lastEvent(const std::string& name) const {
        const AnalyticsEvent* last = nullptr;
        for (const auto& e : _recorded->events)
            if (e.name == name) last = &e;
        return last;
    }
    std::shared_ptr<RecordedAnalytics> _recorded;
    std::shared_ptr<WatchingAds> _ads;
};

TEST_F(EndlessRun, AClearedStageScoresAdvancesAndRemovesItsSaves) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(profile().getEndlessStage(), 1);
    EXPECT_EQ(profile().getLifeCount(), 3);
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    // Taken before the submit, so the expected score rests on the list that is about to be judged:
    // 8 equations give 80.
    const int equations = static_cast<int>(board()->endlessEquationList().size());
    ASSERT_GT(equations, 0);
    submitAndJudge();
    auto* cleared = popup<EndlessStageCompleteController>();
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(profile().getEndlessScore(), 10 * equations);
    // The run has already moved on to stage 2 while the popup still names stage 1, so the popup's
    // number can't simply be the profile's current stage.
    EXPECT_EQ(profile().getEndlessStage(), 2);
    EXPECT_EQ(cleared->node()->find("Panel/Stage/Value")->getComponent<Text>()->text(), "1") << "the stage just cleared";
    // Both keys go together: a board left without its equations, or the other way round, would
    // offer a cleared stage again.
    EXPECT_FALSE(LocalStorage::HasKey("endless"));
    EXPECT_FALSE(LocalStorage::HasKey("endlessEquation"));
    const auto* complete = lastEvent("level_complete");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(analyticsCount("level_complete"), 1);
}

TEST_F(EndlessRun, TheEquationsAreJudgedOneEvery0_2sBehindATouchBlock) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    const int n = static_cast<int>(board()->endlessEquationList().size());
    answerSubmit(true);
    _h->advanceSeconds(0.05f);
    EXPECT_TRUE(touchesBlocked());
    EXPECT_EQ(board()->endlessScoreLabel->text(), "10") << "the first equation is judged at once";
    // Together with the 0.05 s above this stops 0.1 s short of the end of the last wait, and the
    // 0.2 s further down passes it by 0.1 s. With 8 equations the judgement ends at 1.6 s and the
    // checks fall at 1.5 s and 1.7 s.
    _h->advanceSeconds(0.2f * static_cast<float>(n) - 0.15f);
    EXPECT_EQ(popup<EndlessStageCompleteController>(), nullptr) << "not before the last wait of " << n << " equations";
    EXPECT_TRUE(touchesBlocked());
    _h->advanceSeconds(0.2f);
    EXPECT_NE(popup<EndlessStageCompleteController>(), nullptr);
    // Blocks are counted, so one release too few would leave the whole interface dead after the
    // judgement.
    EXPECT_FALSE(touchesBlocked()) << "one count of the block released";
}

TEST_F(EndlessRun, NextWorksFrom1_2sOnAndOnce) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    submitAndJudge();
    auto* cleared = popup<EndlessStageCompleteController>();
    ASSERT_NE(cleared, nullptr);
    Node* next = cleared->node()->find("Panel/BtnNext");
    _ads->interstitials.clear(); // the run's start asked for its own
    // submitAndJudge ends about 0.3 s after the popup opened, so the first tap comes at about 0.8
    // s, inside the 1.2 s in which Next is held back.
    _h->advanceSeconds(0.5f);
    tap(next);
    _h->advanceSeconds(0.1f);
    EXPECT_NE(popup<EndlessStageCompleteController>(), nullptr) << "Next does nothing in the first 1.2 s";
    EXPECT_EQ(analyticsCount("endless_win"), 0);
    EXPECT_TRUE(_ads->interstitials.empty());
    // Takes the popup to about 1.6 s, past the limit. The interstitial belongs to that moment and
    // not to the tap, so it must be there before Next is tapped again.
    _h->advanceSeconds(0.7f);
    EXPECT_EQ(_ads->interstitials, std::vector<std::string>{"endless_complete"}) << "asked for at 1.2 s, unpressed";
    tap(next);
    tap(next);
    // Long enough for the popup to close and the next stage to start, so a second start caused by
    // the second tap would show in the counts.
    _h->advanceSeconds(2.f);
    EXPECT_EQ(analyticsCount("endless_win"), 1) << "a second tap during the close starts no second stage";
    EXPECT_EQ(_ads->interstitials, (std::vector<std::string>{"endless_complete", "endless_start"}));
    EXPECT_EQ(profile().getEndlessStage(), 2);
    EXPECT_TRUE(board()->isRunning());
}

TEST_F(EndlessRun, AWrongSubmitCostsALifeAndThePlayerTriesAgain) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    fill(true);
    ASSERT_FALSE(HasFatalFailure());
    submitAndJudge();
    // One life for the whole submit, however many equations the swapped numbers made wrong: 3
    // becomes 2.
    EXPECT_EQ(profile().getLifeCount(), 2);
    auto* lost = popup<EndlessFailedController>();
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(analyticsCount("endless_error"), 1);
    EXPECT_EQ(board()->endlessTryTime(), 1);
    EXPECT_EQ(profile().getEndlessStage(), 1) << "the stage is not cleared";
    tapPath(lost->node(), "Panel/BtnContinue");
    _h->advanceSeconds(1.f);
    EXPECT_EQ(popup<EndlessFailedController>(), nullptr);
    // Every tray number is still in use, so the wrong board stays full and the player corrects it
    // instead of filling it again.
    for (const auto& t : board()->optionList()) EXPECT_TRUE(t->getOptionUse()) << "the numbers stay where they are";
    EXPECT_FALSE(touchesBlocked());
    EXPECT_TRUE(board()->clockStopped()) << "a continued stage is played on a stopped clock";
}

TEST_F(EndlessRun, TheLastLifeOffersOneReviveAndThenTheRunEnds) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    // With one life left, the single wrong submit below uses up the last one and leads to the
    // revive offer instead of the usual try-again popup.
    profile().setLifeCount(1);
    fill(true);
    ASSERT_FALSE(HasFatalFailure());
    submitAndJudge();
    auto* offer = popup<FailedController>();
    ASSERT_NE(offer, nullptr) << "no revive taken in the stage yet";
    EXPECT_EQ(offer->failType(), FailedController::Endless);
    // WatchingAds reports the video as watched at once, so the life is given back within this
    // call: 1 falls to 0 at the submit and is 1 again here.
    offer->onClickAd();
    _h->advanceSeconds(1.f);
    ASSERT_EQ(popup<FailedController>(), nullptr) << "the video was watched";
    EXPECT_EQ(profile().getLifeCount(), 1);
    EXPECT_EQ(board()->endlessReviveTime(), 1);

    // The same wrong board submitted again.
    board()->checkGameOver();
    // The board is still full and wrong, so checking it again opens the submit question; this
    // gives it time to appear before submitAndJudge looks for it.
    _h->advanceSeconds(0.1f);
    submitAndJudge();
    EXPECT_EQ(popup<FailedController>(), nullptr) << "one revive a stage";
    EXPECT_NE(popup<EndlessCompleteController>(), nullptr);
}

TEST_F(EndlessRun, TheFinalResultShowsTheBestsFromBeforeTheRunIsCleared) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    profile().setEndlessScore(340);
    profile().setEndlessStage(7);
    // The bests are read before the run ends, since ending it may record 7 and 340 as new ones,
    // while the popup has to show the older values.
    const int bestStage = StatisticsManager::Instance().getEndlessMaxLevel();
    const int bestScore = StatisticsManager::Instance().getEndlessMaxScore();
    board()->endlessGameOver();
    _h->advanceSeconds(0.5f);
    auto* result = popup<EndlessCompleteController>();
    ASSERT_NE(result, nullptr);
    auto label = [&](const char* path) { return result->node()->find(path)->getComponent<Text>()->text(); };
    EXPECT_EQ(label("Panel/This/Stage/Value"), "7");
    EXPECT_EQ(label("Panel/This/Score/Value"), "340");
    EXPECT_EQ(label("Panel/Best/Stage/Value"), std::to_string(bestStage));
    EXPECT_EQ(label("Panel/Best/Score/Value"), std::to_string(bestScore));
    // The store is already reset while the popup still shows 7 and 340, so the popup must take its
    // numbers before the run is cleared.
    EXPECT_EQ(LocalStorage::GetInt("endlessStage"), 0);
    EXPECT_EQ(LocalStorage::GetInt("lifeCount"), 3);
    const auto* e = lastEvent("endless_compete");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(analyticsCount("endless_compete"), 1);
    // New game, tapped twice during the close: one new run.
    Node* again = result->node()->find("Panel/BtnNew");
    tap(again);
    tap(again);
    _h->advanceSeconds(2.f);
    EXPECT_EQ(profile().getEndlessStage(), 1);
    // Counts started runs, so a second run begun by the second tap would make it 3.
    EXPECT_EQ(StatisticsManager::Instance().getEndlessLevel(), 2) << "the first run and this one";
}

TEST_F(EndlessRun, ARunContinuesAfterTheGameIsClosedAndIsJudgedAgainIfClosedMidJudgement) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    // Kept as the stored text, so the comparison after the restart covers the whole list, its
    // order included.
    const auto equations = LocalStorage::GetString("endlessEquation");
    answerSubmit(true);
    // Stops in the middle of the judgement: the first equation is judged at 0 s and the second at
    // 0.2 s, and the rest are still to come.
    _h->advanceSeconds(0.3f);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    // Nothing of a half-finished judgement is kept: the stage only advances once all equations
    // have been judged.
    EXPECT_EQ(profile().getEndlessStage(), 1);
    game()->onClickEndless();
    _h->advanceSeconds(0.6f);
    auto* question = popup<EndlessContinueController>();
    ASSERT_NE(question, nullptr) << "a saved run asks first";
    tapPath(question->node(), "Panel/BtnContinue");
    _h->advanceSeconds(2.f);
    ASSERT_TRUE(board()->isEndless());
    for (const auto& t : board()->optionList()) EXPECT_TRUE(t->getOptionUse());
    EXPECT_EQ(LocalStorage::GetString("endlessEquation"), equations);
    // The restored board is full, so the submit question is open again without another placement,
    // and the judgement starts over from the first equation.
    submitAndJudge();
    EXPECT_NE(popup<EndlessStageCompleteController>(), nullptr) << "the restored stage judged from its stored list";
    EXPECT_EQ(profile().getEndlessStage(), 2);
}

TEST_F(EndlessRun, TheContinueQuestionClosedAnswersNothing) {
    // Makes a saved run directly in the profile without ever opening a board, so a board that
    // shows up later can only come from the question.
    profile().endlessNewGame();
    game()->onClickEndless();
    _h->advanceSeconds(0.6f);
    auto* question = popup<EndlessContinueController>();
    ASSERT_NE(question, nullptr);
    pressBack();
    _h->advanceSeconds(1.f);
    EXPECT_EQ(popup<EndlessContinueController>(), nullptr);
    EXPECT_FALSE(board()->node()->activeInHierarchy()) << "nothing started";
    EXPECT_EQ(profile().getEndlessStage(), 1);
}

TEST_F(EndlessRun, TheBackButtonDuringTheJudgementLeavesNoTouchBlock) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    answerSubmit(true);
    _h->advanceSeconds(0.3f);
    ASSERT_TRUE(touchesBlocked());
    // Called on the board directly, because touches are blocked at this moment.
    board()->onClickBack();
    _h->advanceSeconds(1.f);
    EXPECT_FALSE(touchesBlocked());
    // By now 4.3 s have passed since the answer, enough to judge 21 equations at 0.2 s each, so a
    // judgement that was still running would have opened its popup.
    _h->advanceSeconds(3.f);
    EXPECT_EQ(popup<EndlessStageCompleteController>(), nullptr) << "the judgement ended with the board";
}

TEST_F(EndlessRun, AStageClearedStartsTheNextAtTheTablesDifficulty) {
    // The stage reached by clearing the one before it.
    const struct {
        // The stage that the clear leads to, and the difficulty its board must have. The pairs 30
        // and 31, and 105 and 106, sit on both sides of a point where the difficulty falls from 4
        // back to 1.
        int stage, next;
    } cases[] = {{1, 1}, {2, 1}, {5, 2}, {30, 4}, {31, 1}, {105, 4}, {106, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        startRun();
        ASSERT_FALSE(HasFatalFailure());
        // One below the wanted stage, because the clear adds one: for 30 the profile is set to 29
        // and the clear makes it 30.
        profile().setEndlessStage(c.stage - 1);
        // The developer switch: one placement fills the board, and its submit clears at once.
        LocalStorage::SetInt("autoSubmit", 1);
        // A static that outlives the board and the test, so it is set back right after the one
        // placement. A failed ASSERT in placeTile returns only to here, so the reset still runs.
        MathController::debugType = 1;
        GridItem* blank = openBlanks().front();
        placeTile(blank, blank->getValue());
        MathController::debugType = 0;
        auto* cleared = popup<EndlessStageCompleteController>();
        ASSERT_NE(cleared, nullptr);
        EXPECT_FALSE(LocalStorage::HasKey("endless")) << "a cleared stage is not saved again";
        // Passes the 1.2 s in which Next does nothing.
        _h->advanceSeconds(1.3f);
        tapPath(cleared->node(), "Panel/BtnNext");
        _h->advanceSeconds(2.f);
        EXPECT_EQ(profile().getEndlessStage(), c.stage);
        EXPECT_EQ(board()->difficult(), c.next);
        board()->onClickBack();
        _h->advanceSeconds(1.f);
        // Leaving the board keeps the new stage as a saved run. Unless it is cleared, the next
        // round's startRun would meet the continue question instead of a new board.
        profile().endlessClearCurData();
    }
}

TEST_F(EndlessRun, NoToTheQuestionLeavesTheSubmitButtonUntilANumberGoesBack) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    answerSubmit(false);
    _h->advanceSeconds(0.6f);
    ASSERT_TRUE(board()->endlessSubmitBtn->activeSelf());
    EXPECT_TRUE(board()->submitBtnShow());
    // A placed number dragged off the board goes home, and the button with it.
    GridItem* placed = nullptr;
    // Every cell is looked at and the last filled one is kept; any placed number serves, since
    // taking one off is enough to make the board incomplete.
    for (int r = 0; r < board()->matrixLength(); ++r)
        for (int c = 0; c < board()->matrixLength(); ++c)
            if (GridItem* g = board()->cellAt(r, c); g && g->getFillValue() > 0) placed = g;
    ASSERT_NE(placed, nullptr);
    // The drop point is in the corner of the screen, away from the board's cells, so the number
    // returns to the tray.
    dragFrom(screenOf(placed->node()), {5, 5});
    _h->advanceSeconds(0.5f);
    EXPECT_FALSE(board()->endlessSubmitBtn->activeSelf());
    EXPECT_EQ(board()->endlessScoreLabel->text(), "0") << "nothing was judged";
}

// The back key on the question answers No: the full board keeps a submit button, not stuck
// without one.
TEST_F(EndlessRun, TheBackKeyOnTheQuestionLeavesTheSubmitButton) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(popup<EndlessSubmitController>(), nullptr);
    _h->advanceSeconds(0.6f);
    pressBack();
    _h->advanceSeconds(0.6f);
    EXPECT_EQ(popup<EndlessSubmitController>(), nullptr);
    EXPECT_TRUE(board()->endlessSubmitBtn->activeSelf());
    EXPECT_TRUE(board()->submitBtnShow());
    EXPECT_EQ(board()->endlessScoreLabel->text(), "0") << "nothing was judged";
}

TEST_F(EndlessRun, TheDescriptionOpensOverTheFirstEndlessBoardOnly) {
    // startRun is not used here, because it marks the guide step as finished and the description
    // would then never open.
    game()->onClickEndless();
    _h->advanceSeconds(1.5f);
    EXPECT_NE(popup<EndlessDesController>(), nullptr);
    // The step is marked while the description is still open, so closing the game at this point
    // would not bring it up a second time.
    EXPECT_TRUE(GuideUtil::IsGuideFinished(GuideStep::GuideEndless));
    popup<EndlessDesController>()->onClickClose();
    _h->advanceSeconds(1.f);
    board()->onClickBack();
    _h->advanceSeconds(1.f);
    game()->onClickEndless();
    // The run left with the back button is saved, so the second visit goes through the continue
    // question and not straight to a board.
    _h->advanceSeconds(0.6f);
    tapPath(popup<EndlessContinueController>()->node(), "Panel/BtnContinue");
    _h->advanceSeconds(2.f);
    EXPECT_TRUE(board()->isEndless());
    EXPECT_EQ(popup<EndlessDesController>(), nullptr);
}

// A damaged stage save is no save: the stage starts new, at the table's difficulty, as new.
TEST_F(EndlessRun, ADamagedStageSaveStartsTheStageNew) {
    profile().endlessNewGame();
    profile().setEndlessStage(30);
    // Written after the new run was made, so this is the save the continue finds. It is valid JSON
    // with a number as its map, which tests the check of the content and not just the parsing.
    LocalStorage::SetString("endless", "{\"map\": 7}");
    GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
    game()->onClickEndless();
    _h->advanceSeconds(0.6f);
    tapPath(popup<EndlessContinueController>()->node(), "Panel/BtnContinue");
    _h->advanceSeconds(2.f);
    ASSERT_TRUE(board()->isEndless());
    EXPECT_EQ(board()->difficult(), 4) << "stage 30 is expert";
    // The refused text is moved to a key of its own, unchanged, so the new board's save does not
    // destroy it.
    EXPECT_EQ(LocalStorage::GetString("endless_rejected"), "{\"map\": 7}");
    const auto* enter = lastEvent("endless_enter");
    ASSERT_NE(enter, nullptr);
    // The parameter is found by its position, so adding or reordering parameters of endless_enter
    // before it means changing this index too.
    EXPECT_EQ(enter->params[3].name, "newGame");
    EXPECT_EQ(std::get<int64_t>(enter->params[3].value), 1);
    EXPECT_FALSE(openBlanks().empty()) << "a new board to play";
}

// Stored equations that do not fit the board are set aside; the stage is judged by the board's
// own, and the run's stage, score and lives are kept.
TEST_F(EndlessRun, StoredEquationsThatDoNotFitAreSetAsideAndTheRunKept) {
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    profile().setEndlessScore(50);
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    restart();
    ASSERT_FALSE(HasFatalFailure());
    // Replaced after the restart and before the continue, which is when the list is read. The text
    // is well formed, one equation of two cells, but does not fit the full board that was saved
    // with it.
    LocalStorage::SetString("endlessEquation", "[[[0,0],[0,1]]]");
    game()->onClickEndless();
    _h->advanceSeconds(0.6f);
    tapPath(popup<EndlessContinueController>()->node(), "Panel/BtnContinue");
    _h->advanceSeconds(2.f);
    submitAndJudge();
    EXPECT_EQ(LocalStorage::GetString("endlessEquation_rejected"), "[[[0,0],[0,1]]]");
    EXPECT_GT(board()->endlessEquationList().size(), 0u) << "the board's own equations";
    EXPECT_NE(popup<EndlessStageCompleteController>(), nullptr);
    EXPECT_EQ(profile().getEndlessStage(), 2);
    EXPECT_EQ(profile().getLifeCount(), 3);
    // The 50 points from before are kept and 10 are added for each equation: with 8 equations the
    // score would be 130.
    EXPECT_GT(profile().getEndlessScore(), 50);
}

TEST_F(EndlessRun, TheEndlessStartActionStartsARunOrAsksToContinueIt) {
    GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
    ASSERT_TRUE(app::isStartAction("endless"));
    ASSERT_TRUE(app::applyStartAction(_scene, "endless"));
    _h->advanceSeconds(1.5f);
    EXPECT_TRUE(board()->isEndless()) << "a new run on a new data folder";
    EXPECT_EQ(profile().getEndlessStage(), 1);
    // The restart keeps the data folder, so the run begun above is now a saved one and the same
    // action has to ask instead of starting anew.
    restart();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(app::applyStartAction(_scene, "endless"));
    _h->advanceSeconds(0.6f);
    EXPECT_NE(popup<EndlessContinueController>(), nullptr) << "a saved run asks first";
}

struct BoardLook {
    const char* name;
    int width, height;
    Theme theme;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BoardLook's namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BoardLook& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface and not TestWithParam, because EndlessRun already brings in the test
// base class and a second one would make it ambiguous.
class EndlessBoardLook : public EndlessRun, public ::testing::WithParamInterface<BoardLook> {
protected:
    EndlessBoardLook() {
        // Set in the constructor, which GoogleTest runs before SetUp, so the game is laid out for
        // this screen size from its first frame.
        world.screenWidth = GetParam().width;
        world.screenHeight = GetParam().height;
    }
};

// The endless board with its lives, stage, score and submit button, for people to look at
// (screenshots/endless_board_*.png); its header parts stay inside the board's frame.
TEST_P(EndlessBoardLook, TheBoardShowsTheRun) {
    ThemeManager::Instance().changeTheme(GetParam().theme);
    startRun();
    ASSERT_FALSE(HasFatalFailure());
    fill(false);
    ASSERT_FALSE(HasFatalFailure());
    // Answering No closes the question and leaves the submit button on the board, so the picture
    // shows both the full board and the button.
    answerSubmit(false);
    _h->advanceSeconds(0.6f);
    snapshot(std::string("endless_board_") + GetParam().name);
    const Rect frame = canvas().screenRect(*board()->mathView);
    for (Node* part : {board()->endlessNode.get(), board()->endlessTitleNode.get()}) {
        const Rect r = canvas().screenRect(*part);
        // One unit of slack on each side absorbs rounding: a part that begins half a unit left of
        // the frame passes, one that begins two units left fails. Only the horizontal edges are
        // compared.
        EXPECT_GE(r.x, frame.x - 1) << part->name();
        EXPECT_LE(r.xMax(), frame.xMax() + 1) << part->name();
    }
    EXPECT_TRUE(board()->endlessSubmitBtn->activeInHierarchy());
    EXPECT_FALSE(board()->timeView->activeSelf()) << "lives and score instead of the clock";
    // ThemeManager is a singleton that outlives the test, so the light theme is put back for
    // whatever runs next in the same process.
    ThemeManager::Instance().changeTheme(Theme::LightMode);
}

// The names end up in the test names and in the screenshot names, for example
// endless_board_phone_dark, so they must be unique and contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, EndlessBoardLook,
                         ::testing::Values(BoardLook{"phone", 1080, 1920, Theme::LightMode},
                                           BoardLook{"phone_dark", 1080, 1920, Theme::DarkMode},
                                           BoardLook{"tablet", 1536, 2048, Theme::LightMode},
                                           BoardLook{"tablet_dark", 1536, 2048, Theme::DarkMode}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sl::test
