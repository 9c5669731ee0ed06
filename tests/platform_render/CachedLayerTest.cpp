// A cached layer: the same pixels as drawing its subtree directly (soft edges and shadows
// included), redrawn when anything under it changes, and only copied while nothing does.
#include <gtest/gtest.h>

#include <string>

#include "SideBySide.h"
#include "testkit/RenderTestEnv.h"
#include "platform/render/SceneDrawer.h"
#include "platform/ui/CachedLayer.h"

using namespace sl;
using namespace sl::test;

namespace {

// The cached panel holds four cells with shadows and labels; outside is a sibling of the panel, so
// changes to it are not changes to the layer's subtree.
struct Page : SideBySide {
    Node* panel = nullptr;
    Node* outside = nullptr;
    Image* cell = nullptr;
    Text* label = nullptr;
    CachedLayer* layer = nullptr;

    Page() {
        // Off whole pixels, so that a layer placed by rounding differently would show it.
        panel = addImage(page, "Panel", {3.3f, 101.7f}, {700, 600}, "board")->node();
        layer = panel->addComponent<CachedLayer>();
        for (int i = 0; i < 4; ++i) {
            // The cells stand at x = -240, -80, 80 and 240; the one kept for the tests is the
            // second, at -80 with the label "4".
            const Vec2 p{-240.f + i * 160.f, 0};
            addImage(panel, "Shadow", p + Vec2{0, -6}, {128, 128}, "cell_shadow");
            Image* c = addImage(panel, "Cell", p, {124, 124}, "cell");
            Text* t = addText(c->node(), "Label", {0, 0}, {124, 124}, std::to_string(i + 3), 64, Look::number());
            if (i == 1) {
                cell = c;
                label = t;
            }
        }
        outside = addImage(page, "Button", {0, -400}, {420, 110}, "btn_pill", Look::accent())->node();
    }

    // Both counts are for the latest frame, not running totals: drawn() goes back to 0 once a
    // frame merely copies the layer.
    int drawn() const { return drawer.stats().layersDrawn; }
    int copied() const { return drawer.stats().layersCopied; }
};

} // namespace

TEST(CachedLayer, ShowsWhatDrawingDirectlyShowsAndIsCopiedWhileNothingChanges) {
    Page p;
    const PixelBuffer first = p.frame();
    EXPECT_EQ(p.copied(), 0); // asked for once: drawn directly
    EXPECT_TRUE(samePixels(first, p.reference));
    // The second unchanged frame fills the layer and copies it to the output, so both counts are
    // 1; later frames need the copy alone.
    const PixelBuffer second = p.frame();
    EXPECT_EQ(p.drawn(), 1);
    EXPECT_EQ(p.copied(), 1);
    EXPECT_TRUE(samePixels(second, p.reference));
    for (int i = 0; i < 3; ++i) {
        const PixelBuffer again = p.frame();
        EXPECT_EQ(p.drawn(), 0);
        EXPECT_EQ(p.copied(), 1);
        EXPECT_TRUE(samePixels(again, p.reference));
    }
}

TEST(CachedLayer, IsRedrawnWhenSomethingUnderItChanges) {
    Page p;
    // Two frames are needed to reach a filled layer, because the first one draws directly.
    p.frame();
    const PixelBuffer before = p.frame();
    ASSERT_EQ(p.copied(), 1);
    // Call this once after each change. It takes two frames, one direct and one that refills the
    // layer, and so leaves the layer settled for the next change.
    const auto settlesOn = [&](const char* what) {
        const PixelBuffer changed = p.frame();
        EXPECT_EQ(p.copied(), 0) << what; // the first frame of a change is drawn directly
        EXPECT_TRUE(samePixels(changed, p.reference)) << what;
        const PixelBuffer cached = p.frame();
        EXPECT_EQ(p.drawn(), 1) << what;
        EXPECT_EQ(p.copied(), 1) << what;
        EXPECT_TRUE(samePixels(cached, p.reference)) << what;
        return cached;
    };
    p.cell->setColor(Look::wrong());
    // Guards against a change that never reaches the screen: the cached and reference pictures
    // would then still agree with each other.
    EXPECT_FALSE(samePixels(settlesOn("colour"), before));
    p.label->setText("42");
    settlesOn("text");
    p.cell->node()->setAnchoredPosition({-80, 40});
    settlesOn("position");
    // The changes add up: the cell and its label stay hidden for the remaining steps.
    p.cell->node()->setActive(false);
    settlesOn("active");
    p.panel->setAnchoredPosition({10, 80});
    settlesOn("the layer itself moved");
    // The page fill is not in the panel's subtree, yet the layer must be redrawn when the colour
    // beneath it changes.
    p.pageFill->setColor(Look::op());
    settlesOn("the colour under it");
}

TEST(CachedLayer, IsNotRedrawnForChangesBesideItOrSettingWhatIsAlreadySet) {
    Page p;
    p.frame();
    p.frame();
    // The button stays clear of the panel: its top edge moves to -325, while the panel's bottom
    // edge is near -198.
    p.outside->setAnchoredPosition({40, -380});
    p.outside->getComponent<Image>()->setColor(Look::finished());
    // Writing back the current value must not count as a change, or the next frame would be drawn
    // directly and copied() would be 0.
    p.cell->node()->setAnchoredPosition(p.cell->node()->anchoredPosition());
    p.cell->node()->setSizeDelta(p.cell->node()->sizeDelta());
    p.cell->node()->setLocalScale(p.cell->node()->localScale());
    const PixelBuffer px = p.frame();
    EXPECT_EQ(p.drawn(), 0);
    EXPECT_EQ(p.copied(), 1);
    EXPECT_TRUE(samePixels(px, p.reference));
}
