/*
 * Runs the particle effects of the game inside an engine harness: loading by name, placement,
 * motion, drawing and self-destruction, and then the counting number label. Effects come from JSON
 * files in a folder that can be set. A missing file gives null without a log line, while a file
 * that exists but is malformed gives null and a line that says why. Time moves only when a test
 * advances the harness.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/look/EffectManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/FontChain.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Text.h"
#include "testkit/EngineHarness.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

class Effects : public ::testing::Test {
protected:
    // The folder is a static setting and one test points it elsewhere, so each test sets it again.
    void SetUp() override { EffectManager::setEffectsFolder(std::string(SUMLACE_SOURCE_DIR) + "/assets/effects"); }
    test::EngineHarness h;
};

TEST_F(Effects, BothGameEffectsAreWellFormed) {
    for (const char* name : {"yanhua", "lihua"}) {
        auto node = EffectManager::Instance()->loadEffectGameObject(name);
        ASSERT_TRUE(node) << name;
        EXPECT_GE(node->getComponentsInChildren<ParticleEmitter>(true).size(), 3u) << name;
    }
}

TEST_F(Effects, ShownEffectPlaysAtTheWorldPositionThenDestroysItself) {
    Node* parent = Node::create("Item", h.canvas());
    // The parent stands away from the origin on purpose. A world position of 0, 0 then requires
    // the effect's local position to cancel the parent's offset; taking the argument as local
    // would give 120, -80.
    parent->setLocalPosition(Vec3(120, -80, 0));
    Ref<Node> fx = EffectManager::Instance()->showParticleEffect("yanhua", parent, Vec3(0, 0, 0));
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->parent(), parent);
    EXPECT_NEAR(fx->position().x, 0, 1e-3);
    EXPECT_NEAR(fx->position().y, 0, 1e-3);
    h.frames(3);
    size_t alive = 0;
    for (auto* em : fx->getComponentsInChildren<ParticleEmitter>()) alive += em->system().particles().size();
    EXPECT_GT(alive, 0u) << "sparks are flying";
    // Allows up to 600 * 0.05 = 30 seconds and stops as soon as the reference reads false, which
    // happens when the node is destroyed.
    for (int i = 0; i < 600 && fx; ++i) h.frame(0.05f);
    EXPECT_FALSE(fx) << "the effect destroys itself once every emitter stopped";
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(Effects, ConfettiRisesThenFalls) {
    Ref<Node> fx = EffectManager::Instance()->showParticleEffect("lihua", h.canvas(), Vec3(0, 0, 0));
    ASSERT_TRUE(fx);
    auto* em = fx->getComponentInChildren<ParticleEmitter>();
    ASSERT_TRUE(em);
    h.frames(2);
    ASSERT_FALSE(em->system().particles().empty());
    float up = 0;
    // The sign of the sum is the sign of the mean speed, so a few particles going the other way do
    // not matter.
    for (const auto& p : em->system().particles()) up += p.vel.y;
    EXPECT_GT(up, 0) << "thrown upwards";
    h.advanceSeconds(1.2f);
    float down = 0;
    for (const auto& p : em->system().particles()) down += p.vel.y;
    EXPECT_LT(down, 0) << "then falling";
}

// Both effects drawn in flight, for a reviewer to look at; they must put colour on the screen.
TEST_F(Effects, BothEffectsDrawInFlight) {
    // The atlas registry is shared by the tests of this binary, so the folder is loaded only if no
    // earlier test did it.
    if (!AtlasRegistry::get("common_atlas"))
        AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
    const int W = 540, H = 960;
    // The text engine is built on the fonts, and the drawer on the renderer and the text engine,
    // so the order of these declarations matters.
    HeadlessRenderer renderer(W, H);
    FontRegistry fonts;
    TextEngine text(fonts);
    SceneDrawer drawer(renderer, text);
    const auto dir = std::filesystem::path(SUMLACE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    for (const char* name : {"yanhua", "lihua"}) {
        Ref<Node> fx = EffectManager::Instance()->showParticleEffect(name, h.canvas(), Vec3(0, 0, 0));
        ASSERT_TRUE(fx) << name;
        h.advanceSeconds(0.5f);
        drawer.draw(h.scene(), Color::hex(0x171A21));
        ASSERT_TRUE(renderer.savePng(dir / (std::string("effect_") + name + ".png")));
        const PixelBuffer px = renderer.readPixels();
        int lit = 0;
        // Samples every fourth pixel both ways, 135 * 240 = 32400 points. The background 171A21
        // sums to about 0.32 over its channels, well under the limit of 0.6, so it does not count
        // as lit.
        for (int y = 0; y < H; y += 4)
            for (int x = 0; x < W; x += 4) {
                const Color c = px.at(x, y);
                lit += (c.r + c.g + c.b) > 0.6f;
            }
        EXPECT_GT(lit, 40) << name << ": particles on screen";
        // Removes the effect so that its particles are not counted for the next one. It may
        // already have destroyed itself, hence the test.
        if (fx) fx->destroy();
    }
}

TEST_F(Effects, MissingEffectIsNothingAndQuiet) {
    LogCapture log;
    EXPECT_EQ(EffectManager::Instance()->showParticleEffect("no_such_effect", h.canvas(), Vec3()), nullptr);
    // A name that leads out of the effects folder is answered like a missing one, with nothing
    // created and nothing logged.
    EXPECT_EQ(EffectManager::Instance()->showParticleEffect("../yanhua", h.canvas(), Vec3()), nullptr);
    EXPECT_EQ(h.canvas()->childCount(), 0);
    EXPECT_EQ(log.text(), "");
}

TEST_F(Effects, MalformedEffectIsRefusedWithALogLine) {
    test::TempDir dir;
    // This one is valid JSON with a duration that is not allowed, the next does not parse at all.
    // The log has to tell the two apart.
    ASSERT_TRUE(files::writeAtomic(dir / "broken.json", R"({"emitters": [{"particle": {"duration": -1}}]})"));
    ASSERT_TRUE(files::writeAtomic(dir / "notjson.json", "{"));
    EffectManager::setEffectsFolder(dir.path());
    LogCapture log;
    EXPECT_EQ(EffectManager::Instance()->showParticleEffect("broken", h.canvas(), Vec3()), nullptr);
    EXPECT_EQ(EffectManager::Instance()->showParticleEffect("notjson", h.canvas(), Vec3()), nullptr);
    EXPECT_TRUE(log.contains("Effect/broken refused"));
    EXPECT_TRUE(log.contains("Effect/notjson is not JSON"));
}

TEST_F(Effects, NumberCountsUpInThreeParts) {
    Node* n = Node::create("Score", h.canvas());
    auto* label = n->addComponent<Text>();
    // Equal start and end values leave nothing to animate, so no tween comes back.
    EXPECT_FALSE(EffectManager::Instance()->showNumChangeAnim(label, 5, 5));
    auto tw = EffectManager::Instance()->showNumChangeAnim(label, 0, 1234567);
    EXPECT_TRUE(tw);
    h.advanceSeconds(0.2f);
    // The commas appear only while counting. By 0.5 s the label shows the final value as plain
    // digits.
    EXPECT_NE(label->text().find(','), std::string::npos) << label->text();
    h.advanceSeconds(0.3f);
    EXPECT_EQ(label->text(), "1234567");
}

} // namespace
} // namespace sl
