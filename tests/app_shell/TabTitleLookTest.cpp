// Where the bottom bar's tabs put their titles and panes on a phone screen, measured in
// screen pixels on the real scene: the statistics title keeps clear of the top edge as the
// Daily title does, and its panes end on the bottom bar instead of short of it. And the
// difficulty chooser's sheet shows no light patch in the dark theme.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "foundation/core/DeviceHelper.h"

namespace sl::test {
namespace {

constexpr float kPixelsPerUnit = static_cast<float>(kWidth) / 960.f;

class TabTitleLookTest : public GameSceneTest {
protected:
    Rect screenRectOf(Node* n) const { return canvas().screenRect(*n); }
    // Distance in design units from the screen's top edge down to a y in screen pixels.
    static float unitsBelowTop(float y) { return (static_cast<float>(kHeight) - y) / kPixelsPerUnit; }
};

TEST_F(TabTitleLookTest, TheStatisticsTitleSitsLowAsTheDailyTitleAndClearsTheSafeArea) {
    tapPath(game()->bottomNode.get(), "TabDaily/Button");
    _h->advanceSeconds(0.5f);
    ASSERT_EQ(game()->bottomIndex(), 1);
    Node* daily = game()->dailyChallengeController.get();
    ASSERT_NE(daily, nullptr);
    Node* dailyTitle = daily->find("Title");
    ASSERT_NE(dailyTitle, nullptr);
    const float dailyCentre = unitsBelowTop(screenRectOf(dailyTitle).center().y);

    tapPath(game()->bottomNode.get(), "TabStatistics/Button");
    _h->advanceSeconds(0.5f);
    ASSERT_EQ(game()->bottomIndex(), 2);
    StatisticsController* tab = _scene.statistics();
    ASSERT_NE(tab, nullptr);
    Node* title = tab->node()->find("Title");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->activeInHierarchy());
    const Rect t = screenRectOf(title);

    // Both titles read as one row across the tabs (they were ~46 units apart).
    EXPECT_NEAR(unitsBelowTop(t.center().y), dailyCentre, 20.f);
    // The title box starts below the top inset the device reports.
    const float inset = -DeviceHelper::Instance()->getSafeAreaOffset(1).y;
    ASSERT_GT(inset, 0.f);
    EXPECT_GE(unitsBelowTop(t.yMax()), inset - 0.5f);

    // The mode tabs come below the title, not over it.
    ASSERT_TRUE(tab->tabBack);
    EXPECT_LE(screenRectOf(tab->tabBack.get()).yMax(), t.y + 0.5f);
}

TEST_F(TabTitleLookTest, TheStatisticsPanesEndOnTheBottomBar) {
    tapPath(game()->bottomNode.get(), "TabStatistics/Button");
    _h->advanceSeconds(0.5f);
    StatisticsController* tab = _scene.statistics();
    ASSERT_NE(tab, nullptr);
    const Rect bar = screenRectOf(game()->bottomNode.get());
    ASSERT_FALSE(tab->contentNodeList.empty());
    for (auto& pane : tab->contentNodeList) {
        ASSERT_TRUE(pane);
        const Rect p = screenRectOf(pane.get());
        EXPECT_NEAR(p.y, bar.yMax(), 1.f) << pane->name() << ": the pane's foot against the bar's top";
        EXPECT_LE(p.yMax(), static_cast<float>(kHeight)) << pane->name();
    }
}

TEST_F(TabTitleLookTest, TheChooserSheetHasNoLightPatchInTheDarkTheme) {
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    restart();
    tapPath(game()->newGameNode.get(), "BtnPlay");
    _h->advanceSeconds(0.8f);
    auto* chooser = UIManager::Instance()->FindUI<GameSelectController>();
    ASSERT_NE(chooser, nullptr);
    Node* sheet = chooser->node()->find("Sheet");
    ASSERT_NE(sheet, nullptr);
    // The sheet's own chrome (the sheet, its handle, the close button) goes dark; the
    // coloured difficulty buttons and their white dots keep their colours on purpose.
    for (const char* path : {"", "Handle", "BtnClose"}) {
        Node* n = *path ? sheet->find(path) : sheet;
        ASSERT_NE(n, nullptr) << path;
        Image* img = n->getComponent<Image>();
        ASSERT_NE(img, nullptr) << path;
        const Color c = img->color();
        EXPECT_LT(c.r + c.g + c.b, 1.5f) << (*path ? path : "Sheet") << " stays light in the dark theme";
    }
}

} // namespace
} // namespace sl::test
