// Font assets of the font pack: a chain ({"faces": [...]}) or the TTF bytes of one face, opened
// by the render layer's font chain and asked for glyphs of each script the game shows.
#include "foundation/content/FontLoader.h"
#include "kit/FuzzKit.h"
#include "platform/render/FontChain.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    ResAsset asset;
    asset.name = "CustomFont";
    asset.type = "font";
    asset.bytes.assign(reinterpret_cast<const char*>(data), size);
    static FontRegistry* registry = new FontRegistry(); // starts SDL_ttf
    registry->setChain(FontRegistry::kMainFont, FontLoader::faceBytes(asset));
    FontChain* found = registry->chain(FontRegistry::kMainFont);
    if (!found) return 0; // no face could be read
    FontChain& chain = *found;
    for (int i = 0; i < chain.faceCount(); ++i) {
        (void)chain.face(i, 24);
        (void)chain.face(i, 36, 2, true);
    }
    for (char32_t cp : {U'A', U'7', U'\u0627', U'\u0E01', U'\u4E2D', U'\uAC00', U'\uFFFD'}) (void)chain.faceFor(cp, 24);
    return 0;
}
