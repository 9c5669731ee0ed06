// settings.json from the data folder, layered over the packed settings as at start-up, then
// read the way the game reads its keys.
#include "kit/FuzzKit.h"
#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    AppContext::Scope scope; // each input starts from no settings
    AppSettings::mergeJson(Json{{"privacyUrl", "https://example.org/p"}, {"configCipherKey", "smlc"}});
    AppSettings::merge(fuzz::writeScratch("settings.json", data, size));
    for (const char* key : {"privacyUrl", "termsUrl", "googleplayUrl", "appstoreUrl", "fbHomePageUrl", "contentHost",
                            "geoIpUrl", "configCipherKey", "reachabilityHost", "region"})
        (void)AppSettings::getString(key);
    for (const auto& [key, value] : AppSettings::all().items()) {
        (void)AppSettings::getInt(key);
        (void)AppSettings::getBool(key);
    }
    return 0;
}
