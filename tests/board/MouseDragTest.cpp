// A mouse pointer covers nothing, so a number dragged with the mouse sits under the pointer and
// lands on the blank the pointer is let go on; a finger keeps the lift and the tile's own rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "BoardFixture.h"

using namespace sl;
using namespace sl::test;

namespace {

struct Screen {
    const char* name;
    int width, height;
};

class MouseDrag : public BoardTest, public ::testing::WithParamInterface<Screen> {
protected:
    MouseDrag() : BoardTest(GetParam().width, GetParam().height) {}
    board::DeviceFacts device() const override { return GetParam().width == 1536 ? tabletFacts() : phoneFacts(); }

    // The blank nearest to a point given in rows and columns.
    GridItem* blankNear(float row, float col) const {
        GridItem* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (GridItem* b : blanks()) {
            const float d = std::hypot(static_cast<float>(b->getRow()) - row, static_cast<float>(b->getCol()) - col);
            if (d < bestD) {
                bestD = d;
                best = b;
            }
        }
        return best;
    }
    GridItem* anyFreeTile() const {
        for (GridItem* t : tiles())
            if (!t->getOptionUse()) return t;
        return nullptr;
    }
};

TEST_P(MouseDrag, LandsOnTheBlankUnderThePointerAtTheCornersAndTheCentre) {
    startGenerated(4, 21);
    settle();
    const float last = static_cast<float>(board().matrixLength() - 1);
    const std::pair<float, float> spots[] = {{0, 0}, {0, last}, {last, 0}, {last, last}, {last / 2, last / 2}};
    for (const auto& [row, col] : spots) {
        GridItem* blank = blankNear(row, col);
        ASSERT_NE(blank, nullptr);
        if (blank->getFillValue() > 0) continue; // two spots share a blank
        GridItem* tile = anyFreeTile();
        ASSERT_NE(tile, nullptr);
        const int value = tile->getValue();
        dragTileTo(tile, screenOf(*blank->node()), PointerSource::Mouse);
        settle(0.5f);
        EXPECT_EQ(blank->getFillValue(), value) << "blank " << blank->getRow() << "," << blank->getCol();
        EXPECT_TRUE(tile->getOptionUse());
    }
}

TEST_P(MouseDrag, AFingerLetGoOnABlankKeepsTheLiftedTilesRule) {
    startGenerated(4, 21);
    settle();
    const float mid = static_cast<float>(board().matrixLength() - 1) / 2;
    GridItem* blank = blankNear(mid, mid);
    GridItem* tile = anyFreeTile();
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(tile, nullptr);
    // The lifted face is two cells and more above the pointer: it misses the blank under the finger.
    dragTileTo(tile, screenOf(*blank->node()), PointerSource::Touch);
    settle(0.5f);
    EXPECT_EQ(blank->getFillValue(), -1);
    // Let go where the lifted face covers the blank, it lands there.
    if (tile->getOptionUse()) tile = anyFreeTile();
    const int value = tile->getValue();
    dragTileOnto(tile, blank);
    settle(0.5f);
    EXPECT_EQ(blank->getFillValue(), value);
}

INSTANTIATE_TEST_SUITE_P(Screens, MouseDrag,
                         ::testing::Values(Screen{"phone", 1080, 1920}, Screen{"tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
