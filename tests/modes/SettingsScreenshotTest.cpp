// The settings popup, the language chooser, the theme tip and the store's popups and purchase
// sheet drawn headless on a phone, a long phone and a tablet in both themes; the PNGs go to the
// build folder (screenshots/) for people to look at, and pixel probes check that each screen
// takes its theme's colours.
#include <cmath>
#include <filesystem>

#include "GameFixture.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/settings/ChangeThemeTipController.h"
#include "modes/settings/LocalePopupController.h"
#include "modes/settings/SettingController.h"
#include "modes/store/HintPackController.h"
#include "modes/store/RemoveAdsController.h"
#include "modes/store/StoreRewardController.h"
#include "progress/profile/ProfileManager.h"
#include "services/store/PurchaseSheetController.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Canvas.h"
#include "testkit/RenderTestEnv.h"

namespace sl::test {
namespace {

using Shot = ThemedShot;

// Every test here runs six times, on three screen sizes in both themes. SetUp brings the home page
// up in the chosen theme, a test opens its popup over it and steps past the opening animation, and
// shoot draws the scene and writes the PNG. The probes then compare single pixels with
// background() or card(), which follow the theme, or with fixed colours that are the same in both.
class SettingsShot : public GameTest, public ::testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        screenWidth = GetParam().w;
        screenHeight = GetParam().h;
        GameTest::SetUp();
        usePictureLook();
        // Comes after usePictureLook and before loadHome, so the page and the popups over it come
        // up in the theme under test.
        if (GetParam().dark) ThemeManager::Instance().changeTheme(Theme::DarkMode);
        loadHome();
        h().advanceSeconds(0.3f);
    }
    Color background() const { return GetParam().dark ? Color::hex(0x171A21) : Color::hex(0xF3F5FA); }
    Color card() const { return GetParam().dark ? Color::hex(0x262B36) : Color::white(); }
    PixelBuffer shoot(const std::string& name) {
        // Has to be in place before the frame below, which lays the texts out; otherwise that
        // layout would not use the measurements of the real fonts.
        sharedText().installMeasureHook();
        h().frame();
        // The theme is part of the file name, so the two runs of one size do not overwrite each
        // other: settings_1080x2340.png is the light one, settings_dark_1080x2340.png the dark
        // one.
        return shootScene(h().scene(), screenWidth, screenHeight,
                          name + (GetParam().dark ? "_dark_" : "_") + std::to_string(screenWidth) + "x" +
                              std::to_string(screenHeight) + ".png");
    }
    Color at(const PixelBuffer& px, Node* n, Vec2 offset = {}) { return pixelOf(px, n, offset); }
};

TEST_P(SettingsShot, SettingsPopup) {
    auto* settings = SettingController::createAndPopup(nullptr);
    ASSERT_NE(settings, nullptr);
    h().advanceSeconds(0.8f);
    const PixelBuffer px = shoot("settings");
    // The canvas is 960 units wide on every screen and its height follows the aspect ratio: 1080 x
    // 1920 gives about 1706.7, 1536 x 2048 gives 1280. The first probe lies 60 units above the
    // bottom edge, so at y = -580 on the tablet, and shows that the background reaches that far.
    const float canvasHeight = 960.f * screenHeight / screenWidth;
    EXPECT_TRUE(colorNear(at(px, settings->bgNode.get(), {0, -canvasHeight / 2 + 60}), background()));
    Node* row = settings->removeAdNode.get();
    EXPECT_TRUE(colorNear(at(px, row, {-200, 0}), Color::hex(0x3B7BF6))) << "the remove-ads row is accent blue";
    EXPECT_TRUE(colorNear(at(px, settings->soundSwitch->node()->parent(), {-200, 30}), card()));
}

TEST_P(SettingsShot, LanguageChooser) {
    LocaleManager::Instance().ChangeLanguage(22); // Japanese, to see another script in the chooser
    SettingController::createAndPopup(nullptr);
    h().advanceSeconds(0.8f);
    auto* chooser = LocalePopupController::createAndPopup();
    ASSERT_NE(chooser, nullptr);
    h().advanceSeconds(0.5f);
    const PixelBuffer px = shoot("language");
    EXPECT_TRUE(colorNear(at(px, chooser->japaneseBtn->btnSelected.get(), {-120, 0}), Color::hex(0x3B7BF6)))
        << "the current language is marked";
    EXPECT_TRUE(chooser->japaneseBtn->btnSelected->activeSelf());
    EXPECT_FALSE(chooser->englishBtn->btnSelected->activeSelf());
}

TEST_P(SettingsShot, ThemeTip) {
    // Where the board's theme button sits: 190 units in from the right, under the top.
    const Vec2 screen{960.f, 960.f * screenHeight / screenWidth};
    // The popup takes a scene position, at 100 canvas units to one. x is (480 - 190) / 100 = 2.9
    // on every screen, while y follows the height: on the tablet (640 - 96) / 100 = 5.44, on the
    // long phone (1040 - 96) / 100 = 9.44.
    auto* tip = ChangeThemeTipController::createAndPopup({(480.f - 190.f) / 100.f, (screen.y / 2 - 96.f) / 100.f, 0});
    ASSERT_NE(tip, nullptr);
    h().advanceSeconds(0.6f);
    const PixelBuffer px = shoot("theme_tip");
    // Only the outline moves with the current theme. The two previews below it are checked against
    // the same light and dark colours in both runs, so they must not be recoloured along with the
    // rest.
    Node* chosen = (GetParam().dark ? tip->darkNode : tip->lightNode).get();
    EXPECT_TRUE(colorNear(at(px, chosen, {0, 83}), Color::hex(0x3B7BF6))) << "the chosen theme is outlined";
    EXPECT_TRUE(colorNear(at(px, tip->lightNode.get(), {0, -60}), Color::hex(0xF3F5FA)));
    EXPECT_TRUE(colorNear(at(px, tip->darkNode.get(), {0, -60}), Color::hex(0x171A21)));
}

TEST_P(SettingsShot, RewardPopups) {
    const std::pair<const char*, const char*> kinds[] = {{"reward_noads", "sumlace.app.noads"},
                                                         {"reward_hint", "sumlace.app.hint1"}};
    for (const auto& [name, id] : kinds) {
        auto* reward = StoreRewardController::createAndPopup({Item(ItemType::Hint, 2)}, id, nullptr);
        ASSERT_NE(reward, nullptr);
        h().advanceSeconds(0.6f);
        const PixelBuffer px = shoot(name);
        EXPECT_TRUE(colorNear(at(px, reward->node()->find("PanelHolder/Panel/BtnCollect"), {-150, 0}), Color::hex(0x3B7BF6)));
        EXPECT_TRUE(colorNear(at(px, reward->node()->find("PanelHolder/Panel"), {-330, 0}), card()));
        // Calls the end-of-animation handler by hand and lets 0.6 s pass before the next kind is
        // created, so that one popup is not still in the other's picture.
        reward->onRewardAnimEnd();
        h().advanceSeconds(0.6f);
    }
}

TEST_P(SettingsShot, StoreOffers) {
    auto* pack = HintPackController::createAndPopup(nullptr);
    ASSERT_NE(pack, nullptr);
    h().advanceSeconds(0.6f);
    PixelBuffer px = shoot("hint_pack");
    EXPECT_TRUE(colorNear(at(px, pack->node()->find("PanelHolder/Panel"), {-330, 0}), card()));
    pack->onClose();
    h().advanceSeconds(0.6f);

    // Puts the pop count at the offer's own interval first, so that getting a popup back does not
    // depend on what was counted before.
    ProfileManager::Instance().setAdsPopTimes(RemoveAdsController::intervalAds);
    auto* offer = RemoveAdsController::createAndPopup(nullptr, false);
    ASSERT_NE(offer, nullptr);
    h().advanceSeconds(0.6f);
    px = shoot("remove_ads");
    EXPECT_TRUE(colorNear(at(px, offer->node()->find("PanelHolder/Panel/BtnGo"), {-150, 0}), Color::hex(0x3B7BF6)));
}

TEST_P(SettingsShot, PurchaseSheet) {
    // Both start at the opposite of what is expected, so a callback that never runs, or one that
    // reports a purchase, fails. The callback holds references to these locals, so the answer has
    // to come before the test returns; no time is stepped after the cancel, so it must come within
    // that call.
    bool answered = false, bought = true;
    auto* sheet = PurchaseSheetController::createAndPopup("sumlace.app.noads", [&](bool b) {
        answered = true;
        bought = b;
    });
    ASSERT_NE(sheet, nullptr);
    h().advanceSeconds(0.6f);
    const PixelBuffer px = shoot("purchase_sheet");
    EXPECT_TRUE(colorNear(at(px, sheet->node()->find("Sheet/BtnBuy"), {-300, 0}), Color::hex(0x3B7BF6)));
    EXPECT_TRUE(colorNear(at(px, sheet->node()->find("Sheet"), {-420, 40}), card()));
    EXPECT_EQ(sheet->priceLabel->text(), "$2.99");
    sheet->onClickCancel();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(bought);
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsShot,
                         ::testing::Values(Shot{1080, 1920, false}, Shot{1080, 1920, true}, Shot{1080, 2340, false},
                                           Shot{1080, 2340, true}, Shot{1536, 2048, false}, Shot{1536, 2048, true}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. Each size occurs twice, so the theme is added, as in
                             // 1080x2340_dark.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.dark ? "_dark" : "_light");
                         });

} // namespace
} // namespace sl::test
