/*
 * Plays animation clips on a small node tree and checks what the loader accepts and refuses. The
 * fixture puts an Animator beside a FakePopup on one node. A test gives the animator a controller,
 * sets a trigger or relies on a default clip, steps whole frames, then reads back the pose, the
 * alpha and the recorded event calls. Frame counts matter, because the expected strings carry the
 * frame in which an event ran. The last two tests need no scene and call the loader directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimClipLoader.h"
#include "platform/anim/AnimTargets.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform_anim/AnimFrame.h"
#include "testkit/TempDir.h"

using namespace sl;
using sl::test::AnimFrameTest;

namespace {

// A popup-like component: answers the clip events by name and takes the alpha track.
struct FakePopup : Component, IAlphaTarget {
    // Each entry is the method's name and the frame number, such as "ShowOver@4", so one
    // comparison proves both the timing and that the event ran once.
    std::vector<std::string> calls;
    float alpha = 1;
    // Points at a vector owned by the test. While it is null, HideOver leaves the node alive.
    std::vector<std::string>* outlives = nullptr; // also written to, for a popup that dies
    void ShowOver() { calls.push_back("ShowOver@" + std::to_string(Time::frameCount())); }
    void HideOver() {
        calls.push_back("HideOver@" + std::to_string(Time::frameCount()));
        if (outlives) {
            // The entry is copied out before the node is destroyed, because calls belongs to this
            // component and goes with it.
            outlives->push_back(calls.back());
            node()->destroy();
        }
    }
    float animAlpha() const override { return alpha; }
    void setAnimAlpha(float a) override { alpha = a; }
};

// Receives the color track through IColorTarget, so a test can read the blended colour without a
// real graphic.
struct Tint : Component, IColorTarget {
    Color color;
    Color animColor() const override { return color; }
    void setAnimColor(Color c) override { color = c; }
};

// Reads the popup clips from the source tree, so the poses and times expected below follow that
// JSON file and must change with it. The result is null when loading fails.
std::shared_ptr<const AnimatorController> standardPopupClips() {
    return AnimClipLoader::loadFile(std::string(SUMLACE_SOURCE_DIR) + "/assets/anim/popup_standard.json");
}

class AnimatorTest : public AnimFrameTest {
protected:
    // Ties the event names used in clip files to FakePopup's methods before any clip plays. The
    // base class has already made the context and the scene, so nodes can be created here.
    AnimatorTest() {
        AnimationEvents::registerMethod<FakePopup>("ShowOver", &FakePopup::ShowOver);
        AnimationEvents::registerMethod<FakePopup>("HideOver", &FakePopup::HideOver);
        popupNode = root("Popup");
        popup = popupNode->addComponent<FakePopup>();
        animator = popupNode->addComponent<Animator>();
    }

    // Plain pointers to objects that live in the scene. They dangle once a test destroys the popup
    // node.
    Node* popupNode;
    FakePopup* popup;
    Animator* animator;
};

} // namespace

TEST_F(AnimatorTest, OpenTriggerPlaysItsClipAndShowOverRunsAtItsEnd) {
    auto clips = standardPopupClips();
    ASSERT_TRUE(clips);
    animator->setController(clips);
    animator->SetTrigger("open");
    frame(0.1f); // frame 1: the trigger is used up, the clip sampled at 0
    EXPECT_FALSE(animator->isTriggerSet("open"));
    EXPECT_EQ(animator->currentClip(), "open");
    EXPECT_TRUE(animator->playing());
    EXPECT_NEAR(popupNode->localScale().x, 0.7f, 1e-5f);
    EXPECT_EQ(popupNode->localScale().z, 1.f);
    EXPECT_EQ(popup->alpha, 0.f);
    // The frame that takes the trigger samples at 0 whatever its dt, so clip time lags one frame:
    // frame 2 is at 0.1 s, frame 3 at 0.2 s and frame 4 at the 0.3 s end.
    frame(0.1f);
    frame(0.1f); // 0.2 s into the clip: the overshoot
    EXPECT_NEAR(popupNode->localScale().x, 1.05f, 1e-5f);
    EXPECT_EQ(popup->alpha, 1.f);
    EXPECT_TRUE(popup->calls.empty());
    frame(0.1f); // 0.3 s: the end
    EXPECT_EQ(popup->calls, std::vector<std::string>{"ShowOver@4"});
    EXPECT_NEAR(popupNode->localScale().x, 1.f, 1e-5f);
    EXPECT_FALSE(animator->playing());
    frames(3, 0.1f); // the last pose holds and the event does not repeat
    EXPECT_EQ(popup->calls.size(), 1u);

    animator->SetTrigger("close");
    // Seven frames have run by now. Frame 8 takes the trigger at 0, frame 9 is at 0.1 s and frame
    // 10 reaches the 0.2 s end, hence HideOver@10.
    frames(3, 0.1f);
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"ShowOver@4", "HideOver@10"}));
    EXPECT_NEAR(popupNode->localScale().x, 0.8f, 1e-5f);
    EXPECT_EQ(popup->alpha, 0.f);
}

TEST_F(AnimatorTest, EventThatDestroysItsNodeEndsTheAnimatorCleanly) {
    animator->setController(standardPopupClips());
    std::vector<std::string> calls;
    // The popup's own list cannot be read after it dies, so the record is kept here.
    popup->outlives = &calls;
    // A Ref turns false when its target is destroyed, which the plain animator pointer cannot
    // show.
    Ref<Animator> ref(animator);
    animator->SetTrigger("close");
    frames(3, 0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"HideOver@3"});
    EXPECT_FALSE(ref);
    // Two more frames make sure that nothing still updates the destroyed animator.
    frames(2, 0.1f);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsATriggerPendingAndResetTriggerDropsIt) {
    animator->setController(standardPopupClips());
    animator->setEnabled(false);
    animator->SetTrigger("open");
    // A disabled animator takes no triggers, so "open" stays set through these frames and starts
    // in the first frame after enabling.
    frames(3, 0.1f);
    EXPECT_EQ(animator->currentClip(), "");
    EXPECT_TRUE(animator->isTriggerSet("open"));
    animator->setEnabled(true);
    frame(0.1f);
    EXPECT_EQ(animator->currentClip(), "open");

    animator->SetTrigger("fake_close");
    // Both calls come before the next frame, so the animator never sees the trigger. Five frames
    // would be ample for the clip to start, and "open" stays current although it has ended.
    animator->ResetTrigger("fake_close");
    frames(5, 0.1f);
    EXPECT_EQ(animator->currentClip(), "open");
}

TEST_F(AnimatorTest, BoundCallbacksRunBeforeComponentMethodsAndMissingReceiversAreLogged) {
    const char* text = R"({"triggers": {"go": "go"}, "clips": [{"name": "go", "length": 0.2,
        "events": [{"t": 0.1, "name": "ShowOver"}, {"t": 0.2, "name": "Nobody"}]}]})";
    animator->setController(AnimClipLoader::parse(text, "inline"));
    std::vector<std::string> order;
    animator->bindEvent("ShowOver", [&] { order.push_back("bound"); });
    animator->SetTrigger("go");
    // Must be open before the frames run: the "Nobody" event falls at 0.2 s, in the third frame,
    // and its log line is written then.
    LogCapture log;
    frames(3, 0.1f);
    // A bound callback does not replace the component's method: the one ShowOver event reaches
    // both. ASSERT stops the test here if it did not.
    ASSERT_EQ(popup->calls.size(), 1u);
    EXPECT_EQ(order, std::vector<std::string>{"bound"});
    EXPECT_TRUE(log.contains("[Animator] event 'Nobody' has no receiver on 'Popup'"));
}

TEST_F(AnimatorTest, TracksReachChildPathsActiveFlagsAndColours) {
    Node* panel = Node::create("Panel", popupNode);
    Node* icon = Node::create("Icon", panel);
    Tint* tint = icon->addComponent<Tint>();
    // Paths start at the animator's node. The track for "Missing/Child" finds no node and must not
    // stop the others from playing.
    const char* text = R"({"default": "idle", "clips": [
        {"name": "idle", "length": 0.4, "loop": true,
         "tracks": [{"path": "Panel/Icon", "kind": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.4, "v": -360}]},
                    {"path": "Panel/Icon", "kind": "color", "keys": [{"t": 0, "v": "#000000"}, {"t": 0.4, "v": [1, 1, 1, 0.5]}]},
                    {"path": "Panel", "kind": "position", "keys": [{"t": 0, "v": [0, 0], "ease": "InQuad"}, {"t": 0.4, "v": [40, -20]}]},
                    {"path": "Panel", "kind": "active", "keys": [{"t": 0, "v": true}, {"t": 0.3, "v": false}]},
                    {"path": "Missing/Child", "kind": "scale", "keys": [{"t": 0, "v": 2}]}],
         "events": [{"t": 0.2, "name": "ShowOver"}]}]})";
    animator->setController(AnimClipLoader::parse(text, "inline"));
    EXPECT_EQ(animator->currentClip(), "idle"); // the default clip starts with the animator
    // A default clip is already running, so unlike a triggered one it advances in its first frame.
    // At 0.1 of 0.4 s a quarter is done: -360 * 0.25 = -90 degrees.
    frame(0.1f);
    EXPECT_NEAR(icon->localEulerZ(), -90, 1e-3f);
    // "#000000" carries no alpha and counts as opaque, so alpha runs from 1 to 0.5 and is 0.875
    // after a quarter.
    EXPECT_NEAR(tint->color.a, 1 - 0.5f * 0.25f, 1e-4f);
    // The ease on a key shapes the stretch up to the next key. InQuad turns 0.25 into 0.0625, so x
    // is 40 * 0.0625 = 2.5.
    EXPECT_NEAR(panel->anchoredPosition().x, 40 * 0.0625f, 1e-3f);
    frame(0.1f);
    EXPECT_EQ(popup->calls.size(), 1u);
    frame(0.1f);
    EXPECT_FALSE(panel->activeSelf());
    frame(0.1f);
    frame(0.1f); // looped: 0.1 s into the second cycle
    // The new cycle applies the first active key again, which brings back the panel switched off
    // at 0.3 s.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(icon->localEulerZ(), -90, 1e-3f);
    frame(0.1f);
    EXPECT_EQ(popup->calls.size(), 2u); // the event runs once per cycle
    EXPECT_TRUE(animator->playing());
}

TEST_F(AnimatorTest, StandardPopupFileHoldsTheThreeClipsAndTheirEndEvents) {
    auto c = standardPopupClips();
    ASSERT_TRUE(c);
    struct Case { const char* trigger; const char* event; float length; };
    const Case cases[] = {{"open", "ShowOver", 0.3f}, {"close", "HideOver", 0.2f}, {"fake_close", "FakeHideOver", 0.2f}};
    for (const auto& k : cases) {
        // ASSERT is needed here because at() in the next line throws for a missing trigger.
        ASSERT_TRUE(c->triggers.count(k.trigger)) << k.trigger;
        const AnimationClip* clip = c->clip(c->triggers.at(k.trigger));
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length, k.length, 1e-6f);
        // Calling back() on an empty list is undefined, so an empty one must end the test first.
        ASSERT_FALSE(clip->events.empty());
        EXPECT_EQ(clip->events.back().name, k.event);
        // The closing event sits exactly at the clip's length, so playback has to include the end
        // time or the popup would never hear that it finished.
        EXPECT_NEAR(clip->events.back().time, clip->length, 1e-6f);
    }
}

TEST(AnimClipLoader, BadFilesAreRefusedWithAClearLogLine) {
    struct Case { const char* text; const char* reason; };
    // Each reason is only a part of the expected message. Among the rules covered: key times must
    // not run backwards (0.2 then 0.1), an event may not lie past the length (0.2 in a 0.1 s
    // clip), and a number in quotes is not a number.
    const Case cases[] = {
        {"{", "not JSON"},
        {"[]", "expected a JSON object"},
        {R"({"clips": []})", "non-empty \"clips\""},
        {R"({"clips": [{"name": "a", "tracks": [{"kind": "wobble", "keys": [{"t": 0, "v": 1}]}]}]})",
         "unknown track kind 'wobble'"},
        {R"({"clips": [{"name": "a", "tracks": [{"kind": "alpha", "keys": [{"t": "soon", "v": 1}]}]}]})",
         "expected a number"},
        {R"({"clips": [{"name": "a", "tracks": [{"kind": "alpha", "keys": [{"t": 0, "v": "1"}]}]}]})",
         "expected a number"},
        {R"({"clips": [{"name": "a", "tracks": [{"kind": "alpha", "keys": [{"t": -1, "v": 1}]}]}]})",
         "time out of range"},
        {R"({"clips": [{"name": "a", "tracks": [{"kind": "alpha", "keys": [{"t": 0.2, "v": 1}, {"t": 0.1, "v": 0}]}]}]})",
         "in time order"},
        {R"({"clips": [{"name": "a", "tracks": [{"kind": "alpha", "keys": [{"t": 0, "v": 1, "ease": "Wobbly"}]}]}]})",
         "unknown ease 'Wobbly'"},
        {R"({"clips": [{"name": "a", "tracks": [{"kind": "position", "keys": [{"t": 0.1, "v": [1]}]}]}]})",
         "position must be [x, y]"},
        {R"({"clips": [{"name": "a", "tracks": [{"kind": "color", "keys": [{"t": 0.1, "v": "#12345G"}]}]}]})",
         "#RRGGBB"},
        {R"({"clips": [{"name": "a", "length": 0.1, "events": [{"t": 0.2, "name": "X"}]}]})", "past the clip's length"},
        {R"({"clips": [{"name": "a", "length": 0}]})", "length must be above 0"},
        {R"({"clips": [{"name": "a", "length": 1e400}]})", ""},
        {R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 1}]})", "defined twice"},
        {R"({"triggers": {"open": "nope"}, "clips": [{"name": "a", "length": 1}]})", "names no clip 'nope'"},
        {R"({"default": "nope", "clips": [{"name": "a", "length": 1}]})", "names no clip 'nope'"},
        {R"({"clips": [{"name": "a", "events": [{"t": 0.1}]}]})", "expected a text"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        std::string error;
        EXPECT_EQ(AnimClipLoader::parse(c.text, "test.json", &error), nullptr) << c.text;
        EXPECT_TRUE(log.contains("[Animator] bad clip file test.json: ")) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(AnimClipLoader, MissingFileIsLoggedAndLengthDefaultsToTheLastKey) {
    sl::test::TempDir dir;
    LogCapture log;
    EXPECT_EQ(AnimClipLoader::loadFile((dir / "none.json").string()), nullptr);
    EXPECT_TRUE(log.contains("[Animator] cannot read clip file"));
    auto c = AnimClipLoader::parse(R"({"clips": [{"name": "a", "tracks": [{"kind": "scale",
        "keys": [{"t": 0, "v": [1, 2]}, {"t": 0.25, "v": 3}]}]}]})", "inline");
    ASSERT_TRUE(c);
    // The clip gives no length, so it takes the time of its last key, 0.25 s.
    EXPECT_FLOAT_EQ(c->clip("a")->length, 0.25f);
    // A scale given as a pair sets x and y, and z is filled with 1 rather than 0, which would
    // flatten the node.
    const auto v = c->clip("a")->tracks[0].sample(0);
    EXPECT_EQ(v[0], 1.f);
    EXPECT_EQ(v[1], 2.f);
    EXPECT_EQ(v[2], 1.f);
}
