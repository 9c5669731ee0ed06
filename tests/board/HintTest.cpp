// The hint button: which blank it helps, how a wrong number and a robbed answer move, what it
// costs, and the rewarded video and waiting popup when no hint is left.
#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"
#include "platform/core/Format.h"
#include "progress/profile/ProfileManager.h"

using namespace sl;
using namespace sl::test;

namespace {

// One blank per equation, with the different answers 2, 4 and 6. A placed number completes its
// equation and is judged at once, and each tile fits just one blank.
const std::vector<std::string> kThreeRows = {
    "_2 + 3 = 5", ". . . . .", "_4 + 1 = 5", ". . . . .", "_6 + 1 = 7",
};
const std::vector<std::string> kTwoRows = {
    "_2 + 3 = 5",
    ". . . . .",
    "_4 + 1 = 5",
};

// Holds back what would normally come from outside the board: videos wait for the test to finish
// them, and the popup's two callbacks are stored for the test to call as the player would.
class Hint : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        seams->ads->holdVideos = true;
        openNoAd = [this](std::function<void()> cb, std::function<void()> close) {
            seamCalls.push_back("openNoAd");
            noAdCallback = std::move(cb);
            noAdClose = std::move(close);
        };
    }
    void place(int value, GridItem* c) { dragTileOnto(freeTile(value), c); }
    // A blank that merely holds the right number does not pass, because its fill value would be
    // that number instead of the Fixed code.
    bool fixedWith(GridItem* c, int value) const {
        return c->getFillValue() == cellcode::Fixed && c->getValue() == value && c->showText() == std::to_string(value);
    }

    // The profile's hints; giving them is not one of the calls a test looks at.
    void giveHints(int n) {
        // Adds the difference, so the profile ends at exactly n whatever it held: with 0 hints,
        // asking for 2 adds 2. The log is cleared afterwards because the change is itself recorded
        // there.
        ProfileManager::Instance().addHintCount(n - hints(), "test", "");
        seamCalls.clear();
    }
    int hints() const { return ProfileManager::Instance().getHintCount(); }
    bool hasVideo() const { return !seams->ads->pendingVideos.empty(); }
    // Call it only after hasVideo(), since back() on an empty list is undefined. It returns a
    // copy, which a test may call more than once.
    std::function<void(bool)> video() const { return seams->ads->pendingVideos.back(); }
    CallLog& calls = seamCalls;
    std::function<void()> noAdCallback, noAdClose;
};

TEST_F(Hint, EmptyBlankGetsItsAnswerAndBecomesFixed) {
    giveHints(2);
    startPicture(kTwoRows);
    board().onClickHint();
    settle(0.5f);
    EXPECT_TRUE(fixedWith(cell(0, 0), 2));
    // The button goes off, so a hinted cell no longer takes taps.
    EXPECT_FALSE(cell(0, 0)->button->node()->activeSelf());
    // One hint fills one blank, and with no wrong number about, the first on the board is chosen.
    EXPECT_EQ(cell(2, 0)->getFillValue(), -1);
    EXPECT_EQ(hints(), 1);
    EXPECT_EQ(board().usedHint(), 1);
    // Spending the hint is reported first, then its use in the level. Both must appear once and in
    // this order.
    EXPECT_EQ(calls, (std::vector<std::string>{"item_change hint level_prop -1", "level_prop 1 0 1"}));
    EXPECT_EQ(board().hintLabel->text(), "1");
}

TEST_F(Hint, AWrongNumberIsHelpedBeforeAnEarlierEmptyBlank) {
    giveHints(1);
    startPicture(kThreeRows);
    // 6 + 1 is not 5, so this blank is wrong while the one above it is only empty.
    place(6, cell(2, 0));
    ASSERT_EQ(cell(2, 0)->getFillValue(), 6);
    board().onClickHint();
    // The wrong 6 flies home at once; the 4 follows half a second later.
    settle(0.35f);
    // By now the 6 is back in the tray but the 4 has not been taken yet, so the blank is empty and
    // both tiles are free.
    EXPECT_EQ(cell(2, 0)->getFillValue(), -1);
    EXPECT_NE(freeTile(6), nullptr);
    EXPECT_NE(freeTile(4), nullptr);
    EXPECT_GE(count("number_fly"), 1);
    settle(0.6f);
    EXPECT_TRUE(fixedWith(cell(2, 0), 4));
    EXPECT_EQ(cell(0, 0)->getFillValue(), -1);
    EXPECT_EQ(freeTile(4), nullptr);
    EXPECT_EQ(hints(), 0);
}

TEST_F(Hint, TwoBlanksHoldingEachOthersAnswerRobTheSecond) {
    giveHints(1);
    startPicture(kTwoRows);
    // The first blank needs the 2 that is about to go into the second, and the second needs the 4
    // lying here. The hint must send the 4 home and also take the 2 out of the other blank.
    place(4, cell(0, 0));
    place(2, cell(2, 0));
    board().onClickHint();
    settle(0.2f);
    EXPECT_EQ(cell(0, 0)->getFillValue(), -1);
    EXPECT_EQ(cell(2, 0)->getFillValue(), 2) << "robbed only after 0.3 s";
    settle(0.2f);
    EXPECT_EQ(cell(2, 0)->getFillValue(), -1);
    // At 0.4 s the 2 has left its blank but has not landed, so neither blank holds a number.
    EXPECT_FALSE(fixedWith(cell(0, 0), 2));
    settle(0.8f);
    EXPECT_TRUE(fixedWith(cell(0, 0), 2));
    EXPECT_EQ(cell(2, 0)->getFillValue(), -1);
    // The 4 is free although the second blank now wants it: one hint settles one blank, and the
    // player places the rest.
    EXPECT_NE(freeTile(4), nullptr);
    EXPECT_EQ(wins, 0);
}

TEST_F(Hint, TapsAndFurtherHintsWaitWhileTheWrongNumberGoesHome) {
    giveHints(3);
    startPicture(kThreeRows);
    place(6, cell(2, 0));
    board().onClickHint();
    // The second tap comes while the first hint is still under way. It must neither spend a hint
    // nor move on to the empty blank at the top, so the count drops from 3 to 2 only.
    board().onClickHint();
    settle(1.2f);
    EXPECT_EQ(hints(), 2);
    EXPECT_EQ(board().usedHint(), 1);
    EXPECT_EQ(cell(0, 0)->getFillValue(), -1);
}

TEST_F(Hint, PausedOrFinishedBoardsGetNoHint) {
    giveHints(3);
    startPicture(kTwoRows);
    board().onClickPause();
    board().onClickHint();
    settle(0.5f);
    EXPECT_EQ(cell(0, 0)->getFillValue(), -1);
    EXPECT_EQ(hints(), 3);
    board().onClickResume();
    place(2, cell(0, 0));
    place(4, cell(2, 0));
    ASSERT_EQ(wins, 1);
    // Asked directly here, and through the button below, where the count must also stay at 3.
    EXPECT_FALSE(board()._hint()) << "a solved board has no blank to help";
    board().onClickHint();
    EXPECT_EQ(hints(), 3);
}

TEST_F(Hint, FreeHintsCountNothing) {
    // Set on the class before the board starts. The profile is given no hints, so the filled blank
    // cannot have come out of the count.
    MathController::hintType = 1;
    startPicture(kTwoRows);
    board().onClickHint();
    settle(0.5f);
    EXPECT_TRUE(fixedWith(cell(0, 0), 2));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(board().usedHint(), 0);
}

TEST_F(Hint, WithNoHintsAWatchedVideoGivesTheHint) {
    seams->ads->videoReady = true;
    startPicture(kTwoRows);
    // With a count of zero the button shows its video face instead of the number.
    EXPECT_FALSE(board().hintNode->activeSelf());
    EXPECT_TRUE(board().adNode->activeSelf());
    board().onClickHint();
    ASSERT_TRUE(hasVideo());
    EXPECT_EQ(cell(0, 0)->getFillValue(), -1);
    auto done = video();
    done(true);
    // The second report must neither take the hint back nor grant another.
    done(false); // a paid video also reports its closing
    settle(0.5f);
    EXPECT_TRUE(fixedWith(cell(0, 0), 2));
    EXPECT_EQ(hints(), 0);
    EXPECT_EQ(board().usedHint(), 1);
    // The video adds one hint and the fill spends it at once. The count therefore ends at 0, and
    // the button still offers a video.
    EXPECT_EQ(calls, (std::vector<std::string>{"isRVReady 1", "showRewardVideo 1 ", "item_change hint ad 1",
                                               "item_change hint level_prop -1", "level_prop 1 0 1"}));
    EXPECT_TRUE(board().adNode->activeSelf());
}

TEST_F(Hint, AVideoClosedEarlyGrantsNothing) {
    seams->ads->videoReady = true;
    startPicture(kTwoRows);
    board().onClickHint();
    ASSERT_TRUE(hasVideo());
    video()(false);
    settle(0.5f);
    EXPECT_EQ(cell(0, 0)->getFillValue(), -1);
    EXPECT_EQ(hints(), 0);
    EXPECT_EQ(board().usedHint(), 0);
}

TEST_F(Hint, WithNoHintsNorVideoTheBoardWaitsUnderThePopup) {
    startPicture(kTwoRows);
    board().onClickHint();
    // No video is ready, so the popup opens and the board stands still until one of its two
    // callbacks runs.
    EXPECT_FALSE(board().isRunning());
    ASSERT_TRUE(noAdClose);
    noAdClose();
    EXPECT_TRUE(board().isRunning());
    settle(0.5f);
    EXPECT_EQ(cell(0, 0)->getFillValue(), -1);

    // A video that became ready while the popup was up: the hint is asked again.
    board().onClickHint();
    seams->ads->videoReady = true;
    ASSERT_TRUE(noAdCallback);
    // The board runs again and the hint is asked anew; this time it finds a video, and the blank
    // is filled only once that has been watched.
    noAdCallback();
    EXPECT_TRUE(board().isRunning());
    ASSERT_TRUE(hasVideo());
    video()(true);
    settle(0.5f);
    EXPECT_TRUE(fixedWith(cell(0, 0), 2));
}

TEST_F(Hint, HintedCellCountsTwoDailyMistakesWhenItsEquationIsWrong) {
    giveHints(1);
    // The 2 lands beside a wrong 4 that the hint leaves alone (it comes later on the board).
    startPicture({"_2 + _3 = 5", ". . . . .", "_4 + 1 = 5"});
    useDailyRules("Daily_20260101");
    place(3, cell(0, 0));
    place(4, cell(0, 2));
    // Taken after both placements, because 3 + 4 = 7 is already wrong and may have counted. The
    // hint turns the row into 2 + 4 = 6, still not 5, and only that adds the two.
    const int before = board().mistakeCount();
    board().onClickHint();
    settle(1.f);
    ASSERT_TRUE(fixedWith(cell(0, 0), 2));
    EXPECT_EQ(cell(0, 2)->getFillValue(), 4);
    EXPECT_EQ(board().mistakeCount(), before + 2);
}

} // namespace

namespace {

// A hinted cell stays fixed through a retry, so the tile it took must stay out of the tray:
// otherwise the tray offers a number that has no blank.
TEST_F(Hint, ARetryKeepsTheHintedNumberOutOfTheTray) {
    giveHints(1);
    startPicture(kThreeRows);
    // The 4 is right, so no wrong number draws the hint and it goes to the first empty blank, the
    // one that needs the 2.
    place(4, cell(2, 0));
    board().onClickHint();
    settle(0.5f);
    ASSERT_TRUE(fixedWith(cell(0, 0), 2));

    board().onClickRetry();
    settle();
    EXPECT_TRUE(fixedWith(cell(0, 0), 2)) << "a hinted cell stays fixed";
    EXPECT_EQ(cell(2, 0)->getFillValue(), cellcode::EmptyBlank) << "a placed number goes back";
    EXPECT_EQ(freeTile(2), nullptr) << "the hinted number is not offered again";
    std::set<int> slots;
    int shown = 0;
    for (GridItem* t : tiles())
        if (t->node()->activeSelf()) {
            ++shown;
            EXPECT_FALSE(t->getOptionUse());
            slots.insert(t->getOptionIndex());
        }
    EXPECT_EQ(shown, 2) << "one tile per blank";
    // Three tiles started in three slots. With the 2 gone, the remaining 4 and 6 must be numbered
    // 0 and 1 with no gap.
    EXPECT_EQ(slots, (std::set<int>{0, 1})) << "the tray closes up";

    // Placing just these two must win, which shows that the hinted cell still counts as filled
    // after the retry.
    place(4, cell(2, 0));
    place(6, cell(4, 0));
    EXPECT_EQ(wins, 1);
}

} // namespace
