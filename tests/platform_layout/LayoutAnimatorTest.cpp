// An animator declared in a layout: a shared clip set by name, triggers from handlers, and clip
// events reaching the controller's methods by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimClipLibrary.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/ui/CanvasGroup.h"
#include "testkit/EngineHarness.h"

namespace sl {

// Receives the clip events by method name. It counts calls instead of setting flags, so a test can
// tell an event that ran twice from one that ran once.
class ClipPopup : public ComponentOf<ClipPopup> {
public:
    int shown = 0, hidden = 0, fakeHidden = 0;
    void ShowOver() { ++shown; }
    void HideOver() { ++hidden; }
    void FakeHideOver() { ++fakeHidden; }
};

namespace {

// The Animator refers to its clip set by name, and the Close button reaches that Animator through
// its onClick entry, which passes "close" to SetTrigger.
const char* kPopup = R"({
  "name": "Popup", "rect": {"sizeDelta": [600, 400]},
  "components": [{"type": "CanvasGroup"}, {"type": "ClipPopup"},
                 {"type": "Animator", "controller": "popup_standard"}],
  "children": [{"name": "Close", "rect": {"sizeDelta": [100, 100]},
                "components": [{"type": "Image"},
                               {"type": "Button", "events": {"onClick": [
                                 {"target": "", "component": "Animator", "method": "SetTrigger", "arg": "close"}]}}]}]
})";

class LayoutAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnimClipLibrary::setFolder(std::string(SUMLACE_SOURCE_DIR) + "/assets/anim");
        // The layout names the ClipPopup type and the clips name its methods, so both must be
        // registered before a test parses kPopup.
        h.registry()
            .add<ClipPopup>()
            .method("ShowOver", &ClipPopup::ShowOver)
            .method("HideOver", &ClipPopup::HideOver)
            .method("FakeHideOver", &ClipPopup::FakeHideOver);
    }
    test::EngineHarness h;
};

TEST_F(LayoutAnimatorTest, TriggerPlaysTheSharedClipAndItsEndEventCallsTheNamedMethod) {
    auto asset = LayoutAsset::parse(kPopup, "Popup", h.registry());
    ASSERT_NE(asset, nullptr);
    // Two instances of one asset: they share the clip set but must keep separate playback, which
    // the checks on b confirm.
    Node* a = asset->instantiate(h.canvas());
    Node* b = asset->instantiate(h.canvas());
    ASSERT_NE(a, nullptr);
    auto* anim = a->getComponent<Animator>();
    EXPECT_EQ(anim->controller(), b->getComponent<Animator>()->controller()) << "one clip set, shared";
    auto* popup = a->getComponent<ClipPopup>();
    auto* group = a->getComponent<CanvasGroup>();

    anim->SetTrigger("open");
    h.frame(0.1f); // the clip starts, sampled at 0
    EXPECT_NEAR(a->localScale().x, 0.7f, 1e-5f);
    EXPECT_EQ(group->alpha(), 0.f) << "the alpha track fades the popup's group";
    // Two more frames bring the clip to 0.2 s. The fade is complete by then, but the event sits at
    // the end of the clip and has not run.
    h.frames(2, 0.1f);
    EXPECT_EQ(popup->shown, 0);
    EXPECT_EQ(group->alpha(), 1.f);
    h.frame(0.1f); // 0.3 s: the end of "open"
    EXPECT_EQ(popup->shown, 1);
    EXPECT_NEAR(a->localScale().x, 1.f, 1e-5f);
    // Another 0.3 s past the end would show a clip that loops or fires its event again.
    h.frames(3, 0.1f);
    EXPECT_EQ(popup->shown, 1) << "the end event runs once";
    EXPECT_EQ(b->getComponent<ClipPopup>()->shown, 0) << "the other instance did not play";

    // A button's handler sets the trigger by name; the second instance is on top, so hide it.
    b->setActive(false);
    // The tap runs the onClick entry, which sets "close"; the end event of that clip then calls
    // HideOver.
    h.tap("Canvas/Popup/Close");
    h.frames(3, 0.1f);
    EXPECT_EQ(popup->hidden, 1);
    EXPECT_EQ(group->alpha(), 0.f);
}

TEST_F(LayoutAnimatorTest, AMethodAlsoRegisteredForClipEventsRunsOnce) {
    // SetUp has already put ShowOver in the layout registry, so the event can now find the method
    // by two routes. The count must be 1, not 2.
    AnimationEvents::registerMethod<ClipPopup>("ShowOver", &ClipPopup::ShowOver);
    Node* n = h.load(kPopup);
    ASSERT_NE(n, nullptr);
    n->getComponent<Animator>()->SetTrigger("open");
    // The first frame samples the clip at 0, so five frames reach 0.4 s, past the event at 0.3 s.
    h.frames(5, 0.1f);
    EXPECT_EQ(n->getComponent<ClipPopup>()->shown, 1);
}

TEST_F(LayoutAnimatorTest, BadClipSetsFailTheLayoutCleanly) {
    struct Case {
        std::string name, controller, reason;
    };
    const std::vector<Case> cases = {
        {"unknown name", "no_such_clips", "no clip set \"no_such_clips\""},
        {"path out of the folder", "../layouts/sample", "bad clip set name"},
        {"not a text", "7", "controller must be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 7 goes in without quotes and becomes a JSON number; the other values are written as
        // JSON texts.
        const std::string value = c.controller == "7" ? "7" : "\"" + c.controller + "\"";
        const std::string json = R"({"name": "P", "components": [{"type": "Animator", "controller": )" + value + "}]}";
        LogCapture cap;
        const int before = h.canvas()->childCount();
        std::string error;
        EXPECT_EQ(h.load(json, nullptr, &error), nullptr);
        // A layout that fails must not leave a half-built node under the canvas.
        EXPECT_EQ(h.canvas()->childCount(), before);
        EXPECT_EQ(cap.count("[Layout]"), 1) << cap.text();
        EXPECT_EQ(cap.count("[Animator]"), 0) << "one line, from the layout: " << cap.text();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
} // namespace sl
