// The settings popup, the language chooser and the theme tip, played through their packed
// layouts over the home page: what each switch and button stores and fires, and what the
// screens show.
#include <cmath>
#include <filesystem>

#include "GameFixture.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/Config.h"
#include "foundation/core/DeviceHelper.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/popups/TutorialController.h"
#include "modes/settings/ChangeThemeTipController.h"
#include "modes/settings/LocalePopupController.h"
#include "modes/settings/SettingController.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlOpener.h"
#include "progress/profile/ProfileManager.h"

namespace sl::test {
namespace {

// Taps the nodes of the three popups and reads what comes out: stored keys, the managers' state,
// bus events, label texts and node positions. The fixture finishes the tutorial step and loads the
// texts before a popup opens, and its open helpers load the home page if needed and step past the
// opening animation. Time moves only when stepped, so a test can also look at a popup halfway
// through a slide. This constant leads from the settings popup's root to its scrolling rows; the
// top bar lies outside it.
const std::string kContent = "ScrollView/Viewport/Content/";

// Leaves z out, so two nodes at different depths still count as being in the same place.
float distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Counts the bus events of one name while it lives.
class Heard {
public:
    // The lambda keeps `this`, so a Heard must stay where it was made and leave the bus before it
    // dies. Events fired before it is built are not counted, which is why the tests create it only
    // after their own preparation.
    explicit Heard(std::string name) : _name(std::move(name)) {
        EventManager::Instance().AddListener(_name, EventListener::named(this, "heard", [this](IEventParam* p) {
                                                 ++count;
                                                 // The cast gives null for a null parameter and for
                                                 // another event's type, so such events are counted
                                                 // without adding an id.
                                                 if (auto* purchase = dynamic_cast<PurchaseEventParam*>(p))
                                                     ids.push_back(purchase->productId);
                                             }));
    }
    // A listener is named by its owner and its name, so the same pair with an empty function is
    // enough to take it off. Left on the bus, it would later write into a dead object.
    ~Heard() { EventManager::Instance().RemoveListener(_name, EventListener::named(this, "heard", {})); }
    int count = 0;
    // Filled by purchase events alone, in the order heard; for other events it stays empty while
    // `count` grows.
    std::vector<std::string> ids;

private:
    std::string _name;
};

class SettingsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GuideUtil::SetGuideFinished(GuideStep::GuideStart);
        useBuiltTexts(); // every language's texts, as the game packs them
    }

    SettingController* openSettings() {
        // `game` is null until a home page is loaded. The check lets a test load the page itself
        // first, or open the settings a second time, without putting another page beside the
        // first.
        if (!game) loadHome();
        tapPath("SceneLayer/HomePage/mainNode/Views/HomeView/centerRoot/titleRoot/BtnSetting");
        h().advanceSeconds(0.6f); // slide-in
        return ui().FindUI<SettingController>();
    }
    Node* part(UIBase* screen, const std::string& path) {
        // A null screen is let through, so a popup that did not open is reported with the path
        // that was wanted. EXPECT does not stop the test, so a caller may still get null back.
        Node* n = screen ? screen->node()->find(path) : nullptr;
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    void tapPart(UIBase* screen, const std::string& path) { tap(part(screen, path)); }

    LocalePopupController* openChooser(SettingController* settings) {
        tapPart(settings, kContent + "Links/Language");
        h().advanceSeconds(0.5f);
        return ui().FindUI<LocalePopupController>();
    }
    // Created directly at a fixed position instead of through a button. The 0.6 s also takes the
    // tip past its first half second, in which a tap outside does not close it.
    ChangeThemeTipController* openTip() {
        if (!game) loadHome();
        auto* tip = ChangeThemeTipController::createAndPopup({1.5f, 6.f, 0});
        h().advanceSeconds(0.6f);
        return tip;
    }
};

TEST_F(SettingsTest, EachSwitchStoresItsFlipFromAnEmptyStoreAndASecondTapFlipsBack) {
    struct Case {
        const char* row;
        const char* key;
        int stored; // after the first tap
    } cases[] = {{"Sound/SoundSwitch", "sound", 0},
                 {"Vibration/VibrateSwitch", "VibrateOn", 0},
                 {"AutoCheck/AutoCheckSwitch", "autoCheck", 0},
                 {"AutoSubmit/AutoSubmitSwitch", "autoSubmit", 1}};
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    for (const Case& c : cases) {
        // The key must be absent, or the state read below would be a stored value and not the
        // switch's default.
        ASSERT_FALSE(LocalStorage::HasKey(c.key)) << c.key;
        Node* sw = part(settings, kContent + "Switches/" + c.row);
        auto* widget = sw->getComponent<SlideSwitch>();
        ASSERT_NE(widget, nullptr);
        const bool wasOn = widget->isOn();
        // The first tap stores the opposite of the default, so a stored 0 means the switch began
        // on. Sound begins on and goes to 0; AutoSubmit begins off and goes to 1.
        EXPECT_EQ(wasOn, c.stored == 0) << c.key << " shows its default";
        tap(sw);
        h().advanceSeconds(0.3f);
        // The default -1 is neither of the stored values, so a tap that wrote nothing cannot pass.
        EXPECT_EQ(LocalStorage::GetInt(c.key, -1), c.stored) << c.key;
        EXPECT_EQ(widget->isOn(), !wasOn) << c.key;
        // The knob rests at 34 when on and at -34 when off. AutoSubmit goes from -34 to 34 on the
        // first tap and back on the second.
        EXPECT_FLOAT_EQ(part(settings, kContent + "Switches/" + c.row + "/Knob")->localPosition().x, wasOn ? -34.f : 34.f)
            << c.key << ": the knob slid to the other end";
        tap(sw);
        h().advanceSeconds(0.3f);
        EXPECT_EQ(LocalStorage::GetInt(c.key, -1), 1 - c.stored) << c.key << " toggled twice";
        EXPECT_EQ(widget->isOn(), wasOn) << c.key;
        EXPECT_FLOAT_EQ(part(settings, kContent + "Switches/" + c.row + "/Knob")->localPosition().x, wasOn ? 34.f : -34.f);
    }
    EXPECT_TRUE(AudioManager::Instance().getSoundSwitch()) << "sound back on";
}

TEST_F(SettingsTest, TheSwitchSlidesInAFifthOfASecond) {
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    auto* widget = part(settings, kContent + "Switches/AutoSubmit/AutoSubmitSwitch")->getComponent<SlideSwitch>();
    ASSERT_FALSE(widget->isOn());
    widget->onClick();
    // Half of the 0.2 s slide. The position and the alpha are only checked to lie strictly between
    // their ends, which leaves the easing free; the next 0.15 s bring the total to 0.25 s, past
    // the end, where exact values are due.
    h().advanceSeconds(0.1f);
    const float halfway = widget->switchNode->localPosition().x;
    EXPECT_GT(halfway, -34.f);
    EXPECT_LT(halfway, 34.f);
    EXPECT_GT(widget->onImageBack->alpha(), 0.f);
    EXPECT_LT(widget->onImageBack->alpha(), 1.f);
    h().advanceSeconds(0.15f);
    EXPECT_FLOAT_EQ(widget->switchNode->localPosition().x, 34.f);
    EXPECT_FLOAT_EQ(widget->onImageBack->alpha(), 1.f);
}

TEST_F(SettingsTest, OpeningShowsTheStoredValuesAndLogsTheAudioSwitches) {
    LocalStorage::SetInt("sound", 0);
    LocalStorage::SetInt("autoSubmit", 1);
    LocalStorage::SetInt("autoCheck", 0);
    loadHome();
    // The managers are singletons that keep their values in memory, so they read the store again
    // after the values above were written. The popup then has to show these and not what was held
    // before.
    AudioManager::Instance().init();
    ProfileManager::Instance().initDataFromLocal();
    // Starts just before the popup opens, so the lines found were logged by the opening. Vibration
    // was not stored above, so its line and its switch show the default, on.
    LogCapture log;
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(log.contains("isSoundOn == False"));
    EXPECT_TRUE(log.contains("isVibrateOn == True"));
    EXPECT_FALSE(settings->soundSwitch->isOn());
    EXPECT_TRUE(settings->vibrateSwitch->isOn());
    EXPECT_FALSE(settings->autoCheckSwitch->isOn());
    EXPECT_TRUE(settings->autoSubmitSwitch->isOn());
    EXPECT_FLOAT_EQ(settings->soundSwitch->onImageBack->alpha(), 0.f) << "shown without a slide";
    EXPECT_EQ(settings->versionLabel->text(), "v" + DeviceInfo::appVersion());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(settings->versionLabel->text().rfind("v0.", 0), 0u);
}

TEST_F(SettingsTest, TheRemoveAdsRowShowsOnlyWhileAdsAreOn) {
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->removeAdNode->activeSelf());
    // The product bought is a hint item and not the one that removes ads, and the row has to go
    // all the same. The event object lives on the stack, and the check follows with no time
    // stepped, so the listeners must act within TriggerEvent.
    PurchaseEventParam bought("sumlace.app.hint1");
    EventManager::Instance().TriggerEvent(EventManager::Keys::OnPurchaseSuccess, &bought);
    EXPECT_FALSE(settings->removeAdNode->activeSelf()) << "hidden at once by a purchase";
    tapPart(settings, "TopBar/BtnClose");
    h().advanceSeconds(0.6f);

    // Written while the popup is closed: the row's state is decided anew at each opening, this
    // time from the store and without any event.
    LocalStorage::SetInt("remove_ad", 1);
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->removeAdNode->activeSelf()) << "ads off: no row";
}

TEST_F(SettingsTest, PrivacyAndTermsOpenTheirPagesAsOneArgumentEach) {
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(AppSettings::merge(std::filesystem::path(SUMLACE_SOURCE_DIR) / "assets/config/settings.json"));
    // Without this check two empty addresses would compare equal below and the test would prove
    // nothing.
    ASSERT_FALSE(Config::privacyUrl().empty());
    tapPart(settings, kContent + "Links/Privacy");
    tapPart(settings, kContent + "Links/Terms");
    // Each launch is recorded as a list of the program and one argument. The address must arrive
    // whole as that argument, so characters such as & or ? in it are not split off or read as part
    // of a command.
    const std::vector<std::vector<std::string>> want = {{UrlOpener::program(), Config::privacyUrl()},
                                                        {UrlOpener::program(), Config::termsUrl()}};
    EXPECT_EQ(h().urls().launches, want);
}

TEST_F(SettingsTest, HowToPlayOpensOverTheSettings) {
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tapPart(settings, kContent + "Links/HowToPlay");
    h().advanceSeconds(0.5f);
    EXPECT_NE(ui().FindUI<TutorialController>(), nullptr);
    EXPECT_NE(ui().FindUI<SettingController>(), nullptr);
}

TEST_F(SettingsTest, TheCallbackRunsOnceThePopupIsGoneAndItsListenersWithIt) {
    loadHome();
    auto& bus = EventManager::Instance();
    // Other objects may listen to the same event, so the count is taken before the popup opens and
    // compared as a difference: one more while it is open, the same again once it is gone.
    const size_t purchaseListeners = bus.listenerCount(EventManager::Keys::OnPurchaseSuccess);
    // -1 means the callback never ran, 0 that it ran with the popup already gone, 1 that it ran
    // while the popup could still be found.
    int calledWhileOpen = -1, called = 0;
    SettingController::createAndPopup([&] {
        ++called;
        calledWhileOpen = ui().FindUI<SettingController>() != nullptr;
    });
    h().advanceSeconds(0.6f);
    EXPECT_EQ(bus.listenerCount(EventManager::Keys::OnPurchaseSuccess), purchaseListeners + 1);
    h().pressBack();
    h().advanceSeconds(0.1f);
    EXPECT_EQ(called, 0) << "still sliding away";
    h().advanceSeconds(0.6f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(calledWhileOpen, 0);
    EXPECT_EQ(bus.listenerCount(EventManager::Keys::OnPurchaseSuccess), purchaseListeners);
}

TEST_F(SettingsTest, TheScrollAreaFillsTheScreenUnderTheTopBar) {
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    const Vec2 screen = DeviceHelper::Instance()->getUIScreenSize();
    // The scroll area gets what is left under the 152-unit top bar, moved by the safe-area offset.
    // With a zero offset, a 1080 x 1920 screen is about 1706.7 units high and leaves about 1554.7.
    const float c = screen.y - 152.f + DeviceHelper::Instance()->getSafeAreaOffset(1).y;
    EXPECT_EQ(settings->scrollView->node()->sizeDelta(), Vec2(960.f, c));
    // The content is never lower than 1480 units. At about 1554.7 it just fills the view; on a
    // shorter screen it keeps 1480 and can be scrolled.
    EXPECT_EQ(settings->scrollView->content()->sizeDelta(), Vec2(960.f, std::max(c, 1480.f)));
    EXPECT_EQ(settings->bgNode->sizeDelta(), screen);
}

// --- the language chooser ---

TEST_F(SettingsTest, TheChooserOffersFourteenLanguagesInItsOrderWithTheCurrentOneSelected) {
    auto* chooser = openChooser(openSettings());
    ASSERT_NE(chooser, nullptr);
    // Holds pointers to the popup's own references, with the name each button should show. The
    // null for Arabic skips the comparison with a literal; that button's labels are still compared
    // with the locale manager's text.
    const std::pair<Ref<LocaleBtnController>*, const char*> buttons[] = {
        {&chooser->englishBtn, "English"},   {&chooser->germanBtn, "Deutsch"},
        {&chooser->portugueseBtn, "Português"}, {&chooser->frenchBtn, "Français"},
        {&chooser->spanishBtn, "Español"},   {&chooser->indonesiaBtn, "Indonesia"},
        {&chooser->chineseBtn, "繁體中文"},   {&chooser->chineseSimplifiedBtn, "简体中文"},
        {&chooser->polishBtn, "Polskie"},    {&chooser->italianBtn, "Italiano"},
        {&chooser->japaneseBtn, "日本語"},    {&chooser->koreanBtn, "한국어"},
        {&chooser->thaiBtn, "ไทย"},          {&chooser->arabicBtn, nullptr}};
    // Runs parallel to `buttons`, so a language added to one needs its number at the same place in
    // the other. English is 10, the current language here.
    const int languages[] = {10, 15, 28, 14, 34, 20, 41, 40, 27, 21, 22, 23, 36, 1};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        LocaleBtnController* b = buttons[i].first->get();
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->language(), languages[i]);
        const std::string name = LocaleManager::Instance().GetLanguageText(languages[i]);
        if (buttons[i].second) {
            EXPECT_EQ(name, buttons[i].second);
        }
        EXPECT_EQ(b->text->text(), name);
        EXPECT_EQ(b->textSelected->text(), name);
        // Each button has two faces with the same text, and exactly one is active: the selected
        // face for the current language, the plain one for the other thirteen.
        EXPECT_EQ(b->btnSelected->activeSelf(), languages[i] == 10) << name;
        EXPECT_EQ(b->btn->activeSelf(), languages[i] != 10) << name;
    }
}

TEST_F(SettingsTest, ChoosingTheCurrentLanguageStoresAndFiresNothingAndCloses) {
    // The simplified Chinese button carries 40, yet 6 counts as the same language. With 6 current,
    // a tap on it must leave 6 in place and not turn it into 40.
    struct Case {
        int current;
        const char* button;
    } cases[] = {{10, "EnglishBtn"}, {6, "ChineseSimplifiedBtn"}, {40, "ChineseSimplifiedBtn"}};
    loadHome();
    for (const Case& c : cases) {
        // Sets the field directly and clears the key, so nothing is stored or announced before the
        // tap. A key found afterwards could only come from the choice.
        LocaleManager::Instance().currentLanguage = c.current;
        LocalStorage::DeleteKey(LocaleManager::STORAGE_KEY);
        LocalePopupController::createAndPopup();
        h().advanceSeconds(0.5f);
        auto* chooser = ui().FindUI<LocalePopupController>();
        ASSERT_NE(chooser, nullptr);
        // Made anew on each pass, so every case counts from zero.
        Heard changed(EventManager::Keys::LanguageChanged);
        tapPart(chooser, std::string("PanelHolder/Panel/Languages/") + c.button);
        h().advanceSeconds(0.5f);
        EXPECT_EQ(changed.count, 0) << c.current;
        EXPECT_FALSE(LocalStorage::HasKey(LocaleManager::STORAGE_KEY)) << c.current;
        EXPECT_EQ(LocaleManager::Instance().currentLanguage, c.current);
        EXPECT_EQ(ui().FindUI<LocalePopupController>(), nullptr) << "closed anyway";
    }
}

TEST_F(SettingsTest, ChoosingFrenchChangesEveryTextAtOnce) {
    auto* settings = openSettings();
    auto* chooser = openChooser(settings);
    ASSERT_NE(chooser, nullptr);
    Heard changed(EventManager::Keys::LanguageChanged);
    tap(chooser->frenchBtn->node());
    // German would store 15. The chooser is still sliding away when this tap comes, and the count
    // of 1 and the stored 14 show that the first choice holds.
    tap(chooser->germanBtn->node()); // a second choice while it closes changes nothing
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(LocalStorage::GetInt(LocaleManager::STORAGE_KEY, -1), 14);
    // One frame is enough for the labels to change, well before the chooser is gone; neither the
    // home page nor the settings are opened again.
    h().frame();
    EXPECT_EQ(mainRoot()
                  ->find("SceneLayer/HomePage/mainNode/Views/HomeView/centerRoot/btnRoot/newGameNode/BtnPlay/Label")
                  ->getComponent<Text>()
                  ->text(),
              "Jouer");
    EXPECT_EQ(part(settings, "TopBar/Title")->getComponent<Text>()->text(), "Paramètres")
        << "the open settings follow too";
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<LocalePopupController>(), nullptr);
    // Checked again after the close, so the German tap was dropped and not merely put off until
    // the animation ended.
    EXPECT_EQ(changed.count, 1);
}

// --- the theme tip ---

TEST_F(SettingsTest, TheThemeTipChangesOnlyAnotherThemeAndThenCloses) {
    ThemeManager::Instance().changeTheme(Theme::DarkMode);
    auto* tip = openTip();
    ASSERT_NE(tip, nullptr);
    // Compares scene positions, so the mark and the choice need not share a parent; the small
    // tolerance takes up float rounding.
    EXPECT_LT(distance(tip->selectNode->position(), tip->darkNode->position()), 1e-4f) << "the dark choice is marked";
    // Built after the switch to dark above, so that change is not counted.
    Heard themes(EventManager::Keys::ThemeChange);
    tap(tip->darkNode.get());
    h().advanceSeconds(0.5f);
    EXPECT_EQ(themes.count, 0);
    // Unlike the language chooser, which closes on the current choice too, the tip stays until the
    // other theme is chosen.
    ASSERT_NE(ui().FindUI<ChangeThemeTipController>(), nullptr) << "Dark while dark leaves it open";
    tap(tip->lightNode.get());
    EXPECT_EQ(themes.count, 1);
    EXPECT_EQ(ThemeManager::Instance().getTheme(), Theme::LightMode);
    EXPECT_EQ(LocalStorage::GetInt("Theme", -1), 0);
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<ChangeThemeTipController>(), nullptr);
}

TEST_F(SettingsTest, FontSizeAndDivisionToggleAndTheTipStaysOpen) {
    auto* tip = openTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->divisionType1->activeSelf());
    EXPECT_FALSE(tip->divisionType2->activeSelf());
    EXPECT_FALSE(tip->fontSizeSwitch->isOn());
    tap(tip->fontSizeSwitch->node());
    // The two division marks take turns being active, so the tap goes to their parent. The first
    // mark stands for Classic and the second for Slash.
    tap(tip->divisionType1->parent());
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ThemeManager::Instance().getFontSize(), FontSize::Large);
    EXPECT_EQ(ThemeManager::Instance().getDivisionType(), DivisionType::Slash);
    EXPECT_TRUE(tip->fontSizeSwitch->isOn());
    EXPECT_FLOAT_EQ(tip->fontSizeSwitch->switchNode->localPosition().x, 34.f);
    EXPECT_FALSE(tip->divisionType1->activeSelf());
    EXPECT_TRUE(tip->divisionType2->activeSelf());
    EXPECT_NE(ui().FindUI<ChangeThemeTipController>(), nullptr);
    tap(tip->fontSizeSwitch->node());
    tap(tip->divisionType2->parent());
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ThemeManager::Instance().getFontSize(), FontSize::Normal);
    EXPECT_EQ(ThemeManager::Instance().getDivisionType(), DivisionType::Classic);
    // Both settings are back at their defaults, so the -1 default is what proves that the second
    // toggle was written: a missing key would give -1 and not 0.
    EXPECT_EQ(LocalStorage::GetInt("FontSize", -1), 0);
    EXPECT_EQ(LocalStorage::GetInt("Division", -1), 0);
}

TEST_F(SettingsTest, ATapOutsideTheTipClosesItOnlyAfterHalfASecond) {
    loadHome();
    // Created here and not through openTip, whose 0.6 s would already have passed the half second
    // under test. Just one frame runs before the first tap.
    ChangeThemeTipController::createAndPopup({1.5f, 6.f, 0});
    h().frame();
    const Vec2 outside{20.f, 20.f}; // the bottom-left corner of the screen
    h().tapAt(outside);
    // At 0.3 s the tip is still there, so the early tap was dropped. Another 0.3 s makes 0.6 s,
    // past the limit, and the same tap now closes it.
    h().advanceSeconds(0.3f);
    EXPECT_NE(ui().FindUI<ChangeThemeTipController>(), nullptr) << "too early";
    h().advanceSeconds(0.3f);
    h().tapAt(outside);
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<ChangeThemeTipController>(), nullptr);
}

TEST_F(SettingsTest, TheTipOpensWhereItIsAsked) {
    auto* tip = openTip();
    ASSERT_NE(tip, nullptr);
    // Read after the opening animation, so the tip must come to rest at the point it was given.
    // Only x and y are compared.
    EXPECT_EQ(tip->node()->position().xy(), Vec2(1.5f, 6.f));
}

} // namespace
} // namespace sl::test
