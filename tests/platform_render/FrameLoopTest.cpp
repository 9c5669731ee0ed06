// The frame loop in a window draws a frame only when something on screen can have changed, and
// headless it draws every frame. Time is stepped by the test, 60 frames a second.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "BoardFixture.h"
#include "platform/anim/Routine.h"
#include "platform/anim/Time.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/MainThread.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/render/AppWindow.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Particles.h"
#include "testkit/EngineHarness.h"
#include "testkit/RenderTestEnv.h"

using namespace sl;
using namespace sl::test;

namespace {

constexpr float kFrame = 1.f / 60;

// A label counting whole seconds in its update, as the board's clock does.
class SecondsLabel : public ComponentOf<SecondsLabel> {
public:
    void update() override {
        _time += Time::deltaTime();
        if (_time < static_cast<float>(_shown + 1)) return;
        _shown = static_cast<int>(std::floor(_time));
        getComponent<Text>()->setText(std::to_string(_shown));
    }

private:
    float _time = 0;
    int _shown = 0;
};

struct Page {
    EngineHarness h{270, 480};
    HeadlessRenderer renderer{270, 480};
    SceneDrawer drawer{renderer, sharedText()};
    FrameLoop loop;
    Image* button;
    Text* label;

    explicit Page(FrameLoop::Drawing drawing = FrameLoop::Drawing::WhenChanged)
        : loop(h.scene(), drawer, renderer, Look::background(), drawing) {
        registerCommonAtlas();
        button = addImage(h.canvas(), "Button", {0, -200}, {420, 110}, "btn_pill", Look::accent());
        button->setRaycastTarget(true);
        label = addText(h.canvas(), "Label", {0, 200}, {400, 120}, "0", 64, Look::number());
        step(3); // the first frames draw what there is
    }

    // Frames presented over `count` stepped frames.
    int step(int count = 1) {
        const int64_t before = loop.framesPresented();
        for (int i = 0; i < count; ++i) {
            loop.run(kFrame);
            loop.present();
        }
        return static_cast<int>(loop.framesPresented() - before);
    }
};

} // namespace

TEST(FrameLoop, AScreenAtRestPresentsNothingAndMayWait) {
    Page p;
    EXPECT_EQ(p.step(600), 0);
    EXPECT_GT(p.loop.idleWait(), 0.05);
    EXPECT_LE(p.loop.idleWait(), Time::kMaxDeltaTime);
}

TEST(FrameLoop, HeadlessDrawsEveryFrame) {
    Page p(FrameLoop::Drawing::EveryFrame);
    EXPECT_EQ(p.step(30), 30);
    EXPECT_EQ(p.loop.idleWait(), 0);
}

TEST(FrameLoop, ATweenDrawsEachOfItsFramesAndThenRests) {
    Page p;
    Tweens::moveAnchored(p.button->node(), {0, 0}, 0.5f);
    EXPECT_EQ(p.step(), 1) << "the frame the tween starts in";
    EXPECT_EQ(p.loop.idleWait(), 0) << "the next frame comes at the frame rate";
    EXPECT_EQ(p.step(29), 29);
    p.step(5); // its end
    EXPECT_EQ(p.step(120), 0);
}

TEST(FrameLoop, ATimerCallbackDrawsItsFrameAndTheLoopWakesForIt) {
    Page p;
    int fired = 0;
    Timers::after(Owner(p.button), 0.05f, [&] { ++fired; });
    // At rest until it is due: the loop may sleep no longer than that.
    EXPECT_LE(p.loop.idleWait(), 0.05 + 1e-6);
    int presented = 0;
    while (fired == 0) presented += p.step();
    EXPECT_EQ(presented, 1) << "only the frame in which it ran";
    EXPECT_EQ(p.step(60), 0);
}

TEST(FrameLoop, ARoutineWaitingOnTimeLetsTheLoopSleepUntilItIsDue) {
    Page p;
    bool resumed = false;
    Routines::start(Owner(p.button), [](bool& done) -> Routine {
        co_await wait(0.04f);
        done = true;
    }(resumed));
    EXPECT_NEAR(p.loop.idleWait(), 0.04, 1e-3);
    int presented = 0;
    while (!resumed) presented += p.step();
    EXPECT_EQ(presented, 1);
}

TEST(FrameLoop, InputDrawsTheNextFrame) {
    Page p;
    int clicks = 0;
    p.button->node()->addComponent<Button>()->onClick().add([&] { ++clicks; });
    const Vec2 at = p.h.screenPointOf(*p.button->node());
    Input::queuePointerDown(at);
    EXPECT_EQ(p.step(), 1);
    Input::queuePointerUp(at);
    EXPECT_EQ(p.step(), 1);
    EXPECT_EQ(clicks, 1);
    // A pointer passing over the page with no press reaches nothing and draws nothing.
    p.step(3);
    Input::queuePointerMove({10, 10});
    EXPECT_EQ(p.step(), 0);
}

TEST(FrameLoop, APostedCallbackDrawsTheNextFrame) {
    Page p;
    MainThread::post([] {});
    EXPECT_EQ(p.loop.idleWait(), 0);
    EXPECT_EQ(p.step(), 1);
}

TEST(FrameLoop, AChangeMadeInAnUpdateIsDrawnOnce) {
    Page p;
    p.label->node()->addComponent<SecondsLabel>();
    p.step(); // the new component
    // 3.5 s at rest: the label changes three times, each change one frame.
    EXPECT_EQ(p.step(210), 3);
    EXPECT_EQ(p.label->text(), "3");
}

TEST(FrameLoop, ParticlesOnTheMoveDrawEveryFrame) {
    Page p;
    ParticleDef def;
    def.duration = 0.2f;
    def.bursts = {{0, 5}};
    def.lifeMin = def.lifeMax = 0.5f;
    Node* fx = addNode(p.h.canvas(), "Fx", {0, 0}, {10, 10});
    fx->addComponent<ParticleEmitter>(def);
    const Ref<Node> emitter(fx);
    EXPECT_EQ(p.step(20), 20);
    p.step(20); // burnt out: the emitter's node goes
    EXPECT_FALSE(emitter);
    EXPECT_EQ(p.step(60), 0);
}

TEST(FrameLoop, ARedrawAskedForDrawsTheNextFrame) {
    Page p;
    p.loop.redraw();
    EXPECT_EQ(p.loop.idleWait(), 0);
    EXPECT_EQ(p.step(), 1);
    EXPECT_EQ(p.step(30), 0);
}

// The colour beside the canvases follows the theme: a new one is drawn at once, the same one
// draws nothing.
TEST(FrameLoop, ANewBackgroundDrawsTheNextFrame) {
    Page p;
    EXPECT_EQ(p.step(30), 0);
    p.loop.setBackground(Look::background());
    EXPECT_EQ(p.step(), 0);
    p.loop.setBackground(Color::hex(0x171A21));
    EXPECT_EQ(p.step(), 1);
    EXPECT_EQ(p.step(30), 0);
}

TEST(FrameLoop, AResizedWindowDrawsTheNextFrame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        EngineHarness h{270, 480};
        AppWindow window("test", 270, 480);
        registerCommonAtlas();
        addImage(h.canvas(), "Button", {0, -200}, {420, 110}, "btn_pill", Look::accent());
        SceneDrawer drawer(window.renderer(), sharedText());
        FrameLoop loop(h.scene(), drawer, window.renderer(), Look::background(), FrameLoop::Drawing::WhenChanged);
        const auto frame = [&] {
            window.pumpEvents();
            if (window.takeExposed()) loop.redraw();
            loop.run(kFrame);
            return loop.present();
        };
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_FALSE(frame());
        SDL_SetWindowSize(window.sdlWindow(), 540, 960);
        EXPECT_TRUE(frame());
        EXPECT_FALSE(frame());
        EXPECT_FALSE(frame());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
