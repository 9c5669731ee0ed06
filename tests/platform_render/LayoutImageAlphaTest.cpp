// An Image's alpha given in a layout must reach the screen whatever the order of its
// properties: members come in name order, and "alpha" sorts before "color".
#include <gtest/gtest.h>

#include <cmath>

#include "testkit/RenderTestEnv.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/render/SceneDrawer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

using namespace sl;
using namespace sl::test;

TEST(LayoutImageAlpha, AlphaPropertyDimsTheDrawnImageBesideAColour) {
    struct Case {
        const char* props;
        float alpha;
    };
    const Case cases[] = {
        {R"("alpha": 0.25, "color": "#FF0000")", 0.25f},
        {R"("color": "#FF0000", "alpha": 0.5)", 0.5f},
        // The alpha property wins over one written in the colour.
        {R"("color": "#FF000080", "alpha": 1)", 1.f},
        {R"("color": "#FF0000")", 1.f},
    };
    ComponentRegistry reg;
    registerEngineComponents(reg);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.props);
        const std::string text = std::string(R"({"name": "Dot", "rect": {"sizeDelta": [200, 200]},
            "components": [{"type": "Image", )") + k.props + "}]}";
        std::string error;
        auto asset = LayoutAsset::parse(text, "dot", reg, &error);
        ASSERT_TRUE(asset) << error;
        Scene scene;
        scene.setScreenSize(960, 400);
        Node* canvas = scene.createRoot("Canvas");
        canvas->addComponent<Canvas>()->fitScreen(960, 400);
        auto dot = asset->instantiateDetached(&error);
        ASSERT_TRUE(dot) << error;
        canvas->addChild(dot);
        EXPECT_NEAR(dot->getComponent<Image>()->alpha(), k.alpha, 1e-3f);

        HeadlessRenderer r(960, 400);
        SceneDrawer drawer(r, sharedText());
        drawer.draw(scene, Color::black());
        const Color c = r.readPixels().at(480, 200);
        EXPECT_NEAR(c.r, k.alpha, 3 / 255.f);
        EXPECT_NEAR(c.g, 0, 3 / 255.f);
    }
}
