/*
 * Answers the start-up consent step through the main-thread queue and drives the SDK's
 * privacy-options form. A form that is not yet available is loaded first and shown from the load's
 * callback, so done may run after the call has returned.
 */
#include "services/consent/GdprManager.h"

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/SdkServices.h"

namespace sl {

void GdprManager::Init(std::function<void()> initAdManager) {
    // The flag is set before posting, so a second call returns at once and drops its handler.
    if (_isInitAdManagerCalled) return;
    _isInitAdManagerCalled = true;
    if (initAdManager) MainThread::post(std::move(initAdManager));
}

bool GdprManager::IsPrivacyOptionsRequired() { return SdkServices::consent().status() == ConsentStatus::Obtained; }

void GdprManager::ShowPrivacyOptionsForm(std::function<void()> done) {
    auto show = [done] {
        SdkServices::consent().showPrivacyOptionsForm([done](std::optional<ConsentFormError> error) {
            if (error) Log::error("Show privacy options form with error: " + error->message);
            if (done) done();
        });
    };
    if (SdkServices::consent().isFormAvailable()) {
        show();
        return;
    }
    SdkServices::consent().loadForm([show, done](std::optional<ConsentFormError> error) {
        if (!error) {
            show();
            return;
        }
        Log::error("Loading consent form with error: " + error->message);
        if (done) done();
    });
}

} // namespace sl
