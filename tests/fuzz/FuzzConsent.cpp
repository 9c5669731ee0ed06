// consent.json in the data folder: the stored answer read when the consent stand-in is made.
#include "kit/FuzzKit.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/Consent.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto sdk = std::make_shared<DesktopConsentSdk>(fuzz::writeScratch("consent.json", data, size));
    (void)sdk->status();
    (void)sdk->canRequestAds();
    sdk->requestInfoUpdate({}, [](std::optional<ConsentFormError>) {});
    sdk->loadAndShowFormIfRequired([](std::optional<ConsentFormError>) {});
    MainThread::drain();
    return 0;
}
