#pragma once
// The settings popup: the sound, vibration, auto-check and auto-submit switches, the remove-ads
// row (only while ads are on), the language chooser, how-to-play, the privacy and terms pages
// and the version. It slides in over a transparent mask; every switch acts at once. Its
// callback runs when it is destroyed (the board resumes there).
#include <functional>
#include <string>

#include "foundation/core/EventManager.h"
#include "modes/popups/ListeningPopup.h"
#include "modes/settings/SlideSwitch.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace sl {

class SettingController : public ListeningPopup {
public:
    static constexpr float kTopBarHeight = 152.f;
    static constexpr float kMinContentHeight = 1480.f;

    Ref<SlideSwitch> soundSwitch, vibrateSwitch, autoCheckSwitch, autoSubmitSwitch;
    Ref<Node> removeAdNode;
    Ref<Node> bgNode;
    Ref<ScrollView> scrollView;
    Ref<Text> versionLabel;

    // callback may be empty; it runs when the popup is gone. Null when it cannot open.
    static SettingController* createAndPopup(std::function<void()> callback);

    void Open(const UIArgs& args) override;
    void start() override;

    void onClickRemoveAds();
    void onClickLanguage();
    void onClickHowToPlay();
    void onClickPrivacy();
    void onClickTerms();
    void onClose();

    std::string typeName() const override { return "SettingController"; }

private:
    void onLanguageChanged(IEventParam*) {}
    void onPurchaseSuccess(IEventParam*);
    void bind(SlideSwitch* widget, std::function<void()> action);
    void layoutToScreen();
};

} // namespace sl
