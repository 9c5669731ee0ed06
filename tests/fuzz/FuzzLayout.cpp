// Layouts, as downloaded packs carry them: parsed against every component the game registers
// and instantiated (detached, so no game code runs on what they build).
#include "app/shell/GameScene.h"
#include "kit/FuzzKit.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/layout/LayoutAsset.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static ComponentRegistry* registry = [] {
        auto* r = new ComponentRegistry();
        app::registerAllComponents(*r);
        AnimClipLibrary::setFolder(std::string(SUMLACE_SOURCE_DIR) + "/assets/anim");
        return r;
    }();
    auto layout = LayoutAsset::parse(fuzz::asText(data, size), "fuzz", *registry);
    if (!layout) return 0;
    if (auto node = layout->instantiateDetached()) node->destroy();
    return 0;
}
