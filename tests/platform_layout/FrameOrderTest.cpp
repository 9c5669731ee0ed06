// One engine frame runs its passes in the documented order, and a throwing step does not stop
// the ones after it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/AnimClipLoader.h"
#include "platform/anim/AnimSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Routine.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

struct Recorder : Component, IPointerDownHandler {
    bool throwInUpdate = false;
    void update() override {
        note("update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onPointerDown(PointerEventData&) override { note("input"); }
    void Mark() { note("animator"); }
};

struct RecordingGroup : LayoutGroup {
    void arrange() override { note("layout"); }
    Vec2 preferredSize() const override { return {}; }
};

Routine routineStep() {
    co_await nextFrame();
    note("routine");
}

TEST(FrameOrder, PassesRunInTheEnginesOrder) {
    test::EngineHarness h;
    std::vector<std::string> log;
    g_log = &log;
    Node* n = Node::create("Target", h.canvas());
    n->setSizeDelta({200, 200});
    n->addComponent<Image>();
    auto* rec = n->addComponent<Recorder>();
    n->addComponent<RecordingGroup>();
    // An animator whose clip fires an event in the frame it starts.
    auto* anim = n->addComponent<Animator>();
    anim->setController(AnimClipLoader::parse(
        R"({"triggers": {"go": "go"}, "clips": [{"name": "go", "length": 1, "events": [{"t": 0, "name": "Mark"}]}]})",
        "test"));
    anim->bindEvent("Mark", [rec] { rec->Mark(); });
    h.frame(); // start ran; from here every pass is seen once a frame
    log.clear();

    MainThread::post([] { note("post"); });
    Input::queuePointerDown(h.screenPointOf(*n));
    Timers::after(Owner(rec), 0, [] { note("timer"); });
    Routines::start(Owner(rec), routineStep());
    Tweens::value(Owner(rec), 0, 1, 1, [](float) { note("tween"); });
    anim->SetTrigger("go");
    AnimSystem::atEndOfFrame(Owner(rec), [] { note("endOfFrame"); });
    h.frame();
    const std::vector<std::string> expected = {"post", "input", "timer", "update", "routine", "tween", "animator",
                                               "lateUpdate", "endOfFrame", "layout"};
    EXPECT_EQ(log, expected);

    // An update that throws is logged; the rest of the frame goes on.
    log.clear();
    rec->throwInUpdate = true;
    AnimSystem::atEndOfFrame(Owner(rec), [] { note("endOfFrame"); });
    LogCapture cap;
    h.frame();
    EXPECT_TRUE(cap.contains("[Engine] update failed: boom")) << cap.text();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "tween", "lateUpdate", "endOfFrame", "layout"}));
    Input::queuePointerUp(h.screenPointOf(*n));
    g_log = nullptr;
}

} // namespace
} // namespace sl
