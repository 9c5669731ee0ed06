// The classic result screen: its rate-us / like-us gates, the interstitial a second after it
// opens, its two buttons and the button gate, the small board and the layout adaptation.
#include <gtest/gtest.h>

#include <set>

#include "ResultScreenFixture.h"
#include "board/BoardDevice.h"
#include "board/MathController.h"
#include "foundation/core/LocalStorage.h"
#include "modes/result/LevelCompleteController.h"
#include "modes/result/RatePromptGate.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"

using namespace sl;
using namespace sl::test;

namespace {

// Win numbers counted from 1, in rising order.
struct Offered {
    std::vector<int> rate, like;
};

// Runs `wins` classic wins through the gates and notes which wins offered which prompt.
Offered runWins(int wins, std::array<int, 3> thresholds = {5, 25, 55}) {
    // The gate keeps its counts in LocalStorage, so a run goes on from whatever is stored there.
    Offered o;
    for (int k = 1; k <= wins; ++k) {
        const RatePrompt p = RatePromptGate::check(thresholds);
        if (p == RatePrompt::RateUs) o.rate.push_back(k);
        if (p == RatePrompt::LikeUs) o.like.push_back(k);
    }
    return o;
}

} // namespace

class LevelComplete : public ResultScreenTest {
protected:
    // Passes the fixture's board, which is null unless a test has set it first. The defaults stand
    // for a hard game of size 11 that took 125 s.
    LevelCompleteController* open(int L = 11, int difficult = 3, int seconds = 125) {
        auto* s = LevelCompleteController::createAndPopup(nullptr, board, solvedBoard(L), difficult, seconds, false);
        EXPECT_NE(s, nullptr);
        return s;
    }
    // No prompt comes on the next win.
    void noPromptNext() {
        // The next win raises 10 to 11, or 20 to 21 for like-us, and neither is a number that
        // brings a prompt (5, 25, 55 and 10, 40, 70).
        LocalStorage::SetInt(RatePromptGate::RateCountKey, 10);
        LocalStorage::SetInt(RatePromptGate::LikeCountKey, 20);
    }
    Node* button(const char* name) { return part<LevelCompleteController>(std::string("Screen/Content/Root/BottomNode/") + name); }
    // Asks the UI manager, because a screen pointer held by a test can't be used once the screen
    // has closed.
    bool screenOpen() { return ui().FindUI<LevelCompleteController>() != nullptr; }

    MathController* board = nullptr;
};

TEST_F(LevelComplete, GatesOfferRateUsOnWins5_25_55AndLikeUsOnItsOwn10th40th70thPass) {
    // 120 wins run well past the last prompt of either kind. Win 11 is like-us pass 10, since win
    // 5 went to rate-us; win 42 is pass 40 after two such wins, and win 73 is pass 70 after three.
    const Offered o = runWins(120);
    EXPECT_EQ(o.rate, (std::vector<int>{5, 25, 55}));
    // Wins 5, 25 and 55 do not reach the like-us test, so its passes lag behind the wins.
    EXPECT_EQ(o.like, (std::vector<int>{11, 42, 73}));
    EXPECT_EQ(LocalStorage::GetInt(RatePromptGate::RateCountKey), 56) << "stops one past the third threshold";
    // This count also stops one past its last prompt, at 70 + 1.
    EXPECT_EQ(LocalStorage::GetInt(RatePromptGate::LikeCountKey), 71);
}

TEST_F(LevelComplete, GatesAfterRatingOrLikingAndWithRemoteThresholds) {
    // Once rated, no win is taken by rate-us, so like-us has no lag: 10, 40, 70. With thresholds
    // 2, 3 and 30 the lag is two wins at first (12 - 2 = 10) and three later (43 - 3 = 40, 73 - 3
    // = 70).
    struct Case {
        const char* name;
        bool rated, liked;
        std::array<int, 3> thresholds;
        std::vector<int> rate, like;
    } cases[] = {
        {"rated: straight to like-us", true, false, {5, 25, 55}, {}, {10, 40, 70}},
        {"both answered: nothing", true, true, {5, 25, 55}, {}, {}},
        {"liked: rate-us only", false, true, {5, 25, 55}, {5, 25, 55}, {}},
        {"remote thresholds", false, false, {2, 3, 30}, {2, 3, 30}, {12, 43, 73}},
    };
    for (const Case& c : cases) {
        // Counts and answers left by the case before would shift the win numbers.
        LocalStorage::DeleteAll();
        LocalStorage::SetBool(RatePromptGate::RatedKey, c.rated);
        LocalStorage::SetBool(RatePromptGate::LikedKey, c.liked);
        const Offered o = runWins(100, c.thresholds);
        EXPECT_EQ(o.rate, c.rate) << c.name;
        EXPECT_EQ(o.like, c.like) << c.name;
    }
}

TEST_F(LevelComplete, AsksForTheInterstitialOneSecondAfterOpeningWhenNoPromptComes) {
    noPromptNext();
    open();
    // 0.95 s and 1.05 s lie on either side of the one-second wait; the 3 s after them show that
    // the request is not repeated.
    h().advanceSeconds(0.95f);
    EXPECT_FALSE(has("interstitial complete_click_main"));
    h().advanceSeconds(0.1f);
    EXPECT_EQ(count("interstitial complete_click_main"), 1);
    h().advanceSeconds(3.f);
    EXPECT_EQ(count("interstitial complete_click_main"), 1);
    EXPECT_FALSE(has("openRateUs"));
    EXPECT_FALSE(has("openLikeUs"));
}

TEST_F(LevelComplete, APromptOpensInsteadOfTheInterstitial) {
    struct Case {
        int rateCount, likeCount;
        const char* prompt;
    } cases[] = {{4, 0, "openRateUs"}, {10, 9, "openLikeUs"}};
    // The stored counts are one short of a prompt. In the first case 4 becomes 5 and gives
    // rate-us; in the second 10 becomes 11, no rate-us win, so the like count moves from 9 to 10.
    for (const Case& c : cases) {
        calls.clear();
        LocalStorage::SetInt(RatePromptGate::RateCountKey, c.rateCount);
        LocalStorage::SetInt(RatePromptGate::LikeCountKey, c.likeCount);
        auto* s = open();
        h().advanceSeconds(0.95f);
        EXPECT_FALSE(has(c.prompt)) << c.prompt << " waits a second";
        h().advanceSeconds(0.1f);
        EXPECT_EQ(count(c.prompt), 1);
        h().advanceSeconds(3.f);
        EXPECT_FALSE(has("interstitial complete_click_main")) << c.prompt;
        // This screen goes before the next case opens its own.
        s->DestroySelf();
        h().frame();
    }
}

// The end of the 0.2 s fade-in used to free the buttons while the prompt was still a second away.
TEST_F(LevelComplete, ButtonsStayBlockedWhileAPromptIsPending) {
    LocalStorage::SetInt(RatePromptGate::RateCountKey, 4);
    auto* s = open();
    // 0.5 s is past the fade-in but short of the prompt, so what blocks the buttons now is the
    // pending prompt.
    h().advanceSeconds(0.5f);
    EXPECT_TRUE(s->promptPending());
    tap(button("BtnHome"));
    tap(button("BtnContinue"));
    EXPECT_FALSE(s->leaving()) << "presses during the pending prompt are ignored";
    h().advanceSeconds(0.6f);
    EXPECT_TRUE(has("openRateUs"));
    // At 1.1 s the prompt has been asked for and the flag is down, so the same button works.
    EXPECT_FALSE(s->animFlag());
    tap(button("BtnHome"));
    EXPECT_TRUE(s->leaving());
    h().advanceSeconds(0.9f);
    EXPECT_EQ(count("onHome"), 1);
}

TEST_F(LevelComplete, HomeFadesTheContentGoesHomeThenOpensTheHoleAndCloses) {
    noPromptNext();
    auto* s = open();
    h().advanceSeconds(0.3f);
    tap(button("BtnHome"));
    // Counted from the press: 0.75 s is just short of 0.5 + 0.3 s, 0.85 s is past it, at 1.1 s the
    // hole is partly open and at 1.6 s the screen has closed.
    h().advanceSeconds(0.75f);
    EXPECT_FALSE(has("onHome")) << "home comes after the 0.5 s fade and the 0.3 s pause";
    EXPECT_FLOAT_EQ(s->slider(), 0.f);
    h().advanceSeconds(0.1f);
    EXPECT_EQ(count("onHome"), 1);
    h().advanceSeconds(0.25f);
    EXPECT_GT(s->slider(), 500.f);
    EXPECT_LT(s->slider(), 1000.f);
    h().advanceSeconds(0.5f);
    EXPECT_FALSE(screenOpen());
}

TEST_F(LevelComplete, PressesDuringTheFadeInOrTwiceStartOneLeavingSequence) {
    noPromptNext();
    auto* s = open();
    h().frame();
    tap(button("BtnHome"));
    EXPECT_FALSE(s->leaving()) << "the first 0.2 s ignore presses";
    h().advanceSeconds(0.3f);
    // The first accepted press decides: the second Home adds no call, and Continue does not take
    // over.
    tap(button("BtnHome"));
    tap(button("BtnHome"));
    tap(button("BtnContinue"));
    h().advanceSeconds(2.f);
    EXPECT_EQ(count("onHome"), 1);
    EXPECT_FALSE(screenOpen());
}

TEST_F(LevelComplete, ContinueClearsTheBoardAndStartsTheNextOneBeforeClosing) {
    noPromptNext();
    Node* b = Node::create("Board", backdrop());
    b->setAnchors({0, 0}, {1, 1});
    b->setSizeDelta({0, 0});
    // Set before open(), which hands this member to the screen.
    board = b->addComponent<MathController>();
    // Differs from the 3 that open() passes, so the difficulty check at the end shows that the
    // next board keeps the board's own value.
    board->setDifficult(2);
    h().frame();
    auto* s = open();
    h().advanceSeconds(0.3f);
    tap(button("BtnContinue"));
    EXPECT_TRUE(s->leaving());
    // Counted from the press: at 1.2 s the old board is gone with no new one yet, at 1.35 s the
    // new one is there, and at 1.65 s the screen has closed.
    h().advanceSeconds(1.2f);
    EXPECT_TRUE(screenOpen()) << "the hole is still opening";
    EXPECT_FALSE(board->hasMathInfo()) << "cleared at the press, not yet rebuilt";
    h().advanceSeconds(0.15f);
    EXPECT_TRUE(board->hasMathInfo()) << "the next board was generated";
    h().advanceSeconds(0.3f);
    EXPECT_FALSE(screenOpen());
    EXPECT_EQ(board->difficult(), 2);
    EXPECT_FALSE(has("onHome"));
}

TEST_F(LevelComplete, OpeningShowsTimeDifficultyAndASmallCopyOfTheBoard) {
    noPromptNext();
    // Kept in the test so that the copies can be compared with their sources.
    const ResultItemMap map = solvedBoard(11);
    auto* s = LevelCompleteController::createAndPopup(nullptr, nullptr, map, 3, 125, false);
    ASSERT_NE(s, nullptr);
    // 125 s is 2 min 5 s.
    EXPECT_EQ(s->timeLabel->text(), "02:05");
    EXPECT_EQ(s->difficultLabel->text(), "Hard");
    // The test has not advanced time yet: the fade-in stands at its starting alpha of 0.4 and the
    // buttons are blocked.
    EXPECT_TRUE(s->animFlag());
    EXPECT_NEAR(s->canvasGroup->alpha(), 0.4f, 0.01f);
    EXPECT_TRUE(played("level_finish"));
    EXPECT_TRUE(played("fireworks"));
    EXPECT_NE(s->node()->find("yanhua"), nullptr) << "fireworks on the screen";
    // Counts the filled positions only, as an empty one gets no copy.
    int cells = 0;
    for (const auto& row : map)
        for (const auto& c : row) cells += c ? 1 : 0;
    const auto copies = s->contentNode->getComponentsInChildren<GridItem>(true);
    ASSERT_EQ(static_cast<int>(copies.size()), cells);
    const int side = resultCellSide(s->contentNode->size().x, 11);
    for (GridItem* g : copies) {
        EXPECT_EQ(g->getSideLength(), side);
        // Row and column pair a copy with its source, whatever order the copies are listed in.
        const GridItem* src = map[static_cast<size_t>(g->getRow())][static_cast<size_t>(g->getCol())].get();
        EXPECT_EQ(g->getValue(), src->getValue());
        EXPECT_EQ(g->getFillValue(), src->getFillValue());
    }
    h().advanceSeconds(0.25f);
    EXPECT_FALSE(s->animFlag());
    EXPECT_FLOAT_EQ(s->canvasGroup->alpha(), 1.f);
    // A negative z angle is a clockwise turn; the lower bound holds it under 10 degrees after 0.25
    // s.
    const float turned = s->lightImage->node()->localEulerZ();
    EXPECT_LT(turned, 0.f) << "the light turns clockwise";
    EXPECT_GT(turned, -10.f);
}

TEST_F(LevelComplete, ResultCellSideTakesTheFloorAfterTheBorder) {
    // The expected sides fit width / cells + 2, cut down to a whole number: 660 / 11 + 2 = 62, 660
    // / 13 + 2 = 52.77 gives 52, and 790 / 7 + 2 = 114.86 gives 114. Rounding to the nearest would
    // give 53 and 115.
    EXPECT_EQ(resultCellSide(660, 11), 62);
    EXPECT_EQ(resultCellSide(660, 13), 52);
    EXPECT_EQ(resultCellSide(790, 7), 114);
}

TEST_F(LevelComplete, BackKeyDoesNothing) {
    noPromptNext();
    open();
    // By now the fade-in is over, so it can't be what holds the key off.
    h().advanceSeconds(0.5f);
    h().pressBack();
    h().advanceSeconds(0.5f);
    EXPECT_TRUE(screenOpen());
}

TEST_F(LevelComplete, LayoutAdaptsToLongScreensAndTablets) {
    // The shifts are added to the resting places, 0 for the top node and 327 for the bottom one,
    // so a tablet's bottom node sits at 327 - 73 = 254. A long tablet gets the long phone's
    // numbers, without a shift.
    struct Case {
        const char* name;
        bool pad, longScreen;
        float bottom, top, topShift, bottomShift;
    } cases[] = {
        {"long phone", false, true, 450, -360, 0, 0},
        {"long tablet: the long test first", true, true, 450, -360, 0, 0},
        {"tablet", true, false, 120, -60, 100, -73},
        {"phone", false, false, 320, 0, 0, 0},
    };
    for (const Case& c : cases) {
        noPromptNext();
        // Set before open(), so that the facts are in place when the screen lays itself out. The
        // size is the same in each case, which leaves the two flags to decide. c is copied because
        // the provider can outlast this round of the loop.
        BoardDevice::setProvider([c] {
            board::DeviceFacts f;
            f.screen = {960, 1707};
            f.pad = c.pad;
            f.longScreen = c.longScreen;
            return f;
        });
        auto* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->contentRoot->offsetMin().y, c.bottom) << c.name;
        EXPECT_FLOAT_EQ(s->contentRoot->offsetMax().y, c.top) << c.name;
        EXPECT_FLOAT_EQ(s->topNode->anchoredPosition().y, c.topShift) << c.name;
        EXPECT_FLOAT_EQ(s->bottomNode->anchoredPosition().y, 327 + c.bottomShift) << c.name;
        s->DestroySelf();
        h().frame();
    }
}
