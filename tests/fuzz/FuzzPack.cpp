// Pack archives (zip) as the download folder holds them: opened from their bytes, then every
// indexed asset read by name and by path.
#include "kit/FuzzKit.h"
#include "platform/res/Pack.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto pack = Pack::openBytes(std::string(fuzz::asText(data, size)));
    if (!pack) return 0;
    (void)pack->name();
    (void)pack->dependencies();
    for (const auto& [name, asset] : pack->assets()) {
        (void)pack->readAsset(name);
        (void)pack->readIndexedPath(asset.path);
    }
    (void)pack->readIndexedPath("../pack.json");
    return 0;
}
