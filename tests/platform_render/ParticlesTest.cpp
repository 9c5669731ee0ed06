/*
 * Checks particle effects from their JSON definition to the node that plays them. Definitions are
 * parsed into a ParticleDef, which a ParticleSystem then runs in explicit time steps, so the
 * expected counts and positions can be worked out by hand. The last test drives the same
 * simulation through ParticleEmitter components and checks what happens to their nodes at the end.
 * No renderer is involved.
 */
#include <gtest/gtest.h>

#include "platform/render/Particles.h"
#include "platform/scene/Scene.h"

using namespace sl;

namespace {
// A rejected definition fails the test with the parser's message, and a default one is returned so
// that the test can run on without reading an empty optional.
ParticleDef parse(const char* text) {
    std::string err;
    auto d = ParticleDef::fromJson(Json::parse(text), &err);
    EXPECT_TRUE(d) << err;
    return d.value_or(ParticleDef{});
}
} // namespace

TEST(ParticleDef, ReadsEveryFieldAndKeepsDefaults) {
    const ParticleDef d = parse(R"({"duration": 2, "loop": true, "rate": 10, "bursts": [{"time": 0.5, "count": 3}, {"time": 0, "count": 7}],
        "lifetime": [0.5, 1.5], "speed": 300, "angle": [80, 100], "gravity": [0, -500],
        "colorOverLife": [[0, "#FF0000FF"], [1, "#0000FF00"]], "sizeOverLife": [[0, 20], [1, 4]],
        "atlas": "common_atlas", "sprite": "circle", "maxParticles": 50, "destroyWhenStopped": false})");
    EXPECT_FLOAT_EQ(d.duration, 2);
    EXPECT_TRUE(d.loop);
    ASSERT_EQ(d.bursts.size(), 2u);
    // The bursts are written with time 0.5 first, so finding the count of 7 in front shows that
    // they were reordered.
    EXPECT_EQ(d.bursts[0].count, 7); // sorted by time
    EXPECT_FLOAT_EQ(d.lifeMin, 0.5f);
    // A single number in place of a pair sets both ends of the range.
    EXPECT_FLOAT_EQ(d.speedMin, 300);
    EXPECT_FLOAT_EQ(d.speedMax, 300);
    EXPECT_EQ(d.gravity, Vec2(0, -500));
    EXPECT_EQ(d.sprite, "circle");
    EXPECT_FALSE(d.destroyWhenStopped);
    // Halfway between the keys 20 and 4: 20 + 0.5 * (4 - 20) = 12.
    EXPECT_FLOAT_EQ(d.sizeAt(0.5f), 12);
    const Color mid = d.colorAt(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 0.01f);
    EXPECT_NEAR(mid.a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(d.sizeAt(2), 4); // past the last key holds it
    const ParticleDef empty = parse("{}");
    EXPECT_FLOAT_EQ(empty.duration, 1);
    EXPECT_TRUE(empty.destroyWhenStopped);
}

TEST(ParticleDef, RejectsBadDefinitions) {
    // One broken rule per entry: a root that is not an object, a zero duration, a negative rate, a
    // zero lifetime, a negative burst count and a particle cap that is too large.
    const char* bad[] = {R"([])", R"({"duration": 0})", R"({"rate": -1})", R"({"lifetime": 0})",
                         R"({"bursts": [{"time": 0, "count": -5}]})", R"({"maxParticles": 1000000})"};
    for (const char* text : bad) {
        std::string err;
        EXPECT_FALSE(ParticleDef::fromJson(Json::parse(text), &err)) << text;
        EXPECT_FALSE(err.empty()) << text;
    }
}

TEST(ParticleSystem, BurstsRateLifetimeAndStop) {
    ParticleSystem sys(parse(R"({"duration": 1, "rate": 20, "bursts": [{"time": 0, "count": 5}], "lifetime": 0.5,
                                 "speed": 100, "angle": 90, "gravity": [0, 0]})"));
    // At 20 a second the rate yields one particle per 0.05 s, so after 0.01 s there is just the
    // burst.
    sys.step(0.01f);
    EXPECT_EQ(sys.particles().size(), 5u);
    sys.step(0.24f); // 0.25 s: five more from the rate
    EXPECT_EQ(sys.particles().size(), 10u);
    // Moving straight up at 100 units/s.
    EXPECT_NEAR(sys.particles()[0].pos.y, 25, 1);
    EXPECT_NEAR(sys.particles()[0].pos.x, 0, 0.01);
    sys.step(0.3f); // the burst is 0.55 s old: dead
    // The burst is gone, but the rate goes on until the duration of 1 s, so the system is still
    // running.
    EXPECT_FALSE(sys.isStopped());
    // Now at 2.55 s: emission ended at 1 s, and the last particles, living 0.5 s, were gone by
    // about 1.5 s.
    sys.step(2.f);
    EXPECT_FALSE(sys.isEmitting());
    EXPECT_TRUE(sys.particles().empty());
    EXPECT_TRUE(sys.isStopped());
}

TEST(ParticleSystem, LongFrameEqualsShortOnes) {
    const char* def = R"({"duration": 1, "bursts": [{"time": 0, "count": 3}], "lifetime": 2, "speed": [50, 150],
                          "angle": [0, 360], "gravity": [0, -400]})";
    // Built with identical arguments, because speed and angle are ranges and the particles are
    // compared pair by pair.
    ParticleSystem a(parse(def), 7), b(parse(def), 7);
    // The motion must not depend on step length. Adding gravity to the speed and then moving by it
    // would drop a particle 36 units in one 0.3 s step but 19.8 in ten short ones, far beyond the
    // 0.5 tolerance.
    a.step(0.3f);
    for (int i = 0; i < 10; ++i) b.step(0.03f);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_NEAR(a.particles()[i].pos.x, b.particles()[i].pos.x, 0.5f);
        EXPECT_NEAR(a.particles()[i].pos.y, b.particles()[i].pos.y, 0.5f);
    }
}

TEST(ParticleSystem, LoopKeepsEmittingAndCapIsHonoured) {
    ParticleSystem sys(parse(R"({"duration": 0.5, "loop": true, "bursts": [{"time": 0, "count": 4}], "lifetime": 10,
                                 "maxParticles": 10})"));
    sys.step(0.01f);
    EXPECT_EQ(sys.particles().size(), 4u);
    // The time is 0.51 s, so the second round has fired its burst; lifetime 10 keeps the first
    // four alive.
    sys.step(0.5f);
    EXPECT_EQ(sys.particles().size(), 8u);
    sys.step(0.5f);
    // The third burst would make 12, but the cap admits two of its four.
    EXPECT_EQ(sys.particles().size(), 10u);
    EXPECT_TRUE(sys.isEmitting());
}

TEST(ParticleEmitter, DestroysItsNodeWhenStoppedIfAsked) {
    Scene scene;
    Node* root = scene.createRoot("Root");
    Node* fx = Node::create("yanhua", root);
    Node* keep = Node::create("keep", root);
    auto* a = fx->addComponent<ParticleEmitter>(parse(R"({"duration": 0.1, "bursts": [{"time": 0, "count": 2}], "lifetime": 0.2})"));
    auto* b = keep->addComponent<ParticleEmitter>(
        parse(R"({"duration": 0.1, "bursts": [{"time": 0, "count": 2}], "lifetime": 0.2, "destroyWhenStopped": false})"));
    // Ref is used because the first emitter destroys its node: after that, fx and a must not be
    // touched, while fxRef can still be tested.
    Ref<Node> fxRef(fx), keepRef(keep);
    a->advance(0.05f);
    b->advance(0.05f);
    EXPECT_TRUE(fxRef);
    // At 0.55 s both the 0.1 s duration and the 0.2 s lifetime are over, so both systems stop and
    // differ only in destroyWhenStopped.
    a->advance(0.5f);
    b->advance(0.5f);
    EXPECT_FALSE(fxRef);
    EXPECT_TRUE(keepRef);
    EXPECT_TRUE(b->system().isStopped());
}
