/*
 * Drives the theme manager and the widgets that follow it. A change goes from the manager to the
 * settings store and out as an event, and each live widget then recolours itself or swaps its
 * sprite. Stored values take effect only through init, and widgets need a frame to start before
 * they react. The store, the event bus and the manager are shared through the app context, which
 * the fixture renews for each test.
 */
#include <gtest/gtest.h>

#include "platform/core/AppContext.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/ThemeComponents.h"
#include "foundation/look/ThemeManager.h"
#include "platform/store/SettingsStore.h"
#include "testkit/EngineHarness.h"

namespace sl {
namespace {

class Themes : public ::testing::Test {
protected:
    AppContext::Scope context; // the store, the bus and the theme start fresh
    // Returns the position in counters and not the number of events, so tests read
    // *counters[index]. Listener and vector share each counter, so it stays valid when the vector
    // grows or goes away before the bus.
    int count(const char* event) {
        auto n = std::make_shared<int>(0);
        EventManager::Instance().AddListener(event, EventListener::named(this, event, [n](IEventParam*) { ++*n; }));
        counters.push_back(n);
        return static_cast<int>(counters.size()) - 1;
    }
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(Themes, EachRealChangeIsStoredAndAnnouncedOnce) {
    const int theme = count("ThemeChange"), sign = count("SignChange"), font = count("FontSizeChange");
    auto& tm = ThemeManager::Instance();
    tm.init();
    tm.changeTheme(Theme::DarkMode);
    // The repeat must neither store nor announce anything, so the count below is 1 and not 2.
    tm.changeTheme(Theme::DarkMode);
    EXPECT_EQ(*counters[theme], 1);
    // Themes are stored as numbers, 1 for dark and 0 for light. The default of -1 makes a missing
    // key visible.
    EXPECT_EQ(LocalStorage::GetInt("Theme", -1), 1);
    tm.changeTheme(Theme::LightMode);
    EXPECT_EQ(*counters[theme], 2);
    EXPECT_EQ(LocalStorage::GetInt("Theme", -1), 0);

    tm.changeDivisionType(DivisionType::Classic); // already the value: nothing
    EXPECT_EQ(*counters[sign], 0);
    // Setting the value already held does not even create the key.
    EXPECT_FALSE(LocalStorage::HasKey("Division"));
    tm.changeDivisionType(DivisionType::Slash);
    tm.changeFontSize(FontSize::Large);
    EXPECT_EQ(*counters[sign], 1);
    EXPECT_EQ(*counters[font], 1);
    EXPECT_EQ(*counters[theme], 2) << "other changes do not announce a theme change";
    EXPECT_EQ(LocalStorage::GetInt("Division", -1), 1);
    EXPECT_EQ(LocalStorage::GetInt("FontSize", -1), 1);
}

TEST_F(Themes, InitReadsStoredValuesAsTheyAre) {
    LocalStorage::SetInt("Theme", 1);
    LocalStorage::SetInt("Division", 1);
    // No check against the known sizes is made on loading: 7 comes back as 7.
    LocalStorage::SetInt("FontSize", 7);
    auto& tm = ThemeManager::Instance();
    EXPECT_EQ(tm.getTheme(), Theme::LightMode) << "nothing is read before init";
    tm.init();
    EXPECT_EQ(tm.getTheme(), Theme::DarkMode);
    EXPECT_EQ(tm.getDivisionType(), DivisionType::Slash);
    EXPECT_EQ(static_cast<int>(tm.getFontSize()), 7);
    // Both colours are black even though the dark theme is now active.
    EXPECT_EQ(tm.getLightColor(), Color::black());
    EXPECT_EQ(tm.getDarkColor(), Color::black());
}

class ThemedWidgets : public Themes {
protected:
    // The base class part is built first and destroyed last, so the harness lives entirely inside
    // the fresh context.
    test::EngineHarness h;
};

TEST_F(ThemedWidgets, ColorImageKeepsLayoutColourUntilTheThemeComesBack) {
    Node* n = Node::create("Panel", h.canvas());
    auto* img = n->addComponent<Image>();
    // Different from both theme colours, so the checks can tell whether the layout or the theme
    // set it.
    img->setColor(Color::hex(0x123456));
    auto* themed = n->addComponent<ThemeColorImage>();
    themed->lightModeColor = Color::hex(0xF3F5FA);
    themed->darkModeColor = Color::hex(0x171A21);
    // This frame starts the component; from here on it hears theme changes.
    h.frame();
    EXPECT_EQ(img->color(), Color::hex(0x123456)) << "light at start: the layout's colour stays";
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    EXPECT_EQ(img->color(), Color::hex(0x171A21));
    ThemeManager::Instance().changeTheme(Theme::LightMode);
    EXPECT_EQ(img->color(), Color::hex(0xF3F5FA));
}

TEST_F(ThemedWidgets, WidgetsMadeInTheDarkThemeStartDark) {
    // The change is announced before the widget exists, so the widget has to ask for the current
    // theme when it starts.
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    Node* n = Node::create("Icon", h.canvas());
    auto* img = n->addComponent<Image>();
    img->setSprite("common_atlas", "layout_sprite");
    auto* themed = n->addComponent<ThemeImage>();
    themed->lightImage = {"common_atlas", "sun"};
    themed->darkImage = {"common_atlas", "moon"};
    h.frame();
    EXPECT_EQ(img->sprite(), "moon");
    ThemeManager::Instance().changeTheme(Theme::LightMode);
    EXPECT_EQ(img->sprite(), "sun");
    EXPECT_EQ(img->atlas(), "common_atlas");
}

TEST_F(ThemedWidgets, TextFollowsTheThemeOrStaysBlackWithDefaultColour) {
    Node* a = Node::create("Title", h.canvas());
    auto* title = a->addComponent<Text>();
    auto* t1 = a->addComponent<ThemeText>();
    Node* b = Node::create("Plain", h.canvas());
    auto* plain = b->addComponent<Text>();
    auto* t2 = b->addComponent<ThemeText>();
    // This flag is the only difference between the two labels, and it keeps the second one black
    // through both changes.
    t2->useDefaultColor = true;
    h.frame();
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    // Compared with the component's own fields, so the test does not depend on which default
    // colours it has.
    EXPECT_EQ(title->color(), t1->darkModeColor);
    EXPECT_EQ(plain->color(), Color::black());
    ThemeManager::Instance().changeTheme(Theme::LightMode);
    EXPECT_EQ(title->color(), t1->lightModeColor);
    EXPECT_EQ(plain->color(), Color::black());
}

TEST_F(ThemedWidgets, UnknownThemeNumberCountsAsDarkAndRawImageOnlyRecords) {
    Node* n = Node::create("Raw", h.canvas());
    n->addComponent<RawImage>()->setTexture("board");
    auto* raw = n->addComponent<ThemeRawImage>();
    auto* img = n->addComponent<Image>();
    auto* col = n->addComponent<ThemeColorImage>();
    h.frame();
    // The number is put in the store directly, read by init and then announced by hand, since this
    // path does not go through changeTheme.
    LocalStorage::SetInt("Theme", 5);
    ThemeManager::Instance().init();
    EventManager::Instance().TriggerEvent("ThemeChange");
    EXPECT_EQ(static_cast<int>(raw->appliedTheme()), 5);
    EXPECT_EQ(n->getComponent<RawImage>()->texture(), "board");
    // Everything other than light is drawn dark, so the unknown 5 gets the dark colour. The raw
    // image just notes the number and keeps its texture.
    EXPECT_EQ(img->color(), col->darkModeColor);
}

TEST_F(ThemedWidgets, DestroyedWidgetStopsListening) {
    Node* n = Node::create("Gone", h.canvas());
    n->addComponent<Image>();
    n->addComponent<ThemeColorImage>();
    h.frame();
    // Taken after the frame, so the widget's own listener is included, and compared as a
    // difference because others may be listening too.
    const size_t before = EventManager::Instance().listenerCount("ThemeChange");
    n->destroy();
    // Checked without another frame: destroying the node has to remove the listener at once.
    EXPECT_EQ(EventManager::Instance().listenerCount("ThemeChange"), before - 1);
    ThemeManager::Instance().changeTheme(Theme::DarkMode); // must not touch the dead widget
}

} // namespace
} // namespace sl
