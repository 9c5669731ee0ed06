#pragma once
// The consent flow and the tracking gate, as far as the main screen calls them so far: consent
// answers at once, and the gate passes at once as it does on every platform but iPhone. The
// privacy options go to the consent SDK.
#include <functional>

#include "foundation/core/Singleton.h"

namespace sl {

class GdprManager : public Singleton<GdprManager> {
public:
    // The handler runs once, on the main thread (posted), as when consent has been given.
    void Init(std::function<void()> initAdManager);
    // The settings' privacy-options entry: shown after consent was obtained (the custom privacy
    // region comes with the geolocation lookup).
    static bool IsPrivacyOptionsRequired();
    // Shows the SDK's privacy-options form, loading it first when it is not yet available;
    // errors are only logged. `done` runs once, when the form has gone or could not show.
    static void ShowPrivacyOptionsForm(std::function<void()> done);

private:
    friend class Singleton<GdprManager>;
    GdprManager() = default;
    bool _isInitAdManagerCalled = false;
};

class ATTrackingCheck {
public:
    static void CheckATT(const std::function<void()>& attCompleteHandler) {
        if (attCompleteHandler) attCompleteHandler();
    }
};

} // namespace sl
