// Store grants and the store popups over the scripted purchase seam: what each grant gives,
// when the reward popup opens, Collect's rules, the hint pack and the remove-ads offer.
#include "GameFixture.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "modes/settings/SettingController.h"
#include "modes/store/HintPackController.h"
#include "modes/store/RemoveAdsController.h"
#include "modes/store/StoreRewardController.h"
#include "progress/profile/ProfileManager.h"
#include "progress/store/StoreManager.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdService.h"

namespace sl::test {
namespace {

const std::string kNoAds = "sumlace.app.noads";
const std::string kHint = "sumlace.app.hint1";

class StoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GuideUtil::SetGuideFinished(GuideStep::GuideStart);
        useBuiltTexts(); // and the catalogue with them
        Seams::setStoreScreens(std::make_shared<StoreScreens>());
        loadHome();
        EventManager::Instance().AddListener(EventManager::Keys::OnPurchaseSuccess,
                                             EventListener::named(this, "bought", [this](IEventParam* p) {
                                                 auto* purchase = dynamic_cast<PurchaseEventParam*>(p);
                                                 collected.push_back(purchase ? purchase->productId : "?");
                                             }));
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventManager::Keys::OnPurchaseSuccess,
                                                EventListener::named(this, "bought", {}));
        GameTest::TearDown();
    }
    StoreRewardController* reward() { return ui().FindUI<StoreRewardController>(); }
    void collect() {
        h().advanceSeconds(0.6f);
        ASSERT_NE(reward(), nullptr);
        tap(reward()->node()->find("PanelHolder/Panel/BtnCollect"));
        h().advanceSeconds(0.6f);
    }
    std::vector<std::string> hintReasons() const {
        std::vector<std::string> out;
        for (const auto& e : seams->analytics->itemChanges)
            out.push_back(e.itemType + " " + e.reason + " " + std::to_string(e.changeNum));
        return out;
    }
    std::vector<std::string> collected; // "OnPurchaseSuccess" product ids
};

TEST_F(StoreTest, NoAdsGrantedUnaskedSwitchesTheAdsOffAndOpensNothing) {
    StoreManager::Instance().onShowPurchaseReward(kNoAds);
    h().advanceSeconds(0.5f);
    EXPECT_TRUE(has("removeAd"));
    EXPECT_EQ(reward(), nullptr);
    EXPECT_TRUE(hintReasons().empty());
}

TEST_F(StoreTest, NoAdsAskedForFromTheSettingsIsSwitchedOffBeforeItsRewardPopupShowsItsSentence) {
    SettingController::createAndPopup(nullptr);
    h().advanceSeconds(0.6f);
    seams->probe = [this](const std::string& call) {
        if (call == "removeAd") EXPECT_EQ(reward(), nullptr) << "granted before the popup";
    };
    tap(ui().FindUI<SettingController>()->removeAdNode.get());
    seams->probe = nullptr;
    EXPECT_TRUE(StoreManager::Instance().clickBuyRemoveAds());
    EXPECT_LT(indexOf("purchase " + kNoAds), indexOf("removeAd"));
    ASSERT_NE(reward(), nullptr);
    EXPECT_TRUE(reward()->contentLabel->node()->activeSelf());
    EXPECT_FALSE(reward()->contentNode->activeSelf());
    collect();
    EXPECT_EQ(reward(), nullptr);
    EXPECT_EQ(collected, std::vector<std::string>{kNoAds});
    EXPECT_FALSE(ui().FindUI<SettingController>()->removeAdNode->activeSelf()) << "the row goes";
}

TEST_F(StoreTest, NoAdsIsStoredAndAnnouncedByTheAdLayerAndWithoutOne) {
    struct Case {
        const char* layer;
        std::shared_ptr<IAdService> ads;
    } cases[] = {{"the ad manager", std::make_shared<AdService>()}, {"no ad layer", nullptr}};
    for (const Case& c : cases) {
        LocalStorage::DeleteKey("remove_ad");
        Seams::setAds(c.ads);
        int heard = 0;
        EventManager::Instance().AddListener(EventManager::Keys::RemoveAd,
                                             EventListener::named(&heard, "heard", [&](IEventParam*) {
                                                 ++heard;
                                                 EXPECT_TRUE(ProfileManager::Instance().getRemoveAdFlag())
                                                     << c.layer << ": stored before it is announced";
                                             }));
        StoreManager::Instance().onShowPurchaseReward(kNoAds);
        EventManager::Instance().RemoveListener(EventManager::Keys::RemoveAd, EventListener::named(&heard, "heard", {}));
        EXPECT_EQ(heard, 1) << c.layer;
        EXPECT_EQ(LocalStorage::GetInt("remove_ad", 0), 1) << c.layer;
    }
    EXPECT_TRUE(AdManager::Instance().noAdFlag());
}

TEST_F(StoreTest, AHintPackGrantAddsItsTwoHintsAndShowsThemWhereverItComesFrom) {
    const int before = ProfileManager::Instance().getHintCount();
    StoreManager::Instance().onShowPurchaseReward(kHint);
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), before + 2) << "granted at once, not at Collect";
    EXPECT_EQ(hintReasons(), std::vector<std::string>{"hint buy_hint1 2"});
    ASSERT_NE(reward(), nullptr);
    EXPECT_TRUE(reward()->contentNode->activeSelf());
    EXPECT_FALSE(reward()->contentLabel->node()->activeSelf());
    EXPECT_EQ(reward()->itemCountLabel->text(), "×2");
    EXPECT_FALSE(has("removeAd"));
}

TEST_F(StoreTest, CollectWaitsHalfASecondActsOnceAndTheCallbackRunsWhenThePopupIsGone) {
    int closed = 0;
    bool goneWhenClosed = false;
    StoreRewardController::createAndPopup({Item(ItemType::Hint, 2)}, kHint, [&] {
        ++closed;
        goneWhenClosed = ui().FindUI<StoreRewardController>() == nullptr;
    });
    auto* popup = reward();
    ASSERT_NE(popup, nullptr);
    Node* button = popup->node()->find("PanelHolder/Panel/BtnCollect");
    h().advanceSeconds(0.4f);
    tap(button);
    EXPECT_TRUE(collected.empty()) << "too early";
    h().pressBack();
    h().advanceSeconds(0.2f);
    ASSERT_NE(reward(), nullptr) << "the back key does not close it";
    tap(button);
    tap(button);
    EXPECT_EQ(collected, std::vector<std::string>{kHint}) << "once, with its id";
    EXPECT_EQ(closed, 0);
    h().advanceSeconds(0.6f);
    EXPECT_EQ(reward(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(goneWhenClosed);
}

TEST_F(StoreTest, TheRewardAnimationsEndRaisesItsOwnEventAndCloses) {
    StoreRewardController::createAndPopup({Item(ItemType::Hint, 2)}, kHint, nullptr);
    int over = 0;
    EventManager::Instance().AddListener(EventManager::Keys::OnPurchaseAnimOver,
                                         EventListener::named(&over, "over", [&](IEventParam*) { ++over; }));
    reward()->onRewardAnimEnd();
    EventManager::Instance().RemoveListener(EventManager::Keys::OnPurchaseAnimOver, EventListener::named(&over, "over", {}));
    EXPECT_EQ(over, 1);
    h().advanceSeconds(0.6f);
    EXPECT_EQ(reward(), nullptr);
    EXPECT_TRUE(collected.empty());
}

TEST_F(StoreTest, AnIdOutsideTheCatalogueGrantsAndOpensNothing) {
    const int before = ProfileManager::Instance().getHintCount();
    StoreManager::Instance().onShowPurchaseReward("sumlace.app.coins500");
    h().advanceSeconds(0.5f);
    EXPECT_EQ(reward(), nullptr);
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), before);
    EXPECT_FALSE(has("removeAd"));
}

TEST_F(StoreTest, APurchaseNotGrantedGivesNothing) {
    for (PurchaseResult r : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
        seams->purchases->result = r;
        const int before = ProfileManager::Instance().getHintCount();
        EXPECT_TRUE(StoreManager::Instance().request(StoreManager::kHintPackKey));
        StoreManager::Instance().requestRemoveAds();
        h().advanceSeconds(0.5f);
        EXPECT_EQ(ProfileManager::Instance().getHintCount(), before);
        EXPECT_FALSE(has("removeAd"));
        EXPECT_EQ(reward(), nullptr);
    }
    EXPECT_EQ(count("purchase " + kHint), 2);
}

TEST_F(StoreTest, TheHintPackBuysTwoHintsAndClosesOnlyOnceTheyAreCollected) {
    const int before = ProfileManager::Instance().getHintCount();
    int closed = 0;
    HintPackController::createAndPopup([&] { ++closed; });
    h().advanceSeconds(0.5f);
    auto* pack = ui().FindUI<HintPackController>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->priceLabel->text(), "$0.99");
    tap(pack->node()->find("PanelHolder/Panel/BtnBuy"));
    EXPECT_TRUE(has("purchase " + kHint));
    EXPECT_NE(ui().FindUI<HintPackController>(), nullptr) << "open under the reward popup";
    collect();
    h().advanceSeconds(0.5f);
    EXPECT_EQ(ui().FindUI<HintPackController>(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), before + 2) << "exactly the pack's two";
    EXPECT_EQ(hintReasons(), std::vector<std::string>{"hint buy_hint1 2"});
}

TEST_F(StoreTest, AnotherProductCollectedUnderTheHintPackAddsNoHints) {
    const int before = ProfileManager::Instance().getHintCount();
    HintPackController::createAndPopup(nullptr);
    h().advanceSeconds(0.5f);
    StoreManager::Instance().requestRemoveAds();
    collect();
    EXPECT_EQ(collected, std::vector<std::string>{kNoAds});
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), before);
    EXPECT_TRUE(hintReasons().empty());
}

TEST_F(StoreTest, TheRemoveAdsOfferOpensOnlyAtTheThirdInterstitialWithAdsOn) {
    struct Case {
        int popTimes;
        bool adsOff;
        bool opens;
    } cases[] = {{3, false, true}, {2, false, false}, {4, false, false}, {3, true, false}};
    for (const Case& c : cases) {
        ProfileManager::Instance().setAdsPopTimes(c.popTimes);
        LocalStorage::SetInt("remove_ad", c.adsOff ? 1 : 0);
        int called = 0;
        auto* offer = RemoveAdsController::createAndPopup([&] { ++called; }, true);
        EXPECT_EQ(offer != nullptr, c.opens) << c.popTimes << " " << c.adsOff;
        EXPECT_EQ(called, c.opens ? 0 : 1) << "the callback at once when it does not open";
        EXPECT_EQ(ProfileManager::Instance().getAdsPopTimes(), c.opens ? 999 : c.popTimes);
        if (!offer) continue;
        EXPECT_EQ(offer->backAlpha, 0) << "over the board, no dimming";
        h().advanceSeconds(0.5f);
        tap(offer->node()->find("PanelHolder/Panel/BtnGo"));
        EXPECT_TRUE(has("purchase " + kNoAds));
        collect();
        h().advanceSeconds(0.5f);
        EXPECT_EQ(ui().FindUI<RemoveAdsController>(), nullptr) << "a collected purchase closes it";
        EXPECT_EQ(called, 1);
        EXPECT_EQ(RemoveAdsController::createAndPopup(nullptr, false), nullptr) << "not again while 999 stands";
    }
}

TEST_F(StoreTest, PricesReadAsDollarsAndCents) {
    const std::pair<int, const char*> cases[] = {{299, "$2.99"}, {99, "$0.99"}, {100, "$1.00"}, {5, "$0.05"}, {0, "$0.00"}};
    for (const auto& [cents, text] : cases) EXPECT_EQ(StoreManager::priceText(cents), text) << cents;
}

} // namespace
} // namespace sl::test
