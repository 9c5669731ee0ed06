// The game view's figures and the tray layout for the device cases.
#include <gtest/gtest.h>

#include "rules/TrayLayout.h"

using namespace sl;
using namespace sl::board;

// Feeds computeTray one tile count and tray size per case and compares whole numbers, so fractions
// must be dropped and not rounded: (320 - 30) / 4 is 72.5 and gives 72.
TEST(TrayLayout, DeviceCases) {
    struct Case {
        const char* what;
        int tiles;
        bool pad, longScreen;
        float height, width;
        int padding, side, rows, cols;
    };
    // In each case rows times cols has room for all the tiles: 26 tiles get 3 x 9 = 27 places and
    // 45 get 5 x 10 = 50. Neighbouring counts pin the steps: on a long screen 18 tiles take 6
    // columns and 19 take 8, and on a tablet 30 take 10 and 31 take 12.
    const Case cases[] = {
        {"phone, 20 tiles, room enough", 20, false, false, 400, 900, 15, 94, 3, 8},
        {"phone, 20 tiles, low tray", 20, false, false, 270, 840, 10, 80, 3, 8},   // (270 - 10*1.5*2) / 3
        {"phone, 20 tiles, narrow", 20, false, false, 400, 840, 15, 85, 3, 8},     // (840 - 1.5*15*7) / 8
        {"phone, 12 tiles", 12, false, false, 320, 840, 15, 94, 2, 6},
        {"phone, 26 tiles", 26, false, false, 320, 840, 15, 80, 3, 9},             // (840 - 15*8) / 9
        {"phone, 40 tiles", 40, false, false, 320, 840, 10, 72, 4, 10},            // (320 - 30) / 4
        {"phone, 45 tiles", 45, false, false, 320, 840, 10, 56, 5, 10},            // (320 - 40) / 5
        {"long screen, 18 tiles", 18, false, true, 400, 840, 25, 94, 3, 6},
        {"long screen, 19 tiles", 19, false, true, 400, 900, 15, 94, 3, 8},
        {"long tablet, 18 tiles", 18, true, true, 400, 900, 25, 90, 3, 8},         // (900 - 25*7) / 8
        {"tablet, 12 tiles", 12, true, false, 296, 860, 30, 94, 2, 6},
        {"tablet, 18 tiles", 18, true, false, 296, 860, 10, 92, 3, 8},             // (296 - 20) / 3
        {"tablet, 30 tiles", 30, true, false, 296, 860, 10, 77, 3, 10},            // (296 - 20) / 3, then (860 - 90) / 10
        {"tablet, 31 tiles", 31, true, false, 296, 860, 10, 62, 3, 12},            // (296 - 30) / 4, then (860 - 110) / 12
    };
    for (const auto& k : cases) {
        const TrayLayout t = computeTray(k.tiles, k.pad, k.longScreen, k.height, k.width);
        EXPECT_EQ(t.padding, k.padding) << k.what;
        EXPECT_EQ(t.side, k.side) << k.what;
        EXPECT_EQ(t.rows, k.rows) << k.what;
        EXPECT_EQ(t.cols, k.cols) << k.what;
    }
}

TEST(GameView, PhoneLongPhoneAndTablet) {
    DeviceFacts phone;
    // The height is 1920 / 1.125, about 1706.667. Taking off 130, 230 and 80 leaves a game height
    // of about 1266.667, which is then shared as 1.83 to 1 between the math part and the options.
    phone.screen = {960, 1920.f / 1.125f};
    const GameViewLayout p = computeGameView(phone);
    EXPECT_FALSE(p.tabletValues);
    // The expected figures are rounded to three decimals, hence the tolerance of 0.01.
    EXPECT_NEAR(p.gameHeight, 1706.667f - 130 - 230 - 80, 0.01f);
    EXPECT_NEAR(p.mathHeight, 1.83f * p.gameHeight / 2.83f, 0.01f);
    EXPECT_NEAR(p.optionsHeight, p.gameHeight - p.mathHeight, 0.01f);
    EXPECT_FLOAT_EQ(p.contentWidth, 840);
    EXPECT_NEAR(p.mathContentHeight, p.mathHeight - 90, 0.01f);
    EXPECT_NEAR(p.optionsContentHeight, p.optionsHeight - 130, 0.01f);
    EXPECT_EQ(gridSideLength(p.contentWidth, p.mathContentHeight, 11), 68);

    // Starts as a copy of the phone, so only the facts set below differ.
    DeviceFacts longPhone = phone;
    longPhone.screen = {960, 2400.f / 1.125f};
    longPhone.longScreen = true;
    longPhone.safeTop = {0, -40};
    longPhone.safeBottom = {0, 30};
    const GameViewLayout l = computeGameView(longPhone);
    // The top inset is given as -40 and the bottom one as 30, yet both make the game height
    // smaller. On the long screen 164 also takes the place of 230, which leaves about 1689.333.
    EXPECT_NEAR(l.gameHeight, 2133.333f - 130 - 164 - 40 - 30 - 80, 0.01f);

    DeviceFacts tablet;
    tablet.screen = {960, 1280};
    tablet.pad = true;
    const GameViewLayout t = computeGameView(tablet);
    EXPECT_TRUE(t.tabletValues);
    EXPECT_FLOAT_EQ(t.gameHeight, 1280 - 80 - 118 - 20);
    // 1062 is the game height from the line above, and here the parts are shared as 1.75 to 1.
    EXPECT_NEAR(t.mathHeight, 1.75f * 1062 / 2.75f, 0.01f);
    EXPECT_FLOAT_EQ(t.viewWidth, 900);
    EXPECT_FLOAT_EQ(t.contentWidth, 860);
    // A tablet with a long screen takes the phone values.
    tablet.longScreen = true;
    // The long screen outweighs the tablet flag, so the order of these two tests matters in
    // computeGameView.
    EXPECT_FALSE(computeGameView(tablet).tabletValues);
}
