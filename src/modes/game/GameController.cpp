/*
 * Runs the home page and the way from it to the board and back. _bottomIndex is the state the tabs
 * share: it decides the position of the views, the look of the buttons and the style of the status
 * bar. The classic save in LocalStorage decides between the continue and new game blocks, and
 * refreshUI reads it afresh on each return through fadeIn or onHome. Managers must be set up
 * before the page is drawn, since the page reads what they loaded. Callbacks that may come late
 * hold a Ref to the controller and check it first.
 */
#include "modes/game/GameController.h"

#include <algorithm>
#include <memory>

#include "board/BoardDevice.h"
#include "board/MathController.h"
#include "foundation/content/AtlasLoader.h"
#include "foundation/content/ResManager.h"
#include "foundation/core/Config.h"
#include "foundation/core/DeviceHelper.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/NetworkUtil.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/core/UtilNotifications.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UILayoutBridge.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/dialogs/NoNetWorkController.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "modes/endless/EndlessContinueController.h"
#include "modes/settings/SettingController.h"
#include "modes/statistics/StatisticsController.h"
#include "platform/scene/Scene.h"
#include "modes/game/StatusNavigationBar.h"
#include "modes/popups/GameSelectController.h"
#include "modes/postcard/PostCardPart.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/FrameRate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetTweens.h"
#include "progress/activities/ActivityManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"

namespace sl {

namespace {


// By tab index. The plain name is the selected sprite; refreshBottomButton adds "_1" for the
// unselected one.
const char* kTabIcons[3] = {"home_btn", "home_daily_btn", "home_statistics_btn"};

constexpr Color kTabSelected = Color(45 / 255.f, 109 / 255.f, 236 / 255.f, 1);
constexpr Color kTabNormal = Color(147 / 255.f, 148 / 255.f, 149 / 255.f, 1);

void noop() {}

// Kept between stacked cards, and both below and above the sample board.
constexpr float kBandGap = 10.f;

// Tells whether the list takes up height in the band: one active direct child is enough, and a
// list with hidden children counts as empty.
bool showsACard(const Node* list) {
    if (!list) return false;
    for (const auto& c : list->children())
        if (c && c->activeSelf()) return true;
    return false;
}

} // namespace

// --- when the main scene loads ---

void GameController::awake() {
    // The desktop renderer runs without vsync and input takes one pointer at a time already.
    FrameRate::setTarget(30);
    LocaleManager::Instance().Init();
    LocaleManager::Instance().ResetTexts();
    FrameRate::setTarget(60);
    ThemeManager::Instance().init();
    if (StatusNavigationBar* bar = statusNavigationBar.get()) {
        bar->showStatusBar(true);
        bar->showNavigationBar(false);
        bar->setDebug(false);
    }
    // The init flag must be true here, because setStatusBarMode ignores other calls on Android.
    setStatusBarMode(0, true);
    const float tempHeight = statusNavigationBar ? statusNavigationBar->statusBarHeight() : 0.f;
    // Climbs to the topmost ancestor, whose scale turns the bar's height into layout units: a
    // height of 60 under a root scale of 1.5 is stored as 40. A scale of 0 leaves the height
    // undivided.
    Node* root = statusNavigationBar ? statusNavigationBar->node() : node();
    while (root && root->parent()) root = root->parent();
    const float rootScale = root ? root->localScale().y : 1.f;
    Log::info(format("tempHeight = {0}", tempHeight));
    Log::info(format("rootScale = {0}", rootScale));
    DeviceHelper::Instance()->setStatusBarHeight(rootScale != 0 ? tempHeight / rootScale : tempHeight);
}

// --- the first frame ---

void GameController::start() {
    // Listeners go in before the managers start, so an event sent during their setup is received.
    addListeners();
    initManager();
    _commonAtlas = AtlasLoader::Instance().GetAtlas("common_atlas");
    UIManager::AddButtonClickSound(mainNode.get());
    UIManager::AddButtonClickSound(bottomNode.get());
    Seams::dailyPart().initDailyTab();
    // The band sizes set here are what refreshUI's call to layoutHomeBand measures, so this comes
    // first.
    adaptUI();
    refreshUI();
    if (maskImage) maskImage->node()->setActive(false);
    Log::setFilter(LogLevel::Error);
    // Until the first guide step is finished the player goes straight to the guided board, and the
    // activity check is left out.
    if (GuideUtil::IsGuideFinished(GuideStep::GuideStart)) checkOnMainPageIdle();
    else if (mathController) mathController->startGuide(this);
}

void GameController::onDestroy() { removeListeners(); }

void GameController::addListeners() {
    if (_listening) return;
    _listening = true;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventManager::Keys::LanguageChanged, this, &GameController::onLanguageChanged);
    bus.AddListener(EventManager::Keys::RemoveAd, this, &GameController::onRemoveAd);
    bus.AddListener(EventManager::Keys::CreateNewActivity, this, &GameController::onCreateNewActivity);
    bus.AddListener(EventManager::Keys::ThemeChange, this, &GameController::onThemeChange);
}

void GameController::removeListeners() {
    // At shutdown the bus may be gone already, and then there is nothing to unregister from.
    if (!_listening || !EventManager::InstanceExists()) return;
    _listening = false;
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventManager::Keys::LanguageChanged, this, &GameController::onLanguageChanged);
    bus.RemoveListener(EventManager::Keys::RemoveAd, this, &GameController::onRemoveAd);
    bus.RemoveListener(EventManager::Keys::CreateNewActivity, this, &GameController::onCreateNewActivity);
    bus.RemoveListener(EventManager::Keys::ThemeChange, this, &GameController::onThemeChange);
}

void GameController::initManager() {
    // The profile is loaded first because the ads callback below reads its remove-ads flag, and
    // that callback may come at once.
    ProfileManager::Instance().initDataFromLocal();
    StatisticsManager::Instance().init();
    // A part installed before the main screen started (a test's own) stays.
    if (!Seams::hasActivityPart()) PostCardPart::install(this);
    // Must follow the install above: a CreateNewActivity event leads to onCreateNewActivity, which
    // asks the activity part for a card.
    ActivityManager::Instance().initActivityFromLocal();
    AudioManager::Instance().init();
    // The consent flow may answer more than once on some platforms; its follow-up runs once.
    auto once = std::make_shared<bool>(false);
    // The flag is on the heap so that copies of this lambda share it. Ads start from the tracking
    // callback, after consent, and get the no-ads flag right after their own init.
    Seams::consent().init([once] {
        if (*once) return;
        *once = true;
        Log::info("VarnoGdprManager.Instance.Init completed!");
        Seams::consent().checkTracking([] {
            Seams::ads().init();
            Seams::ads().setNoAds(ProfileManager::Instance().getRemoveAdFlag());
        });
    });
    Seams::social().init([](int code) {
        Log::info(format("[FacebookManager] init result {0}", code));
        Seams::analytics().checkRetentionEvent();
    });
    Seams::analytics().init();
    ResManager::Instance().init();
    initLocalNotification();
}

void GameController::initLocalNotification() { UtilNotifications::initLocalNotification(); }

void GameController::refreshRemoveAd() { Seams::ads().setNoAds(ProfileManager::Instance().getRemoveAdFlag()); }

// --- the home tab's layout ---

HomeBandRatios GameController::homeBandRatios(const board::DeviceFacts& d, PlatformKind platform) {
    // Pads and phones without a long screen share the first set. Each set adds up to 1, so the
    // three bands fill the centre area exactly; a changed ratio has to be balanced in the other
    // two.
    if (d.pad || !d.longScreen) return {0.103f, 0.582f, 0.315f};
    if (platform == PlatformKind::IPhone) return {0.11f, 0.53f, 0.36f};
    return {0.30f, 0.48f, 0.22f};
}

void GameController::adaptUI() {
    const board::DeviceFacts d = BoardDevice::facts();
    const float H = d.screen.y;
    const float T = d.safeTop.y;
    const float B = d.safeBottom.y;
    const float K = d.pad ? 97.02f : 126.f;
    // K is the height kept free below the centre area. T is added, so a top inset must be negative
    // to shrink the area: with H 2000, T -80, B 40 and K 126, C is 1754.
    const float C = H + T - B - K;
    Log::info(format("centerHeight = {0}", C));
    if (centerRoot) {
        centerRoot->setSizeDelta({kWidth, C});
        Vec3 p = centerRoot->localPosition();
        // Raised by half of K, 63 on a phone, since the height K was taken off at the bottom end
        // alone.
        centerRoot->setLocalPosition({p.x, K * 0.5f, p.z});
    }
    const HomeBandRatios r = homeBandRatios(d, DeviceInfo::platformKind());
    if (titleRoot) titleRoot->setSizeDelta({kWidth, r.title * C});
    if (otherRoot) otherRoot->setSizeDelta({kWidth, r.middle * C});
    if (btnRoot) btnRoot->setSizeDelta({kWidth, r.buttons * C});
    layoutHomeBand();
}

// Works from the current sizes and visibility of the cards, so it has to be called again whenever
// a card appears, hides or changes size. It does nothing when the band or its "Hero" node is
// missing.
void GameController::layoutHomeBand() {
    Node* band = otherRoot.get();
    Node* hero = band ? band->find("Hero") : nullptr;
    if (!band || !hero) return;
    const float padScale = BoardDevice::facts().pad ? Constants::PadScale : 1.f;
    float foot = 0; // the top of what is stacked so far, from the band's foot
    if (Node* daily = dailyChallengeHomeItem.get(); daily && daily->activeSelf())
        foot = daily->anchoredPosition().y + daily->size().y * daily->localScale().y;
    // The list is placed above the daily card even when it shows nothing, but it adds to foot only
    // when a card is active. An empty list therefore leaves its room to the sample board.
    if (Node* list = activityScrollView ? activityScrollView->node() : nullptr) {
        list->setLocalScale({padScale, padScale, 1});
        list->setAnchoredPosition({0, foot + kBandGap});
        if (showsACard(activityScrollView->content())) foot += kBandGap + list->size().y * padScale;
    }
    // Example without pad scale: a band of 800, foot at 360 and a hero 600 high leave a room of
    // 420 and a scale of 0.7. A room below zero is clamped to scale 0, so the hero vanishes
    // instead of being mirrored.
    const float room = band->size().y - foot - 2 * kBandGap;
    const float side = std::max(hero->size().y, 1.f);
    const float scale = std::clamp(room / side, 0.f, padScale);
    hero->setLocalScale({scale, scale, 1});
    // The middle of the room is measured from the band's foot, then half the band is taken off to
    // get an offset from its centre. In the example above that is 360 + 10 + 210 - 400 = 180.
    hero->setAnchoredPosition({0, foot + kBandGap + room / 2 - band->size().y / 2});
}

// --- the home page's content ---

std::string GameController::difficultyName(int difficult) {
    static const EnumTextKey keys[] = {EnumTextKey::difficulty_easy, EnumTextKey::difficulty_medium,
                                       EnumTextKey::difficulty_hard, EnumTextKey::difficulty_expert};
    // Difficulties count from 1 and the table from 0, so the range check must come before the
    // lookup.
    if (difficult < 1 || difficult > 4) return {};
    return LocaleManager::L(keys[difficult - 1]);
}

std::string GameController::continueText(const std::string& saveText, int seconds) {
    std::string name;
    if (!saveText.empty()) {
        std::string error;
        // Parsed within the SavedGame limits. A save that cannot be read costs the text its
        // difficulty name; the time is still shown.
        auto save = json::parse(saveText, json::limits::SavedGame, &error);
        if (save && save->is_object()) name = difficultyName(json::asInt(json::member(*save, "difficult")));
        else Log::error("[GameController] the saved classic game is not readable; no difficulty shown");
    }
    return TimeUtil::second2String(seconds, true) + " " + name;
}

void GameController::refreshUI() {
    refreshBottomButton(false);
    Seams::dailyPart().initDailyHomeItem();
    // Placed after the daily card's setup, since the card's visibility and height decide where
    // everything above it goes.
    layoutHomeBand();
    // A save that cannot be continued is set aside here, so the page offers a new game instead.
    const bool saved = mathController ? mathController->hasUsableSave(normalLevelKey) : LocalStorage::HasKey(normalLevelKey);
    if (continueNode) continueNode->setActive(saved);
    if (newGameNode) newGameNode->setActive(!saved);
    if (!saved) return;
    const std::string text = LocalStorage::GetString(normalLevelKey);
    // The time is stored under its own key beside the save, and a missing one counts as 0 seconds.
    const int seconds = LocalStorage::GetInt(std::string(normalLevelKey) + "_time", 0);
    if (progressLabel) progressLabel->setText(continueText(text, seconds));
}

void GameController::refreshBottomButton(bool anim) {
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == _bottomIndex;
        const size_t k = static_cast<size_t>(i);
        // The scene fills these lists, so each may be shorter than three or hold an empty Ref;
        // such entries are skipped.
        if (Text* t = k < bottomText.size() ? bottomText[k].get() : nullptr) {
            Color c = selected ? kTabSelected : kTabNormal;
            c.a = 1;
            t->setColor(c);
        }
        // The selected tab's button is hidden, which leaves the other two to be pressed.
        if (Node* b = k < bottomButton.size() ? bottomButton[k].get() : nullptr) b->setActive(!selected);
        if (Image* icon = k < bottomIcon.size() ? bottomIcon[k].get() : nullptr)
            icon->setSprite(AtlasLoader::AtlasName::Common, std::string(kTabIcons[i]) + (selected ? "" : "_1"));
        if (Node* v = k < viewList.size() ? viewList[k].get() : nullptr) {
            // Views stand side by side, one page width apart, with the selected one at 0. With tab
            // 2 open they are at -1920, -960 and 0.
            const float x = static_cast<float>(i - _bottomIndex) * kWidth;
            // A slide still running from the last switch would go on pulling the view to its old
            // place.
            Tweens::kill(v);
            if (anim) {
                Tweens::moveLocalX(v, x, 0.3f);
            } else {
                Vec3 p = v->localPosition();
                v->setLocalPosition({x, p.y, p.z});
            }
        }
    }
}

// --- tabs ---

void GameController::selectTab(int index) {
    // Pressing the open tab again changes nothing, so no slide is restarted.
    if (index < 0 || index > 2 || index == _bottomIndex) return;
    _bottomIndex = index;
    refreshBottomButton(true);
    setStatusBarMode(index, false);
}

void GameController::onClickMain() { selectTab(0); }
void GameController::onClickDailyChallenge() { selectTab(1); }
StatisticsController* GameController::statisticsTab() {
    if (!_statisticsTried) {
        // Set before the attempt, so a failed build is logged once and not tried again on later
        // presses. The function then keeps returning null.
        _statisticsTried = true;
        if (Node* host = statisticsController.get()) {
            // The tab brings its own title; the host's placeholder goes.
            if (Node* placeholder = host->find("Title")) placeholder->setActive(false);
            std::string why = "no layout StatisticsTab in pack Statistics";
            ResAssetPtr asset = ResManager::Instance().LoadScenePrefab("Statistics", "StatisticsTab");
            Node* tab = asset ? instantiateLayout(*asset, host, &why) : nullptr;
            if (tab) _statisticsTab = Ref<Node>(tab);
            else Log::error("[App] the statistics tab is missing: " + why);
        }
    }
    return _statisticsTab ? _statisticsTab->getComponent<StatisticsController>() : nullptr;
}

void GameController::onClickStastics() {
    selectTab(2);
    // Builds the tab on the first press, so that the search below can find it. Pressing the tab
    // while it is open skips the work in selectTab but still refreshes the figures.
    statisticsTab();
    if (!Scene::hasCurrent()) return;
    for (StatisticsController* tab : Scene::current().findObjectsOfType<StatisticsController>(true)) tab->refreshUI();
}
void GameController::onClickBottomButton(int index) {
    // The statistics tab needs its own handler, as selectTab alone would slide to a host that may
    // not be built yet.
    if (index == 2) onClickStastics();
    else selectTab(index);
}

void GameController::onClickSetting() {
    SettingController::createAndPopup(nullptr);
}
void GameController::onClickTutorial() {
    Seams::dailyPart().openTrophies();
}

// --- games ---

void GameController::onClickContinue() {
    // The ad gets an empty callback, so the game starts without waiting for an answer from it.
    Seams::ads().checkShowInterstitial(noop, "main_click_play", false);
    if (mathController) mathController->continueGame(this, normalLevelKey);
}

void GameController::onClickNewGame() {
    Ref<GameController> self(this);
    GameSelectController::createAndPopup([self](int difficult) {
        // The player may take any time to choose, so the controller is checked again before the
        // game starts.
        if (self) self->startGame(difficult);
    });
}

void GameController::startGame(int difficult) {
    Seams::ads().checkShowInterstitial(noop, "main_click_play", false);
    LocalStorage::DeleteKey(normalLevelKey);
    // The old game's second count would otherwise be shown and restored with the new board.
    LocalStorage::DeleteKey(std::string(normalLevelKey) + "_time");
    if (mathController) mathController->startNewGame(this, difficult);
}

void GameController::onClickEndless() {
    Ref<GameController> self(this);
    // Shared by the direct start and both popups, which keep copies of it. For a new run the
    // profile is reset before the board starts, so that the board begins from the reset values.
    auto startRun = [self](bool newRun) {
        if (!self || !self->mathController) return;
        if (newRun)
            ProfileManager::Instance().endlessNewGame();
        self->mathController->startEndlessGame(self.get());
        Seams::ads().checkShowInterstitial(noop, "endless_start", false);
    };
    const int stage = ProfileManager::Instance().getEndlessStage();
    // Stage 0 means there is no run to continue, so the question is skipped.
    if (stage == 0) {
        startRun(true);
        return;
    }
    EndlessContinueController::createAndPopup([startRun](bool keep) {
        if (keep) {
            startRun(false);
            return;
        }
        // Giving up a run takes a second yes. Answering no starts nothing and leaves the stored
        // run as it was.
        ConfirmController::createAndPopup(LocaleManager::L(EnumTextKey::endless_confirm),
                                          LocaleManager::L(EnumTextKey::common_yes),
                                          LocaleManager::L(EnumTextKey::common_no), [startRun](bool yes) {
                                              if (yes) startRun(true);
                                          });
    });
}

void GameController::startNextLevel() {
    (void)ProfileManager::Instance().getCurLevel();
}

void GameController::checkGuide() {
    if (GuideUtil::IsGuideFinished(GuideStep::GuideStart)) checkOnMainPageIdle();
    else if (mathController) mathController->startGuide(this);
}

void GameController::checkNetWork() {
    if (!NetworkUtil::isNetworkConnected()) UIManager::Instance()->OpenPopup<NoNetWorkController>();
}

// --- activities on the home tab ---

bool GameController::boardActive() const { return mathController && mathController->node()->activeSelf(); }

void GameController::setBoardActive(bool active) {
    if (mathController) mathController->node()->setActive(active);
}

// True when the guide is done, the home tab is selected, no popup is open and the board is hidden.
// One failed condition is enough to hold back the check after a new activity card.
bool GameController::onMainPage() const {
    if (!GuideUtil::IsGuideFinished(GuideStep::GuideStart)) return false;
    if (_bottomIndex != MainPageIndex) return false;
    if (UIManager::InstanceExists() && UIManager::Instance()->getPopupCount() > 0) return false;
    return !boardActive();
}

// Waits 0.3 s, then offers the start popup. The end popup is tried when the first call reports
// false, so one check does not ask for both.
void GameController::checkOnMainPageIdle() {
    Ref<GameController> self(this);
    Timers::after(this, 0.3f, [self] {
        if (!self) return;
        if (!Seams::activityPart().checkActivityPopStart()) Seams::activityPart().checkActivityPopEnd();
    });
}

void GameController::onCreateNewActivity(IEventParam*) {
    if (!_homeItemsMade) {
        _homeItems.clear();
        _homeItemsMade = true;
    }
    const ActivityBase* open = ActivityManager::Instance().getOpenActivity();
    if (!open) return;
    const int id = open->getActivityId();
    // One card per activity id. An entry whose node has been destroyed reads as null, and the card
    // is then made again.
    if (auto it = _homeItems.find(id); it != _homeItems.end() && it->second) return;
    Node* content = activityScrollView ? activityScrollView->content() : nullptr;
    Node* card = Seams::activityPart().createActivityHomeItem(id, content);
    if (!card) return;
    _homeItems[id] = Ref<Node>(card);
    // The first visible card takes height in the band, so the sample board has to shrink to make
    // room.
    layoutHomeBand();
    if (onMainPage()) checkOnMainPageIdle();
}

// --- bus listeners ---

void GameController::onLanguageChanged(IEventParam*) {
    Seams::dailyPart().initDailyTab();
    // The home card's date and button are set from code, so they would keep the old language.
    Seams::dailyPart().initDailyHomeItem();
}
void GameController::onRemoveAd(IEventParam*) { refreshRemoveAd(); }
// Passes true for init because on Android a theme change would otherwise leave the bar in its old
// style.
void GameController::onThemeChange(IEventParam*) { setStatusBarMode(0, true); }

// --- fades and returns ---

void GameController::fadeOut(float time) {
    Image* mask = maskImage.get();
    // Without a mask there is nothing to fade, so the page is hidden at once.
    if (!mask) {
        if (mainNode) mainNode->setActive(false);
        return;
    }
    mask->node()->setActive(true);
    Color c = mask->color();
    c.a = 0;
    mask->setColor(c);
    // Stops a fade still running on this mask, which would otherwise work against the new one.
    Tweens::kill(mask);
    Ref<GameController> self(this);
    WidgetTweens::fade(mask, 1.f, time).onComplete([self] {
        if (!self) return;
        // The mask goes together with the page it covered, so that it does not stay over the
        // board.
        if (self->maskImage) self->maskImage->node()->setActive(false);
        if (self->mainNode) self->mainNode->setActive(false);
    });
}

void GameController::fadeIn(float time) {
    // The page is shown and refreshed while the mask is opaque, so the player does not see it
    // change. The activity check waits for the end of the fade, or runs directly when there is no
    // mask.
    if (mainNode) mainNode->setActive(true);
    Image* mask = maskImage.get();
    if (mask) {
        mask->node()->setActive(true);
        Color c = mask->color();
        c.a = 1;
        mask->setColor(c);
    }
    refreshUI();
    setStatusBarMode(_bottomIndex, false);
    if (!mask) {
        checkOnMainPageIdle();
        return;
    }
    Tweens::kill(mask);
    Ref<GameController> self(this);
    WidgetTweens::fade(mask, 0.f, time).onComplete([self] {
        if (!self) return;
        if (self->maskImage) self->maskImage->node()->setActive(false);
        self->checkOnMainPageIdle();
    });
}

void GameController::onHome() {
    Seams::ads().hideBanner();
    if (mainNode) mainNode->setActive(true);
    setBoardActive(false);
    setStatusBarMode(_bottomIndex, false);
    // Comes last and reads the save again, so the continue block matches the game just left.
    refreshUI();
}

// Unlike onHome, this neither refreshes the page nor sets the bar style; a caller that needs those
// has to ask for them.
void GameController::hideMergeMain() {
    if (mainNode) mainNode->setActive(true);
    setBoardActive(false);
    Seams::ads().hideBanner();
}

// --- system bars ---

void GameController::setStatusBarMode(int mode, bool init) {
    // On Android the style is set by init calls alone, so switching tabs does not change it there.
    if (DeviceInfo::platformKind() == PlatformKind::Android && !init) return;
    // Tab 1 gets the light style in every theme. In the light theme tabs 0 and 2 get the dark one,
    // and in other themes all tabs are light.
    const bool light = mode == 1 || ThemeManager::Instance().getTheme() != Theme::LightMode;
    if (StatusNavigationBar* bar = statusNavigationBar.get())
        bar->setStyle(light ? StatusNavigationBar::Style::Light : StatusNavigationBar::Style::Dark);
}

// --- pause and resume ---

void GameController::onApplicationPause(bool paused) {
    if (paused) {
        // The texts are looked up at each pause, so the reminders follow a language changed during
        // the session.
        const std::array<std::string, 3> texts = {LocaleManager::L(EnumTextKey::notification_desc1),
                                                  LocaleManager::L(EnumTextKey::notification_desc2),
                                                  LocaleManager::L(EnumTextKey::notification_desc3)};
        UtilNotifications::startNotification(UtilNotifications::dailyReminders(texts));
        return;
    }
    // Reminders are meant for the time away. They are dropped on return and scheduled anew at the
    // next pause, so they do not pile up.
    UtilNotifications::unscheduleAllLocalNotification();
    Seams::ads().showInterstitialFromBackGround();
}

} // namespace sl
