// The settings screens reached as a player reaches them in the real app scene: the language
// chooser from the home page's settings, and the theme tip from the board's theme button.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "foundation/text/LocaleManager.h"
#include "modes/settings/ChangeThemeTipController.h"
#include "modes/settings/LocalePopupController.h"
#include "modes/settings/SettingController.h"
#include "modes/store/StoreRewardController.h"
#include "services/store/PurchaseSheetController.h"

namespace sl::test {
namespace {

// The flows tap a node, advance the harness's clock and then look the popup up by type through the
// UI manager, where a null result is how they tell that it is closed. Outcomes are read from three
// places: the labels on screen, the managers' live state and what LocalStorage holds.
class SettingsFlowTest : public GameSceneTest {
protected:
    UIManager& ui() const { return *UIManager::Instance(); }
    // Meant to be called with the home page in front, so a test that opens the settings twice
    // presses back in between. The result is null if the popup is not up after 0.8 s.
    SettingController* openSettings() {
        tapPath(game()->mainNode.get(), "Views/HomeView/centerRoot/titleRoot/BtnSetting");
        _h->advanceSeconds(0.8f);
        return ui().FindUI<SettingController>();
    }
    PurchaseSheetController* tapRemoveAds(SettingController* settings) {
        tap(settings->removeAdNode.get());
        _h->advanceSeconds(0.6f);
        return ui().FindUI<PurchaseSheetController>();
    }
    // Null covers both a wrong path and a node without a Text, so callers assert on the result
    // before reading it.
    Text* label(Node* from, const std::string& path) const {
        Node* n = from->find(path);
        return n ? n->getComponent<Text>() : nullptr;
    }
};

TEST_F(SettingsFlowTest, HomeSettingsLanguageJapaneseTurnsTheHomePageJapanese) {
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tapPath(settings->node(), "ScrollView/Viewport/Content/Links/Language");
    _h->advanceSeconds(0.5f);
    auto* chooser = ui().FindUI<LocalePopupController>();
    ASSERT_NE(chooser, nullptr);
    tap(chooser->japaneseBtn->node());
    _h->advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<LocalePopupController>(), nullptr);
    // The choice has to reach both the live manager and the store. The default of -1 makes a
    // missing key fail instead of passing for a language.
    EXPECT_EQ(LocaleManager::Instance().currentLanguage, 22);
    EXPECT_EQ(LocalStorage::GetInt(LocaleManager::STORAGE_KEY, -1), 22);
    // The settings stayed open under the chooser, so this title shows that a popup already on
    // screen is relabelled in place.
    Text* title = label(settings->node(), "TopBar/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "設定");
    snapshot("flow_settings_japanese");
    pressBack();
    _h->advanceSeconds(0.8f);
    EXPECT_EQ(ui().FindUI<SettingController>(), nullptr);
    Text* play = label(game()->newGameNode.get(), "BtnPlay/Label");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text(), "プレイ");
    EXPECT_EQ(game()->bottomText[0]->text(), LocaleManager::L("main_main"));
}

TEST_F(SettingsFlowTest, TheBoardsThemeButtonOpensTheTipThatTurnsTheBoardDark) {
    startClassicByTaps("BtnEasy");
    Node* themeButton = board()->node()->find("TopImage/ThemeButton");
    ASSERT_NE(themeButton, nullptr);
    // The node found by path must be the one the board itself holds, or the tap and the position
    // check below would be about different buttons.
    ASSERT_EQ(board()->themeNode.get(), themeButton);
    tap(themeButton);
    _h->advanceSeconds(0.6f);
    auto* tip = ui().FindUI<ChangeThemeTipController>();
    ASSERT_NE(tip, nullptr);
    EXPECT_LT(std::hypot(tip->node()->position().x - themeButton->position().x,
                         tip->node()->position().y - themeButton->position().y),
              1e-4f)
        << "at the button";
    EXPECT_TRUE(board()->isRunning()) << "the tip does not pause the game";
    snapshot("flow_theme_tip");
    tap(tip->darkNode.get());
    _h->advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<ChangeThemeTipController>(), nullptr);
    EXPECT_EQ(ThemeManager::Instance().getTheme(), Theme::DarkMode);
    // Dark is stored as 1, and the default of -1 tells an unwritten key from a stored theme.
    EXPECT_EQ(LocalStorage::GetInt("Theme", -1), 1);
    EXPECT_EQ(board()->node()->getComponent<Image>()->color(), Color::hex(0x171A21)) << "the board's background";
    snapshot("flow_board_dark");
}

TEST_F(SettingsFlowTest, RemoveAdsBoughtOnTheSheetIsCollectedAndTheAdsAreGone) {
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // The row has to be visible before the purchase, otherwise finding it hidden afterwards would
    // prove nothing.
    ASSERT_TRUE(settings->removeAdNode->activeSelf());
    auto* sheet = tapRemoveAds(settings);
    ASSERT_NE(sheet, nullptr) << "the desktop store shows its sheet";
    EXPECT_EQ(sheet->nameLabel->text(), "Remove Ads");
    EXPECT_EQ(sheet->priceLabel->text(), "$2.99");
    snapshot("flow_purchase_sheet");
    tapPath(sheet->node(), "Sheet/BtnBuy");
    _h->advanceSeconds(0.8f);
    EXPECT_EQ(ui().FindUI<PurchaseSheetController>(), nullptr);
    // Read while the reward popup is still waiting, so the purchase is shown not to depend on the
    // Collect tap.
    EXPECT_EQ(LocalStorage::GetInt("remove_ad", 0), 1) << "ads off before Collect";
    auto* reward = ui().FindUI<StoreRewardController>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->contentLabel->node()->activeSelf());
    snapshot("flow_purchase_reward");
    tapPath(reward->node(), "PanelHolder/Panel/BtnCollect");
    _h->advanceSeconds(0.8f);
    EXPECT_EQ(ui().FindUI<StoreRewardController>(), nullptr);
    EXPECT_FALSE(settings->removeAdNode->activeSelf()) << "the row goes";
    EXPECT_TRUE(AdManager::Instance().noAdFlag());
    EXPECT_FALSE(SdkServices::ads().isBannerShown());
    pressBack();
    _h->advanceSeconds(0.8f);
    // The first popup was closed, so its pointer is replaced by the new one. The row's state now
    // has to come from the purchase, not from what Collect did to the open popup.
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->removeAdNode->activeSelf()) << "and stays gone";
}

TEST_F(SettingsFlowTest, TheSheetLeftWithoutBuyingGrantsNothing) {
    // Both rounds share one scene and one store, so the second one also relies on the first
    // leaving the flag at 0 and the home page in front.
    for (const char* how : {"cancel", "back"}) {
        auto* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        auto* sheet = tapRemoveAds(settings);
        ASSERT_NE(sheet, nullptr) << how;
        if (std::string(how) == "cancel") tapPath(sheet->node(), "Sheet/BtnCancel");
        else pressBack();
        _h->advanceSeconds(0.8f);
        EXPECT_EQ(ui().FindUI<PurchaseSheetController>(), nullptr) << how;
        EXPECT_EQ(ui().FindUI<StoreRewardController>(), nullptr) << how;
        EXPECT_EQ(LocalStorage::GetInt("remove_ad", 0), 0) << how;
        EXPECT_TRUE(settings->removeAdNode->activeSelf()) << how;
        // One back press may close only the sheet on top. The next press then closes the settings,
        // which readies the home page for the following round.
        ASSERT_NE(ui().FindUI<SettingController>(), nullptr) << how << ": the settings stay";
        pressBack();
        _h->advanceSeconds(0.8f);
    }
}

TEST_F(SettingsFlowTest, TheSettingsStartActionOpensThePopupOverTheHomePage) {
    ASSERT_TRUE(app::isStartAction("settings"));
    ASSERT_TRUE(app::applyStartAction(_scene, "settings"));
    _h->advanceSeconds(0.8f);
    EXPECT_NE(ui().FindUI<SettingController>(), nullptr);
    // The main node must still be active, since the popup is laid over the home page and does not
    // replace it.
    EXPECT_TRUE(game()->mainNode->activeInHierarchy());
}

} // namespace
} // namespace sl::test
