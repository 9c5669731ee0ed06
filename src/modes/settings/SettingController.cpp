/*
 * Connects the settings switches and rows to the managers that hold the settings. Open wires the
 * switches first and then shows the stored state, while start sizes the background and the scroll
 * area to the screen. Switch taps go through clickEvent to a manager's toggle, and the rows open
 * other popups or web pages.
 */
#include "modes/settings/SettingController.h"

#include <algorithm>

#include "foundation/core/Config.h"
#include "foundation/core/DeviceHelper.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "foundation/ui/UIManager.h"
#include "modes/popups/TutorialController.h"
#include "modes/settings/LocalePopupController.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/Node.h"
#include "progress/profile/ProfileManager.h"
#include "progress/store/StoreManager.h"

namespace sl {

namespace {
const char* trueFalse(bool on) { return on ? "True" : "False"; }
} // namespace

SettingController* SettingController::createAndPopup(std::function<void()> callback) {
    auto* popup = UIManager::Instance()->OpenPopup<SettingController>({callback});
    // A popup that cannot open must not leave a paused board waiting for its callback.
    if (!popup && callback) callback();
    return popup;
}

void SettingController::Open(const UIArgs& args) {
    logicCanCloseFlag = true;
    popupAnimFlag = true;
    moveAnimFlag = true;
    backAlpha = 0;
    UIPopupBase::Open(args);
    // Argument 0 is the callback that createAndPopup passed, possibly empty.
    keepCallback(argAt<std::function<void()>>(args, 0));
    listen(EventManager::Keys::LanguageChanged, this, &SettingController::onLanguageChanged);
    listen(EventManager::Keys::OnPurchaseSuccess, this, &SettingController::onPurchaseSuccess);

    // These actions toggle the setting without being told the switch's new state. The two stay in
    // step only because the switches are set below from the stored values.
    bind(soundSwitch.get(), [] { AudioManager::Instance().switchSound(); });
    bind(vibrateSwitch.get(), [] { AudioManager::Instance().switchVibrate(); });
    bind(autoCheckSwitch.get(), [] { ProfileManager::Instance().switchAutoCheck(); });
    bind(autoSubmitSwitch.get(), [] { ProfileManager::Instance().switchAutoSubmit(); });

    const AudioManager& audio = AudioManager::Instance();
    Log::info(std::string("isSoundOn == ") + trueFalse(audio.getSoundSwitch()));
    Log::info(std::string("isVibrateOn == ") + trueFalse(audio.getVibrateOn()));
    // setSwitch doesn't run clickEvent, so showing the stored state here doesn't toggle the
    // setting.
    if (soundSwitch) soundSwitch->setSwitch(audio.getSoundSwitch(), false);
    if (vibrateSwitch) vibrateSwitch->setSwitch(audio.getVibrateOn(), false);
    if (autoCheckSwitch) autoCheckSwitch->setSwitch(ProfileManager::Instance().getAutoCheck(), false);
    // Only a stored 1 counts as on; with no stored value the default 0 shows the switch off.
    if (autoSubmitSwitch) autoSubmitSwitch->setSwitch(LocalStorage::GetInt("autoSubmit", 0) == 1, false);
    if (removeAdNode) removeAdNode->setActive(!ProfileManager::Instance().getRemoveAdFlag());
    if (versionLabel) versionLabel->setText("v" + DeviceInfo::appVersion());
}

// Replaces whatever actions the switch had, so opening again can't make one tap toggle twice,
// which would cancel out. A switch missing from the layout is skipped.
void SettingController::bind(SlideSwitch* widget, std::function<void()> action) {
    if (!widget) return;
    widget->clickEvent.clear();
    widget->clickEvent.add(std::move(action));
}

void SettingController::start() { layoutToScreen(); }

void SettingController::layoutToScreen() {
    DeviceHelper& device = *DeviceHelper::Instance();
    const Vec2 screen = device.getUIScreenSize();
    const float statusBar = device.getStatusBarHeight();
    const float top = device.getSafeAreaOffset(1).y;
    if (bgNode) bgNode->setSizeDelta({screen.x, screen.y + 2.f * statusBar});
    // The height left under the top bar. With a screen height of 1600 and a top offset of -48, c
    // is 1600 - 152 - 48 = 1400.
    const float c = screen.y - kTopBarHeight + top;
    ScrollView* scroll = scrollView.get();
    if (!scroll) return;
    if (Node* content = scroll->content()) {
        // The content never gets shorter than kMinContentHeight. For c = 1400 it is 1480, so off a
        // pad it is 80 taller than the view and can scroll; for c = 1700 both are 1700.
        content->setSizeDelta({960.f, std::max(c, kMinContentHeight)});
        Vec3 p = content->localPosition();
        p.y = 0;
        content->setLocalPosition(p);
    }
    // On a pad the division applies to the view's height alone; the content height set above keeps
    // using c.
    const float height = device.IsPad() ? c / Constants::PadScale : c;
    scroll->node()->setSizeDelta({960.f, height});
}

// Hides the row while the popup is still open, since Open reads the remove-ads flag just once.
void SettingController::onPurchaseSuccess(IEventParam*) {
    if (removeAdNode) removeAdNode->setActive(false);
}

void SettingController::onClickRemoveAds() {
    // With ads already removed, a tap must not start another purchase request.
    if (ProfileManager::Instance().getRemoveAdFlag()) return;
    StoreManager::Instance().requestRemoveAds();
}

void SettingController::onClickLanguage() { LocalePopupController::createAndPopup(); }

void SettingController::onClickHowToPlay() { TutorialController::createAndPopup(nullptr); }

void SettingController::onClickPrivacy() { UrlOpener::open(Config::privacyUrl()); }

void SettingController::onClickTerms() { UrlOpener::open(Config::termsUrl()); }

void SettingController::onClose() { Close(); }

} // namespace sl
