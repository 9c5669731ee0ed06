/*
 * Checks how a JSON layout becomes a node tree with its components, fields and event handlers
 * connected. Types are registered first, with names for their fields, properties and methods;
 * parsing then uses that registry, and instantiate builds a separate tree under a parent on each
 * call. Paths are resolved inside the new tree, and awake runs after this binding. A layout that
 * breaks a rule gives a null node, one log line and no remains on the canvas.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "testkit/EngineHarness.h"

namespace sl {

// A screen controller as the game writes them: child objects and handlers bound by name.
class NoticeController : public ComponentOf<NoticeController> {
public:
    // Filled from node paths: a Ref<Text> or Ref<Image> binds to that component on the node found,
    // a Ref<Node> to the node itself.
    Ref<Text> contentLabel;
    Ref<Node> panel;
    std::vector<Ref<Image>> pointList;
    // The layout sets 0 where the default is 150, so a test can tell a value that was applied from
    // one left alone.
    int backAlpha = 150;
    int yes = 0;
    std::vector<bool> toggles;
    std::string lastText;
    void onClickYes() { ++yes; }
    void onSoundToggle(bool on) { toggles.push_back(on); }
    void onClipEvent(const std::string& s) { lastText = s; }
};

namespace {

// Ties the names used in the JSON to members. The true on contentLabel makes the field required: a
// layout that omits it fails. onClickYes takes nothing, onSoundToggle gets the new toggle state
// and onClipEvent a text.
void registerTestTypes(ComponentRegistry& reg) {
    reg.add<NoticeController>()
        .field("contentLabel", &NoticeController::contentLabel, true)
        .field("panel", &NoticeController::panel)
        .field("pointList", &NoticeController::pointList)
        .property("backAlpha", &NoticeController::backAlpha)
        .method("onClickYes", &NoticeController::onClickYes)
        .method("onSoundToggle", &NoticeController::onSoundToggle)
        .method("onClipEvent", &NoticeController::onClipEvent);
}

// Paths under fields start at the root, so Panel/Content is the node Content inside the root's
// child Panel. They must match the node names below, and each pointList entry needs an Image on
// its node. backAlpha is a property and stands beside type, not under fields.
const char* kNotice = R"({
  "name": "NoticePop",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
  "components": [{"type": "NoticeController", "backAlpha": 0,
                  "fields": {"contentLabel": "Panel/Content", "panel": "Panel",
                             "pointList": ["Panel/Dots/D0", "Panel/Dots/D1"]}}],
  "children": [{
    "name": "Panel", "rect": {"sizeDelta": [600, 400]},
    "components": [{"type": "Image", "sprite": "common_atlas/panel", "imageType": "Sliced"}],
    "children": [
      {"name": "Content", "rect": {"sizeDelta": [500, 100]},
       "components": [{"type": "Text", "text": "Hello", "fontSize": 36, "alignment": "MiddleCenter"}]},
      {"name": "Yes", "rect": {"anchoredPosition": [0, -120], "sizeDelta": [200, 80]},
       "components": [{"type": "Image", "color": "#3B7BF6"},
                      {"type": "Button", "transition": "Scale",
                       "events": {"onClick": [{"target": "", "component": "NoticeController", "method": "onClickYes"}]}}]},
      {"name": "Sound", "rect": {"anchoredPosition": [0, 120], "sizeDelta": [80, 80]},
       "components": [{"type": "Image"},
                      {"type": "Toggle", "isOn": false,
                       "events": {"onValueChanged": [{"component": "NoticeController", "method": "onSoundToggle"}]}}]},
      {"name": "Dots", "components": [{"type": "HorizontalLayoutGroup", "spacing": 10}],
       "children": [{"name": "D0", "components": [{"type": "Image"}]}, {"name": "D1", "components": [{"type": "Image"}]}]}
    ]
  }]
})";

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestTypes(h.registry()); }
    test::EngineHarness h;
};

TEST_F(LayoutTest, BindsFieldsAndHandlersPerInstance) {
    auto asset = LayoutAsset::parse(kNotice, "NoticePop", h.registry());
    ASSERT_NE(asset, nullptr);
    // The eight are NoticePop, Panel, Content, Yes, Sound, Dots, D0 and D1.
    EXPECT_EQ(asset->nodeCount(), 8);
    Node* first = asset->instantiate(h.canvas());
    Node* second = asset->instantiate(h.canvas());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* a = first->getComponent<NoticeController>();
    auto* b = second->getComponent<NoticeController>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->backAlpha, 0);
    ASSERT_TRUE(a->contentLabel);
    EXPECT_EQ(a->contentLabel->text(), "Hello");
    EXPECT_EQ(a->contentLabel->node(), first->find("Panel/Content"));
    EXPECT_EQ(b->contentLabel->node(), second->find("Panel/Content")) << "each instance binds its own nodes";
    EXPECT_EQ(a->panel.get(), first->find("Panel"));
    ASSERT_EQ(a->pointList.size(), 2u);
    EXPECT_EQ(a->pointList[1]->node(), first->find("Panel/Dots/D1"));

    // The second instance is on top; tap its button, then the first's after hiding the second.
    h.tap("Canvas/NoticePop/Panel/Yes");
    EXPECT_EQ(b->yes, 1);
    EXPECT_EQ(a->yes, 0);
    second->setActive(false);
    // Both trees use the same names, so the same path is tapped again; with the upper tree
    // inactive the tap reaches the first.
    h.tap("Canvas/NoticePop/Panel/Yes");
    EXPECT_EQ(a->yes, 1);
    h.tap("Canvas/NoticePop/Panel/Sound");
    h.tap("Canvas/NoticePop/Panel/Sound");
    // Sound starts with isOn false, so two taps report true and then false.
    EXPECT_EQ(a->toggles, (std::vector<bool>{true, false}));
}

TEST_F(LayoutTest, HandlerOfADestroyedControllerDoesNothing) {
    Node* n = h.load(kNotice);
    ASSERT_NE(n, nullptr);
    auto* button = n->find("Panel/Yes")->getComponent<Button>();
    // Only the controller component goes; the node and its button stay, so the click still has a
    // handler that was bound to the controller.
    n->getComponent<NoticeController>()->destroy();
    button->click(); // must not reach the dead controller
    SUCCEED();
}

TEST_F(LayoutTest, MethodsCanBeCalledByNameForClipEvents) {
    Node* n = h.load(kNotice);
    auto* c = n->getComponent<NoticeController>();
    // onClipEvent takes a string and gets it from arg.text. An unknown method name is reported by
    // a false return.
    MethodArg arg;
    arg.text = "open_end";
    EXPECT_TRUE(h.registry().invoke(*c, "onClipEvent", arg));
    EXPECT_EQ(c->lastText, "open_end");
    EXPECT_FALSE(h.registry().invoke(*c, "noSuchMethod"));
}

TEST_F(LayoutTest, ComponentsWakeAfterTheWholeTreeIsBound) {
    // A controller reading its fields in awake must find them bound.
    struct Eager : ComponentOf<Eager> {
        Ref<Text> label;
        // Three outcomes are kept apart: unset if awake never ran, unbound if it ran before the
        // field was filled, ready if it came after.
        std::string seen = "unset";
        void awake() override { seen = label ? label->text() : "unbound"; }
    };
    h.registry().add<Eager>("Eager", "").field("label", &Eager::label);
    Node* n = h.load(R"({"name": "E", "components": [{"type": "Eager", "fields": {"label": "L"}}],
                          "children": [{"name": "L", "components": [{"type": "Text", "text": "ready"}]}]})");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getComponent<Eager>()->seen, "ready");
}

// Wraps a leaf in depth nested nodes, so the result has depth + 1 levels. For depth 1 it is a node
// n with the one child leaf. No commas are needed between nodes, since no children list holds more
// than one.
std::string nestedNodes(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    s += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

// Gives a root with this many children, so the tree has children + 1 nodes. A comma goes before
// each child but the first, which keeps the list valid JSON.
std::string wideTree(int children) {
    std::string s = R"({"name": "root", "children": [)";
    for (int i = 0; i < children; ++i) s += std::string(i ? "," : "") + R"({"name": "c"})";
    return s + "]}";
}

TEST_F(LayoutTest, BadLayoutsFailCleanly) {
    struct Case {
        std::string name;
        std::string json;
        std::string reason; // a fragment of the logged line
    };
    // The limit cases are built from the constants: kMaxNodes children plus the root are 5001
    // nodes, and kMaxDepth + 1 wrappers put the leaf one step too deep. The 200000 open brackets
    // are invalid JSON as well, but the depth is what gets reported, so that check must act before
    // the missing ends are noticed.
    const std::vector<Case> cases = {
        {"malformed", R"({"name": "A", )", "not valid JSON"},
        {"root not an object", R"([1, 2])", "not an object"},
        {"node without a name", R"({"children": [{"active": true}]})", "has no name"},
        {"unknown node key", R"({"name": "A", "colour": 1})", "unknown key \"colour\""},
        {"unknown type", R"({"name": "A", "components": [{"type": "Fireworks"}]})", "unknown component type"},
        {"component without type", R"({"name": "A", "components": [{"text": "x"}]})", "has no type"},
        {"unknown property", R"({"name": "A", "components": [{"type": "Text", "txet": "x"}]})", "unknown property \"txet\""},
        {"wrong kind of value", R"({"name": "A", "rect": {"sizeDelta": "big"}})", "rect.sizeDelta must be"},
        {"bad colour", R"({"name": "A", "components": [{"type": "Image", "color": "#12"}]})", "color must be"},
        {"bad enum", R"({"name": "A", "components": [{"type": "Image", "imageType": "Fancy"}]})", "imageType must be one of"},
        {"number too large", R"({"name": "A", "rect": {"rotation": 1e400}})", ""},
        {"bad field path",
         R"({"name": "A", "components": [{"type": "NoticeController", "fields": {"contentLabel": "Nope/Label"}}]})",
         "no node at path \"Nope/Label\""},
        {"field on a node without the component",
         R"({"name": "A", "components": [{"type": "NoticeController", "fields": {"contentLabel": "B"}}], "children": [{"name": "B"}]})",
         "has no Text"},
        {"unknown field",
         R"({"name": "A", "components": [{"type": "NoticeController", "fields": {"contentLabel": "B", "ghost": "B"}}],
             "children": [{"name": "B", "components": [{"type": "Text"}]}]})",
         "unknown field \"ghost\""},
        {"missing required field", R"({"name": "A", "components": [{"type": "NoticeController"}]})",
         "missing required field \"contentLabel\""},
        {"unknown method",
         R"({"name": "A", "components": [{"type": "Button", "events": {"onClick": [{"component": "Button", "method": "explode"}]}}]})",
         "unknown method Button.explode"},
        {"handler target without the component",
         R"({"name": "A", "components": [{"type": "Button", "events": {"onClick": [{"component": "NoticeController", "method": "onClickYes"}]}}]})",
         "has no NoticeController"},
        {"handler on a bad path",
         R"({"name": "A", "components": [{"type": "Button", "events": {"onClick": [{"target": "X", "component": "Button", "method": "click"}]}}]})",
         "no node at path \"X\""},
        {"unknown event", R"({"name": "A", "components": [{"type": "Image", "events": {"onClick": []}}]})", "unknown event"},
        {"too many nodes", wideTree(LayoutAsset::kMaxNodes), "more than 5000 nodes"},
        {"too deep", nestedNodes(LayoutAsset::kMaxDepth + 1), "deeper than 64"},
        {"absurdly deep", std::string(200000, '['), "deeper than 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture cap;
        const int before = h.canvas()->childCount();
        std::string error;
        Node* n = h.load(c.json, nullptr, &error);
        EXPECT_EQ(n, nullptr);
        EXPECT_EQ(h.canvas()->childCount(), before) << "no partial object";
        // Exactly one line: a bad layout must neither fail silently nor report the same fault at
        // several levels.
        EXPECT_EQ(cap.count("[Layout]"), 1) << cap.text();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The limits themselves are allowed.
    EXPECT_NE(h.load(wideTree(LayoutAsset::kMaxNodes - 1)), nullptr);
    // kMaxNodes - 1 children and the root make exactly 5000 nodes, and here the leaf lies exactly
    // 64 steps below the root; one more of either failed above.
    EXPECT_NE(h.load(nestedNodes(LayoutAsset::kMaxDepth)), nullptr);
}

TEST_F(LayoutTest, SampleLayoutLoadsAndLaysOutItsGrid) {
    auto asset = LayoutAsset::load(std::string(SUMLACE_SOURCE_DIR) + "/assets/layouts/sample.json", h.registry());
    ASSERT_NE(asset, nullptr);
    Node* n = asset->instantiate(h.canvas());
    ASSERT_NE(n, nullptr);
    // The grid places its cells in the frame's layout pass, so positions are read only after a
    // frame has run.
    h.frame();
    Node* grid = n->find("Board/Grid");
    ASSERT_NE(grid, nullptr);
    auto* g = grid->getComponent<GridLayoutGroup>();
    ASSERT_NE(g, nullptr);
    ASSERT_GE(grid->childCount(), 2);
    // Cells in a row sit one cell plus spacing apart.
    const float dx = grid->child(1)->position().x - grid->child(0)->position().x;
    // position() counts 100 canvas units as one, hence the factor. With a cell 80 wide and a
    // spacing of 10, say, neighbours would lie 0.9 apart and give 90.
    EXPECT_NEAR(dx * 100, g->cellSize.x + g->spacing.x, 1e-2f);
    EXPECT_NE(n->find("Title")->getComponent<Text>(), nullptr);
    EXPECT_NE(n->find("Play")->getComponent<Button>(), nullptr);
}

} // namespace
} // namespace sl
