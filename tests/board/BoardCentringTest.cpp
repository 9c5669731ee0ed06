// A board sits centred in its card by the cells it uses, wherever in its square they lie, at
// phone and tablet sizes; the cells keep their side and spacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "BoardFixture.h"

using namespace sl;
using namespace sl::test;

namespace {

struct Screen {
    int width, height;
};

// The used cells' squares in the card's (mathView's) own units.
Rect usedCellsInCard(MathController& board) {
    Node* card = board.mathView.get();
    constexpr float inf = std::numeric_limits<float>::infinity();
    float l = inf, r = -inf, b = inf, t = -inf;
    const int L = board.matrixLength();
    for (int row = 0; row < L; ++row)
        for (int col = 0; col < L; ++col)
            if (GridItem* cell = board.cellAt(row, col))
                for (const Vec3& corner : cell->rootNode->worldCorners()) {
                    const Vec3 p = card->inverseTransformPoint(corner);
                    l = std::min(l, p.x);
                    r = std::max(r, p.x);
                    b = std::min(b, p.y);
                    t = std::max(t, p.y);
                }
    return {l, b, r - l, t - b};
}

// One equation in the top-left corner of a 7 x 7 square, and the same in the bottom-right.
const std::vector<std::string> kTopLeft = {
    "_2 + 3 = 5 . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
    ". . . . . . .",  ". . . . . . .", ". . . . . . .",
};
const std::vector<std::string> kBottomRight = {
    ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
    ". . . . . . .", ". . . . . . .", ". . _2 + 3 = 5",
};

class BoardCentring : public BoardTest, public ::testing::WithParamInterface<Screen> {
protected:
    BoardCentring() : BoardTest(GetParam().width, GetParam().height) {}
    board::DeviceFacts device() const override { return GetParam().width == 1536 ? tabletFacts() : phoneFacts(); }

    void expectCentredAcross(const Rect& cells) {
        const Rect card = board().mathView->rect();
        EXPECT_NEAR(cells.x - card.x, card.xMax() - cells.xMax(), 1.f) << "the gaps left and right of the board";
    }
};

TEST_P(BoardCentring, BoardsInOppositeCornersOfTheirSquareShowInTheSamePlace) {
    startPicture(kTopLeft);
    const Rect first = usedCellsInCard(board());
    const float side = board().cellAt(0, 0)->rootNode->rect().width;
    expectCentredAcross(first);
    startPicture(kBottomRight);
    const Rect second = usedCellsInCard(board());
    expectCentredAcross(second);
    EXPECT_NEAR(first.center().y, second.center().y, 1.f);
    // The board moved as one: its cells keep their side and their spacing.
    EXPECT_EQ(board().cellAt(6, 2)->rootNode->rect().width, side);
    EXPECT_NEAR(second.width, 5 * side - 4 * GridItem::borderWidth, 1.f);
}

TEST_P(BoardCentring, GeneratedBoardsAndTheirRestoreAreCentredWhereALevelBoardIs) {
    startPicture(kTopLeft);
    const Vec2 centre = usedCellsInCard(board()).center();
    for (uint64_t seed : {3u, 17u}) {
        startGenerated(1, seed);
        const Rect cells = usedCellsInCard(board());
        expectCentredAcross(cells);
        EXPECT_NEAR(cells.center().y, centre.y, 1.f) << "seed " << seed;
    }
    settle();
    rebuild();
    board().recoverFromLocal("normal");
    settle();
    const Rect restored = usedCellsInCard(board());
    expectCentredAcross(restored);
    EXPECT_NEAR(restored.center().y, centre.y, 1.f) << "a restored board";
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardCentring, ::testing::Values(Screen{1080, 1920}, Screen{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
