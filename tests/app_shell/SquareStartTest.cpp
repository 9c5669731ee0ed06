// A game started in a square window is laid out for the nearest portrait design shape (a
// tablet's): the first-run tutorial's board is whole, its cells full-sized and inside its card.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameSceneFixture.h"
#include "platform/render/PictureShape.h"

namespace sl::test {
namespace {

// Takes the smallest and largest x and y of the four corners, so the result is upright with no
// negative size, whatever the corners' order or the node's rotation.
Rect worldRectOf(const Node& n) {
    const auto c = n.worldCorners();
    const float l = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), r = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float b = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), t = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {l, b, r - l, t - b};
}

// The slack is in the rects' own units and lets the inner rect stick out by that much on each
// side.
bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.xMax() <= outer.xMax() + slack && inner.y >= outer.y - slack &&
           inner.yMax() <= outer.yMax() + slack;
}

class SquareStartTest : public GameSceneTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the first-run flag and the screen
    // size are in place by then.
    SquareStartTest() {
        firstRun = true;
        const PixelRect p = fitPicture(1000, 1000, designShapeFor(1000, 1000));
        world.screenWidth = p.w;
        world.screenHeight = p.h;
    }
};

TEST_F(SquareStartTest, TheTutorialBoardIsWholeInsideItsCard) {
    // Cross-multiplying avoids a division: 750 by 1000 would give 3000 on both sides.
    EXPECT_EQ(world.screenWidth * 4, world.screenHeight * 3) << "a tablet's shape";
    ASSERT_TRUE(board()->isGuide());
    const Rect card = worldRectOf(*board()->mathView);
    // Dividing a world length by this gives design units: with a card 9 wide in the world and 900
    // in design, a cell of 0.7 measures 70.
    const float unit = card.width / board()->mathView->rect().width; // world per design unit
    std::vector<Rect> cells;
    const int L = board()->matrixLength();
    for (int r = 0; r < L; ++r)
        for (int c = 0; c < L; ++c)
            if (GridItem* g = board()->cellAt(r, c)) cells.push_back(worldRectOf(*g->rootNode));
    ASSERT_FALSE(cells.empty());
    for (const Rect& cell : cells) {
        EXPECT_TRUE(inside(cell, card, unit)) << "a cell at (" << cell.x << ", " << cell.y << ") leaves the card";
        EXPECT_GT(cell.width / unit, 60.f) << "cells have the tablet's size, not a sliver";
    }
    // Neighbours overlap by their borders only.
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const float dx = std::abs(cells[i].center().x - cells[j].center().x);
            const float dy = std::abs(cells[i].center().y - cells[j].center().y);
            // Equal squares overlap only when both distances are below their width. At 70 units
            // wide, a pair must be over 67 apart on at least one axis.
            EXPECT_GT(std::max(dx, dy), cells[i].width - 3 * unit) << "cells " << i << " and " << j << " overlap";
        }
    const Rect tray = worldRectOf(*board()->optionsView);
    // Empty entries in the option list are skipped.
    for (const auto& t : board()->optionList())
        if (t) EXPECT_TRUE(inside(worldRectOf(*t->rootNode), tray, unit)) << "a tray number leaves its card";
}

} // namespace
} // namespace sl::test
