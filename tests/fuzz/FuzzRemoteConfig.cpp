// remote_config.json in the data folder: fetched, activated and read by key as the services
// layer reads its values.
#include "kit/FuzzKit.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/RemoteConfig.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto sdk = std::make_shared<DesktopRemoteConfigSdk>(fuzz::writeScratch("remote_config.json", data, size));
    sdk->setDefaults({{"test_difficult", 0}, {"interstitial_interval", 60}}, nullptr);
    sdk->fetch(0, [](FetchTaskResult) {});
    sdk->activate([](bool) {});
    MainThread::drain();
    for (const auto& key : sdk->keys()) {
        (void)sdk->getInt64(key);
        (void)sdk->getString(key);
    }
    return 0;
}
