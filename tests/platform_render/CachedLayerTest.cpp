// A cached layer: the same pixels as drawing its subtree directly (soft edges and shadows
// included), redrawn when anything under it changes, and only copied while nothing does.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "testkit/RenderTestEnv.h"
#include "platform/render/SceneDrawer.h"
#include "platform/ui/CachedLayer.h"

using namespace sl;
using namespace sl::test;

namespace {

struct Page {
    Scene scene;
    Node* page = nullptr;
    Node* panel = nullptr;
    Node* outside = nullptr;
    Image* pageFill = nullptr;
    Image* cell = nullptr;
    Text* label = nullptr;
    CachedLayer* layer = nullptr;
    HeadlessRenderer r{540, 960};
    SceneDrawer drawer{r, sharedText()};
    // The same frames drawn without the cache, so that both renderers bake the same copies;
    // with text of its own, as line textures belong to one renderer.
    HeadlessRenderer plainOutput{540, 960};
    TextEngine plainText{sharedFonts()};
    SceneDrawer plain{plainOutput, plainText};
    PixelBuffer reference;

    Page() {
        registerCommonAtlas();
        plain.setLayerCaching(false);
        scene.setScreenSize(540, 960);
        Node* canvas = scene.createRoot("Canvas");
        canvas->addComponent<Canvas>()->fitScreen(540, 960);
        page = addNode(canvas, "Page", {0, 0}, {0, 0});
        page->setAnchors({0, 0}, {1, 1});
        pageFill = page->addComponent<Image>();
        pageFill->setColor(Look::background());
        // Off whole pixels, so that a layer placed by rounding differently would show it.
        panel = addImage(page, "Panel", {3.3f, 101.7f}, {700, 600}, "board")->node();
        layer = panel->addComponent<CachedLayer>();
        for (int i = 0; i < 4; ++i) {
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

    PixelBuffer frame() {
        plain.draw(scene, Color::black());
        reference = plainOutput.readPixels();
        plainOutput.present();
        drawer.draw(scene, Color::black());
        PixelBuffer px = r.readPixels();
        r.present();
        return px;
    }
    int drawn() const { return drawer.stats().layersDrawn; }
    int copied() const { return drawer.stats().layersCopied; }
};

bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

} // namespace

TEST(CachedLayer, ShowsWhatDrawingDirectlyShowsAndIsCopiedWhileNothingChanges) {
    Page p;
    const PixelBuffer first = p.frame();
    EXPECT_EQ(p.copied(), 0); // asked for once: drawn directly
    EXPECT_TRUE(samePixels(first, p.reference));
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
    p.frame();
    const PixelBuffer before = p.frame();
    ASSERT_EQ(p.copied(), 1);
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
    EXPECT_FALSE(samePixels(settlesOn("colour"), before));
    p.label->setText("42");
    settlesOn("text");
    p.cell->node()->setAnchoredPosition({-80, 40});
    settlesOn("position");
    p.cell->node()->setActive(false);
    settlesOn("active");
    p.panel->setAnchoredPosition({10, 80});
    settlesOn("the layer itself moved");
    p.pageFill->setColor(Look::op());
    settlesOn("the colour under it");
}

TEST(CachedLayer, IsNotRedrawnForChangesBesideItOrSettingWhatIsAlreadySet) {
    Page p;
    p.frame();
    p.frame();
    p.outside->setAnchoredPosition({40, -380});
    p.outside->getComponent<Image>()->setColor(Look::finished());
    p.cell->node()->setAnchoredPosition(p.cell->node()->anchoredPosition());
    p.cell->node()->setSizeDelta(p.cell->node()->sizeDelta());
    p.cell->node()->setLocalScale(p.cell->node()->localScale());
    const PixelBuffer px = p.frame();
    EXPECT_EQ(p.drawn(), 0);
    EXPECT_EQ(p.copied(), 1);
    EXPECT_TRUE(samePixels(px, p.reference));
}
