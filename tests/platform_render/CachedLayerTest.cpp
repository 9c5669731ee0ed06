// A cached layer: the same pixels as drawing its subtree directly (soft edges and shadows
// included), redrawn when anything under it changes, and only copied while nothing does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SideBySide.h"
#include "testkit/RenderTestEnv.h"
#include "platform/render/SceneDrawer.h"
#include "platform/ui/CachedLayer.h"

using namespace sl;
using namespace sl::test;

namespace {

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

    int drawn() const { return drawer.stats().layersDrawn; }
    int patched() const { return drawer.stats().layersPatched; }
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

// Pixels that differ, for the messages.
int differing(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) n += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
    return n;
}

// A change inside the layer is drawn into its texture at once, where it was and where it is,
// as the layer looks once things are steady: the picture of the frame after it, when drawing
// directly takes its scaled copies from their baked textures too.
TEST(CachedLayer, AChangeInsideItRedrawsItsTextureWhereTheChangeWasAndIs) {
    Page p;
    p.frame();
    const PixelBuffer before = p.frame();
    ASSERT_EQ(p.copied(), 1);
    const auto patches = [&](const char* what) {
        const PixelBuffer changed = p.frame();
        EXPECT_EQ(p.patched(), 1) << what;
        EXPECT_EQ(p.drawn(), 0) << what;
        EXPECT_EQ(p.copied(), 1) << what;
        const PixelBuffer again = p.frame();
        EXPECT_EQ(p.patched() + p.drawn(), 0) << what;
        EXPECT_EQ(differing(again, p.reference), 0) << what;
        EXPECT_EQ(differing(changed, p.reference), 0) << what;
        return changed;
    };
    p.cell->setColor(Look::wrong());
    EXPECT_FALSE(samePixels(patches("colour"), before));
    p.label->setText("42");
    patches("text");
    p.label->setText("1234567"); // wider than its cell: over the neighbours
    patches("text beyond its rect");
    p.cell->node()->setAnchoredPosition({-80, 40});
    patches("position");
    p.cell->node()->setAnchoredPosition({180, -150});
    patches("moved away from where it was");
    p.cell->node()->setActive(false);
    patches("hidden");
    p.cell->node()->setActive(true);
    patches("shown");
}

TEST(CachedLayer, IsRedrawnWholeWhenItMovesWhatItLiesOnChangesOrItGainsANode) {
    Page p;
    p.frame();
    p.frame();
    ASSERT_EQ(p.copied(), 1);
    const auto settlesOn = [&](const char* what) {
        const PixelBuffer changed = p.frame();
        EXPECT_EQ(p.copied(), 0) << what; // the first frame of a change is drawn directly
        EXPECT_TRUE(samePixels(changed, p.reference)) << what;
        const PixelBuffer cached = p.frame();
        EXPECT_EQ(p.drawn(), 1) << what;
        EXPECT_EQ(p.copied(), 1) << what;
        EXPECT_TRUE(samePixels(cached, p.reference)) << what;
    };
    p.panel->setAnchoredPosition({10, 80});
    settlesOn("the layer itself moved");
    p.pageFill->setColor(Look::op());
    settlesOn("the colour under it");
    // Its parent's children changed: every node under that parent counts as changed.
    addImage(p.panel, "Late", {0, 200}, {100, 100}, "cell", Look::accent());
    settlesOn("a node added");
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
