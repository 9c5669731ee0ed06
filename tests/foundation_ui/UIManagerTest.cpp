/*
 * Drives the UI manager through real dialogs and checks what it does to the node tree: instance
 * names, layers, masks, the popup count, the touch blocker and the debug panel. Screens are opened
 * through createAndPopup, OpenPopup or OpenGuide, and time moves only when the harness advances
 * frames or seconds. Closing takes several steps, as the mask goes at once, the count drops when
 * the close clip ends, and the screen is destroyed after that. Tests therefore have to advance
 * time between Close and any check that a screen is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testkit/ui/UiFixture.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/ui/UIPathHelper.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "foundation/ui/dialogs/GDPRPopController.h"
#include "foundation/ui/dialogs/LoadingController.h"
#include "foundation/ui/dialogs/NoNetWorkController.h"
#include "foundation/ui/dialogs/NoticeController.h"
#include "foundation/ui/dialogs/TipController.h"
#include "foundation/ui/guide/GuideMaskController.h"
#include "platform/core/Log.h"

using namespace sl;
using namespace sl::test;

namespace {
// Long enough for a close clip, HideOver and the destruction after it.
constexpr float kClosed = 0.4f;
// Returns a placeholder for a null component or one without a node, so that a failed check can
// still print its message.
std::string nameOf(const Component* c) { return c && c->node() ? c->node()->name() : std::string("<none>"); }
} // namespace

using UIManagerTest = UiTest;

// Numbers belong to the class and not to free slots: after 000 is closed, the next screen is 002
// as long as 001 is alive. Reusing 000 could give two screens the same name in lookups that go by
// name, such as maskOf.
TEST_F(UIManagerTest, InstanceNamesCountUpAndStartAgainOnceAllAreGone) {
    auto* a = NoticeController::createAndPopup("one", [] {}, nullptr);
    auto* b = NoticeController::createAndPopup("two", [] {}, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(nameOf(a), "NoticeController000");
    EXPECT_EQ(nameOf(b), "NoticeController001");
    a->Close();
    h().advanceSeconds(kClosed);
    // The entry stays while one screen of the class lives, so numbering goes on from the last.
    auto* c = NoticeController::createAndPopup("three", [] {}, nullptr);
    EXPECT_EQ(nameOf(c), "NoticeController002");
    b->Close();
    c->Close();
    // Time must pass before the check below, because a closed screen stays registered until it has
    // been destroyed.
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<NoticeController>());
    auto* d = NoticeController::createAndPopup("again", [] {}, nullptr);
    EXPECT_EQ(nameOf(d), "NoticeController000");
}

TEST_F(UIManagerTest, EachClassHangsOnTheLayerItsBaseSelects) {
    struct Case {
        UIBase* screen;
        const char* layer;
    };
    // All the screens are open at the same time, so the layers are checked with other screens
    // present and not one by one.
    const Case cases[] = {
        {ConfirmController::createAndPopup("?", "y", "n", nullptr), "HighestPopupLayer"},
        {NoticeController::createAndPopup("!", nullptr, nullptr), "HighestPopupLayer"},
        {ui().OpenPopup<LoadingController>(), "HighestPopupLayer"},
        {ui().OpenPopup<NoNetWorkController>(), "PopupLayer"},
        {GDPRPopController::createAndPopup(nullptr), "NetHighestPopupLayer"},
        {TipController::createAndPopup("tip"), "TipsLayer"},
        {ui().OpenGuide<GuideMaskController>(), "GuideLayer"},
    };
    for (const Case& k : cases) {
        // Stops the test when a screen failed to open, since the next line goes through its node.
        ASSERT_NE(k.screen, nullptr) << k.layer;
        EXPECT_EQ(k.screen->node()->parent(), layer(k.layer)) << nameOf(k.screen);
    }
}

TEST_F(UIManagerTest, EachPopupsMaskLiesDirectlyBelowIt) {
    auto* first = ui().OpenPopup<NoNetWorkController>();
    // The confirm dialog opens between the two others but hangs on another layer, so it must not
    // disturb the order of the children on PopupLayer.
    auto* confirm = ConfirmController::createAndPopup("?", "y", "n", nullptr);
    auto* second = ui().OpenPopup<NoNetWorkController>();
    ASSERT_TRUE(first && confirm && second);
    Node* popupLayer = layer("PopupLayer");
    // mask0, first, mask1, second
    ASSERT_EQ(popupLayer->childCount(), 4);
    EXPECT_EQ(popupLayer->child(0)->name(), "NoNetWorkController000_Mask");
    EXPECT_EQ(popupLayer->child(1), first->node());
    EXPECT_EQ(popupLayer->child(2)->name(), "NoNetWorkController001_Mask");
    EXPECT_EQ(popupLayer->child(3), second->node());
    // The first popup is no longer on top: the second one's mask lies over it and covers it as
    // well.
    EXPECT_FALSE(first->node()->isLastChild());
    Node* highest = layer("HighestPopupLayer");
    ASSERT_EQ(highest->childCount(), 2);
    EXPECT_EQ(highest->child(0)->name(), "ConfirmController000_Mask");
    EXPECT_EQ(highest->child(1), confirm->node());
    // Tips get none.
    TipController::createAndPopup("tip");
    // The tip is the only child of its layer, which leaves no room for a mask.
    EXPECT_EQ(layer("TipsLayer")->childCount(), 1);
}

TEST_F(UIManagerTest, MaskFadesToThePopupsOwnAlpha) {
    auto* loading = ui().OpenPopup<LoadingController>(); // sets 200 in its Open
    auto* confirm = ConfirmController::createAndPopup("?", "y", "n", nullptr);
    ASSERT_TRUE(loading && confirm);
    // Long enough for both fades to reach their final alpha.
    h().advanceSeconds(0.6f);
    auto alphaOf = [&](const std::string& name) {
        // Masks are found by the instance name of their popup. The -1 stands for a missing mask or
        // background, so the comparison fails and nothing null is read.
        UIPopupMaskController* m = ui().maskOf(name);
        return m && m->background ? m->background->alpha() : -1.f;
    };
    // Alphas are set on a scale of 0 to 255 and read back from 0 to 1: 200 becomes about 0.784,
    // and the confirm dialog's 150 about 0.588.
    EXPECT_NEAR(alphaOf("LoadingController000"), 200.f / 255.f, 1e-3f);
    EXPECT_NEAR(alphaOf("ConfirmController000"), 150.f / 255.f, 1e-3f);
}

TEST_F(UIManagerTest, ClosingRemovesTheMaskAtOnce) {
    auto* confirm = ConfirmController::createAndPopup("?", "y", "n", nullptr);
    ASSERT_NE(ui().maskOf("ConfirmController000"), nullptr);
    confirm->Close();
    // No frame has run since Close, so the mask must be gone within that call and cannot wait for
    // the popup's close clip.
    EXPECT_EQ(ui().maskOf("ConfirmController000"), nullptr);
    EXPECT_EQ(layer("HighestPopupLayer")->find("ConfirmController000_Mask"), nullptr);
}

TEST_F(UIManagerTest, PopupCountFollowsOpenCloseAnimationAndDestruction) {
    EXPECT_EQ(ui().getPopupCount(), 0);
    auto* a = ConfirmController::createAndPopup("?", "y", "n", nullptr);
    auto* b = ui().OpenPopup<NoNetWorkController>();
    TipController::createAndPopup("tip");
    ui().OpenGuide<GuideMaskController>();
    EXPECT_EQ(ui().getPopupCount(), 2) << "tips and guides are not counted";
    ASSERT_TRUE(a->popupAnimator) << "the dialog layouts name the standard clips";
    // Lets the opening clip finish first, so that the close clip measured below starts from a
    // popup at rest.
    h().advanceSeconds(0.4f);
    EXPECT_FALSE(a->animPlaying);
    a->Close();
    // A single frame starts the close clip but is too short to end it.
    h().frame();
    // Still counted and registered while its close clip plays.
    EXPECT_EQ(ui().getPopupCount(), 2);
    EXPECT_TRUE(ui().ExistsUI<ConfirmController>());
    h().advanceSeconds(0.2f);
    // HideOver lowered it; the popup waits for its destruction at the next timer update.
    EXPECT_EQ(ui().getPopupCount(), 1);
    // Lowering the count and destroying the screen are separate steps: ExistsUI turns false only
    // after this further frame.
    h().frame();
    EXPECT_FALSE(ui().ExistsUI<ConfirmController>());
    // The popup is lowered from the count once, however often HideOver arrives. Only b is counted
    // at this point, so the result is 0, and it has to stay 0 when the clip ends later.
    b->Close();
    b->HideOver(); // ended early, then twice more: by hand and by its clip
    b->HideOver();
    EXPECT_EQ(ui().getPopupCount(), 0);
    h().advanceSeconds(kClosed);
    EXPECT_EQ(ui().getPopupCount(), 0);
    EXPECT_FALSE(ui().ExistsUI<NoNetWorkController>());
    // A further close notice arrives with no popup open, and the count must hold at 0 instead of
    // going to -1, which would hide the next popup from it.
    ui().onClosePopupUI();
    EXPECT_EQ(ui().getPopupCount(), 0) << "never below 0";
}

TEST_F(UIManagerTest, CloseUIClosesEveryScreenOfTheClassOnly) {
    NoticeController::createAndPopup("a", nullptr, nullptr);
    NoticeController::createAndPopup("b", nullptr, nullptr);
    ConfirmController::createAndPopup("?", "y", "n", nullptr);
    // Both notices go with one call, while the confirm dialog on the same layer stays.
    ui().CloseUI<NoticeController>();
    h().advanceSeconds(kClosed);
    EXPECT_FALSE(ui().ExistsUI<NoticeController>());
    EXPECT_TRUE(ui().ExistsUI<ConfirmController>());
    ui().CloseUI<LoadingController>(); // none open: nothing
    EXPECT_EQ(ui().FindUI<ConfirmController>(), ui().FindUI<ConfirmController>(true));
}

TEST_F(UIManagerTest, TouchBlockerAndSpinnerAreCounted) {
    InteractMaskController* blocker = ui().interactMask.get();
    ASSERT_NE(blocker, nullptr);
    // A release without a block must not leave the count below 0, or the next block would be
    // swallowed.
    blocker->Mask(false);
    EXPECT_EQ(blocker->refCount(), 0);
    EXPECT_FALSE(blocker->node()->activeSelf());
    // Two blocks and one release leave one block standing, so touch stays off until the second
    // release.
    ui().ForbidInteract(true);
    ui().ForbidInteract(true);
    ui().ForbidInteract(false);
    EXPECT_TRUE(blocker->node()->activeSelf());
    EXPECT_FALSE(ui().canTouchPanel());
    ui().ForbidInteract(false);
    EXPECT_FALSE(blocker->node()->activeSelf());
    EXPECT_TRUE(ui().canTouchPanel());

    NetWaitingController* spinner = ui().netWaitController.get();
    ASSERT_NE(spinner, nullptr);
    spinner->Show();
    EXPECT_TRUE(spinner->node()->activeSelf());
    const float before = spinner->circle->localEulerZ();
    h().advanceSeconds(0.5f);
    // Half a second turns the circle by 90 degrees, which is 180 per second. The margin of 3
    // degrees allows for whole frames.
    EXPECT_NEAR(spinner->circle->localEulerZ() - before, 90.f, 3.f);
    // The second Hide has no Show to match it and must change nothing.
    spinner->Hide();
    spinner->Hide();
    EXPECT_FALSE(spinner->isNetWaitingShow());
    EXPECT_FALSE(spinner->node()->activeSelf());
}

TEST_F(UIManagerTest, ShowDebugShowsAndHideDebugHidesTheDebugLayer) {
    Node* debug = layer("DebugLayer");
    EXPECT_FALSE(debug->activeSelf()) << "hidden from the start";
    ui().showDebug();
    EXPECT_TRUE(debug->activeSelf());
    ui().hideDebug();
    EXPECT_FALSE(debug->activeSelf());
}

// The developer panel's controller, as the developer tools register it.
struct PanelStandIn : ComponentOf<PanelStandIn> {};

TEST_F(UIManagerTest, TheDebugPanelIsBuiltUnderTheDebugLayerOnlyWhenItsControllerIsRegistered) {
    Node* debug = layer("DebugLayer");
    const int before = debug->childCount();
    const auto file = std::filesystem::path(ResUtil::DataPath()) / UIManager::DebugPanelPath;
    std::filesystem::create_directories(file.parent_path());
    {
        // The inner block closes the stream, so the layout is fully on disk before ShowDebugPanel
        // looks for it.
        std::ofstream out(file);
        // Position, scale and rotation are deliberately off neutral, so the zero position, unit
        // scale and zero angle checked below can only come from the manager resetting them.
        out << R"({"name": "GMPanel", "rect": {"anchoredPosition": [120, -40], "scale": [2, 2, 1], "rotation": 30},
                   "components": [{"type": "GMPanel"}]})";
    }
    {
        LogCapture log;
        ui().ShowDebugPanel();
        EXPECT_TRUE(log.contains("[UIManager] ShowDebugPanel(): no debug panel is available"));
        EXPECT_EQ(debug->childCount(), before) << "a layout alone is no panel";
    }
    h().registry().add<PanelStandIn>(UIManager::DebugPanelType, "");
    ui().ShowDebugPanel();
    ASSERT_EQ(debug->childCount(), before + 1);
    // The panel is added as the last child, so its index equals the earlier child count.
    Node* panel = debug->child(before);
    EXPECT_NE(panel->getComponent<PanelStandIn>(), nullptr);
    EXPECT_EQ(panel->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(panel->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(panel->localEulerZ(), 0.f);

    std::filesystem::remove(file);
    // A new capture starts empty, so the count below covers this last call alone and expects a
    // single message.
    LogCapture log;
    ui().ShowDebugPanel();
    EXPECT_EQ(debug->childCount(), before + 1) << "a registered type without its layout builds nothing";
    EXPECT_EQ(log.count("[UIManager] ShowDebugPanel(): "), 1) << log.text();
}

TEST_F(UIManagerTest, UnknownPathTableRowOpensNothing) {
    // Points the class at a layout that is not there. The row must be changed before the dialog is
    // opened.
    UIPathHelper::setUIPath("NoticeController", "UI/Game/NoSuchLayout");
    LogCapture log;
    EXPECT_EQ(NoticeController::createAndPopup("x", nullptr, nullptr), nullptr);
    EXPECT_FALSE(ui().ExistsUI<NoticeController>());
    EXPECT_EQ(ui().getPopupCount(), 0);
    // The failed load leaves nothing half done: no registered screen, no raised count and no mask
    // that would block touches with nothing to close it.
    EXPECT_EQ(layer("HighestPopupLayer")->childCount(), 0) << "no mask either";
    EXPECT_TRUE(log.contains("[ResManager]Failed to load asset2:NoSuchLayout"));
}
