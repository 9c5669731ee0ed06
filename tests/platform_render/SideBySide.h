#pragma once
// A scene drawn twice per frame: by a drawer with its caches on and by one with them off, each into
// its own output with text of its own (line textures belong to one renderer), so that a test can ask
// for the same pixels. The scene has a full-screen page with a plain fill.
#include "BoardFixture.h"
#include "platform/render/SceneDrawer.h"
#include "testkit/RenderTestEnv.h"

namespace sl::test {

struct SideBySide {
    Scene scene;
    Node* canvas = nullptr;
    Node* page = nullptr;
    Image* pageFill = nullptr;
    HeadlessRenderer r{540, 960};
    SceneDrawer drawer{r, sharedText()};
    HeadlessRenderer plainOutput{540, 960};
    TextEngine plainText{sharedFonts()};
    SceneDrawer plain{plainOutput, plainText};
    PixelBuffer reference; // what the drawer without caches showed in the last frame

    SideBySide() {
        registerCommonAtlas();
        plain.setLayerCaching(false);
        scene.setScreenSize(540, 960);
        canvas = scene.createRoot("Canvas");
        canvas->addComponent<Canvas>()->fitScreen(540, 960);
        page = addNode(canvas, "Page", {0, 0}, {0, 0});
        page->setAnchors({0, 0}, {1, 1});
        pageFill = page->addComponent<Image>();
        pageFill->setColor(Look::background());
    }

    // One frame by both drawers; the cached drawer's pixels.
    PixelBuffer frame() {
        plain.draw(scene, Color::black());
        reference = plainOutput.readPixels();
        plainOutput.present();
        drawer.draw(scene, Color::black());
        PixelBuffer px = r.readPixels();
        r.present();
        return px;
    }
};

inline bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

} // namespace sl::test
