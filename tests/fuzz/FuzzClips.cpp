// Animator clip sets (controllers with clips, tracks, keyframes and events), as packs carry them.
#include "kit/FuzzKit.h"
#include "platform/anim/AnimClipLoader.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    (void)AnimClipLoader::parse(fuzz::asText(data, size), "fuzz");
    return 0;
}
