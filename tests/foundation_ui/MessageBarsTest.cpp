/*
 * Tests the two ways of showing a message: a single bar that fades in, holds and clears, and
 * stacked bars with a queue behind them. The notifier is built straight from its layout text and
 * placed on the tips layer. Time is then advanced in steps that land between the phases of a bar,
 * so the checks depend on the durations.
 */
#include <gtest/gtest.h>

#include "testkit/ui/UiFixture.h"
#include "foundation/ui/dialogs/MessageBars.h"
#include "platform/layout/LayoutAsset.h"

using namespace sl;
using namespace sl::test;

namespace {
class MessageBars : public UiTest {
protected:
    MessageNotifer* notifier() {
        std::string error;
        auto asset = LayoutAsset::parse(layouts["UI/tips.ab"]["MessageNotifer"], "MessageNotifer",
                                        ComponentRegistry::global(), &error);
        EXPECT_TRUE(asset) << error;
        // A layout that fails to parse gives null instead of a crash, and the ASSERT in each test
        // then stops it.
        Node* n = asset ? asset->instantiate(layer("TipsLayer")) : nullptr;
        return n ? n->getComponent<MessageNotifer>() : nullptr;
    }
};
} // namespace

TEST_F(MessageBars, SingleBarFadesInHoldsAndClears) {
    MessageNotifer* m = notifier();
    ASSERT_NE(m, nullptr);
    UINotifyMessageBar* bar = m->messagePopup.get();
    Text* label = bar->node()->find("Label")->getComponent<Text>();
    auto* group = bar->getComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.f) << "cleared on creation";
    m->ShowMessagePopup("Saved", Color(1, 1, 1, 1), 2.f);
    EXPECT_TRUE(bar->isShow);
    EXPECT_EQ(label->text(), "Saved");
    // At 0.6 s the fade-in is over and the bar is fully visible.
    h().advanceSeconds(0.6f);
    EXPECT_NEAR(group->alpha(), 1.f, 1e-3f);
    h().advanceSeconds(1.6f); // 2.2 s: still held, the fade-out starts at 2.5 s
    EXPECT_NEAR(group->alpha(), 1.f, 1e-3f);
    h().advanceSeconds(1.0f); // past 3.0 s: faded and cleared
    EXPECT_FALSE(bar->isShow);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(group->alpha(), 0.f);
}

TEST_F(MessageBars, StackedBarsWaitInTheQueueBeyondTheLimit) {
    MessageNotifer* m = notifier();
    ASSERT_NE(m, nullptr);
    // With room for two, the third message has to wait.
    m->maxShowCount = 2;
    for (const char* s : {"one", "two", "three"}) m->ShowMessageBar(s);
    EXPECT_EQ(m->showingCount(), 2);
    EXPECT_EQ(m->waitingCount(), 1u);
    Node* bars = m->messageNode.get();
    EXPECT_EQ(bars->childCount(), 2);
    EXPECT_EQ(bars->child(0)->find("Label")->getComponent<Text>()->text(), "two") << "the newest bar goes first";
    // A 1 s message is gone after 2 s; the waiting one takes a freed bar.
    h().advanceSeconds(2.1f);
    EXPECT_EQ(m->waitingCount(), 0u);
    EXPECT_EQ(m->showingCount(), 1);
    EXPECT_EQ(bars->childCount(), 2) << "bars are reused, not made again";
    h().advanceSeconds(2.1f);
    EXPECT_EQ(m->showingCount(), 0);
}
