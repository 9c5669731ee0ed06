/*
 * Builds small node trees under a harness canvas, drives them with setters, taps, drags and
 * simulated time, and checks what the components report afterwards. Listeners write into local
 * logs and counters, so the order of notifications is compared as well as the outcome. Pointer
 * positions are screen pixels while sizes and positions of nodes are canvas units, which is why
 * distances are multiplied by pixelsPerUnit. The later tests copy a tree and check where its
 * references lead, and turn hyphens into minus signs in plain strings without a harness.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

TEST(CanvasGroup, AlphaMultipliesDownTheTree) {
    test::EngineHarness h;
    Node* outer = Node::create("Outer", h.canvas());
    outer->addComponent<CanvasGroup>()->setAlpha(0.5f);
    Node* inner = Node::create("Inner", outer);
    auto* innerGroup = inner->addComponent<CanvasGroup>();
    innerGroup->setAlpha(0.5f);
    auto* img = Node::create("Img", inner)->addComponent<Image>();
    img->setColor(Color(1, 1, 1, 0.8f));
    // The image's own alpha is multiplied by both groups: 0.8 x 0.5 x 0.5 = 0.2. Once the inner
    // group ignores its parents only the outer 0.5 drops out, which leaves 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(img->effectiveColor().a, 0.2f);
    innerGroup->setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(img->effectiveColor().a, 0.4f);
}

TEST(Toggle, GroupKeepsOneOn) {
    test::EngineHarness h;
    auto* group = Node::create("Tabs", h.canvas())->addComponent<ToggleGroup>();
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* t = Node::create(name, group->node())->addComponent<Toggle>();
        t->setGroup(group);
        t->onValueChanged().add([&log, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); });
        return t;
    };
    Toggle* a = make("a");
    Toggle* b = make("b");
    a->setIsOn(true);
    b->setIsOn(true);
    EXPECT_FALSE(a->isOn());
    // The toggle that loses its place reports off before the new one reports on, so a listener
    // never hears of two being on at once.
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));
    b->setIsOn(false);
    EXPECT_TRUE(b->isOn()) << "the last one on stays on";
    // With this allowed, the same call that was refused above now leaves the group with none on.
    group->setAllowSwitchOff(true);
    b->setIsOn(false);
    EXPECT_FALSE(group->anyTogglesOn());
}

// A viewport 400 wide with a page view; pages are 400 x 300.
struct Pager {
    PageView* view;
    std::vector<std::string> log;
    // The listeners hold this, so a Pager must stay at its address, neither copied nor moved, for
    // as long as its view can notify.
    explicit Pager(test::EngineHarness& h, int pages) {
        Node* vp = Node::create("Pager", h.canvas());
        vp->setSizeDelta({400, 300});
        vp->addComponent<Image>();
        vp->addComponent<RectMask>();
        view = vp->addComponent<PageView>();
        view->setContent(Node::create("Content", vp));
        for (int i = 0; i < pages; ++i) {
            Node* p = Node::create("Page" + std::to_string(i), h.canvas());
            p->addComponent<Image>();
            view->addPage(p);
            // The page was given only an Image, so this component comes from addPage and can be
            // looked up only after it. Whatever is sent while the page is being added stays out of
            // the log.
            auto* pc = p->getComponent<PageViewPage>();
            pc->onAboutToShow().add([this, i] { log.push_back("about" + std::to_string(i)); });
            pc->onShownChanged().add([this, i](bool on) { log.push_back("shown" + std::to_string(i) + (on ? "+" : "-")); });
        }
        view->onPageChanged().add([this](int p) { log.push_back("page" + std::to_string(p)); });
    }
};

TEST(PageView, JumpAndScrollSendTheSameNotifications) {
    test::EngineHarness h;
    Pager jump(h, 3);
    h.frame();
    jump.view->jumpToPage(2);
    const auto jumped = jump.log;
    // The page to come is announced first, then the old one goes, the new one shows, and the page
    // change is sent last.
    EXPECT_EQ(jumped, (std::vector<std::string>{"about2", "shown0-", "shown2+", "page2"}));
    EXPECT_EQ(jump.view->currentPage(), 2);

    test::EngineHarness h2;
    Pager scroll(h2, 3);
    h2.frame();
    scroll.view->scrollToPage(2);
    EXPECT_EQ(scroll.log, (std::vector<std::string>{"about2"})) << "the rest comes when the snap lands";
    EXPECT_TRUE(scroll.view->isSnapping());
    // Half a second is enough for the snap to land; the full log must then equal the one from the
    // jump, order included.
    h2.advanceSeconds(0.5f);
    EXPECT_EQ(scroll.log, jumped);
    EXPECT_FALSE(scroll.view->isSnapping());
    // Page 2 is in the viewport: the content moved two pages left.
    EXPECT_NEAR(scroll.view->content()->anchoredPosition().x, -200 - 800, 1e-2f);
}

TEST(PageView, DragPastHalfAPageTurnsIt) {
    test::EngineHarness h;
    Pager pager(h, 3);
    h.frame();
    // Taken on the viewport, which stays where it is while the content moves, so the same point
    // starts both drags.
    const Vec2 c = h.screenPointOf(*pager.view->node());
    const float ppu = h.canvasComponent().pixelsPerUnit();
    h.drag(c, c - Vec2{250 * ppu, 0}, 10); // 250 canvas units: more than half of 400
    h.advanceSeconds(0.5f);
    EXPECT_EQ(pager.view->currentPage(), 1);
    h.drag(c, c - Vec2{100 * ppu, 0}, 10); // slow and short: snaps back
    h.advanceSeconds(0.5f);
    EXPECT_EQ(pager.view->currentPage(), 1);
}

TEST(ScrollView, DragMovesContentAndElasticEdgeReturns) {
    test::EngineHarness h;
    Node* vp = Node::create("List", h.canvas());
    vp->setSizeDelta({300, 400});
    vp->addComponent<Image>();
    auto* sv = vp->addComponent<ScrollView>();
    Node* content = Node::create("Content", vp);
    content->setAnchors({0.5f, 1}, {0.5f, 1});
    // Anchored and pivoted at its top, the content has y = 0 when its top edge meets the
    // viewport's, and y grows as the list scrolls down. The range is 1000 - 400 = 600, the limit
    // checked below.
    content->setPivot({0.5f, 1});
    content->setSizeDelta({300, 1000});
    sv->setContent(content);
    const Vec2 c = h.screenPointOf(*vp);
    const float ppu = h.canvasComponent().pixelsPerUnit();

    h.drag(c, c + Vec2{0, 100 * ppu}, 10);
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1.0f) << "content follows the finger";
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f) << "no horizontal movement";
    h.advanceSeconds(3);
    const float coasted = content->anchoredPosition().y;
    EXPECT_GT(coasted, 101) << "inertia carries it on after the release";
    EXPECT_LE(coasted, 600.5f) << "but not past the bottom edge";
    // Ten more frames without movement show that the list has stopped, not merely that it was
    // still inside its range after three seconds.
    h.frames(10);
    EXPECT_NEAR(content->anchoredPosition().y, coasted, 0.5f) << "and it comes to rest";

    // Pulled down past the top: it resists, then springs back to the top edge.
    content->setAnchoredPosition({0, 0});
    // A pull of 300 that moved the content freely would put it at -300; ending between that and 0
    // shows the resistance.
    h.drag(c, c - Vec2{0, 300 * ppu}, 10);
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -300);
    h.advanceSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST(RectMask, HitsOutsideTheMaskDoNotReachChildren) {
    test::EngineHarness h;
    Node* vp = Node::create("Viewport", h.canvas());
    vp->setSizeDelta({100, 100});
    vp->addComponent<RectMask>();
    Node* inside = Node::create("Item", vp);
    inside->setSizeDelta({100, 300}); // pokes out above and below
    int clicks = 0;
    inside->addComponent<Image>();
    inside->addComponent<Button>()->onClick().add([&] { ++clicks; });
    const Vec2 c = h.screenPointOf(*inside);
    const float ppu = h.canvasComponent().pixelsPerUnit();
    // The item reaches 150 units from its centre and the mask only 50, so a tap at 120 lies on the
    // item but outside the mask. The tap at the centre then proves that the button does answer.
    h.tapAt(c + Vec2{0, 120 * ppu});
    EXPECT_EQ(clicks, 0);
    h.tapAt(c);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace sl

namespace sl {
namespace {

TEST(Instantiate, ReferencesInsideTheTreePointIntoTheCopy) {
    test::EngineHarness h;
    Node* list = Node::create("List", h.canvas());
    auto* sv = list->addComponent<ScrollView>();
    Node* content = Node::create("Content", list);
    sv->setContent(content);
    auto* group = list->addComponent<ToggleGroup>();
    auto* t = Node::create("Tab", list)->addComponent<Toggle>();
    t->setGroup(group);
    Node* outside = Node::create("Elsewhere", h.canvas());
    // This node hangs from the canvas and not from the list, so it is not copied and the copied
    // toggle has to go on pointing at it.
    t->setGraphic(outside);
    int clicks = 0;
    auto* b = Node::create("Btn", list)->addComponent<Button>();
    b->onClick().add([&] { ++clicks; });

    Node* copy = Node::instantiate(*list, h.canvas());
    auto* svCopy = copy->getComponent<ScrollView>();
    EXPECT_EQ(svCopy->content(), copy->find("Content"));
    auto* tCopy = copy->find("Tab")->getComponent<Toggle>();
    EXPECT_EQ(tCopy->group(), copy->getComponent<ToggleGroup>());
    EXPECT_EQ(tCopy->graphic(), outside) << "references out of the tree stay";
    // The copied toggle must register with the copied group; had it joined the original one, this
    // would be 2.
    EXPECT_EQ(group->toggles().size(), 1u) << "the copy does not join the original group";
    copy->find("Btn")->getComponent<Button>()->click();
    EXPECT_EQ(clicks, 0) << "listeners belong to the original";
}

} // namespace
} // namespace sl

TEST(TextMinusSigns, AHyphenStandingAsAMinusBecomesTheMinusSign) {
    const std::string minus = "\xE2\x88\x92";
    struct Case {
        const char* text;
        std::string shown;
    } cases[] = {
        {"-", minus},
        {"3 - 1 = 2", "3 " + minus + " 1 = 2"},
        {"7-2", "7" + minus + "2"},
        {"\xC3\x97 and \xC3\xB7 before + and -.", "\xC3\x97 and \xC3\xB7 before + and " + minus + "."},
        {"a well-known rule", "a well-known rule"},
        {"gro\xC3\x9F-artig", "gro\xC3\x9F-artig"}, // a letter outside ASCII
        {"", ""},
    };
    // The cases fix the rule: a hyphen between two letters stays, while one between digits,
    // between spaces, before a full stop or alone becomes a minus. The letter before "-artig"
    // takes two bytes, so a check of the single byte before the hyphen for an ASCII letter would
    // get it wrong.
    for (const Case& c : cases) EXPECT_EQ(sl::Text::withMinusSigns(c.text), c.shown) << c.text;
}
