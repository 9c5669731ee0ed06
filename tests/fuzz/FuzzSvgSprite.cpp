// SVG sprite files: rasterised by the image cache at the sizes a board draws, and once at a
// 9-slice scale.
#include <SDL.h>

#include <string>

#include "kit/FuzzKit.h"
#include "platform/render/ImageCache.h"
#include "platform/render/Renderer.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static HeadlessRenderer* renderer = [] {
        // SDL keeps its error text in a thread-local buffer, grown for a longer text and never
        // freed, which the leak check cannot see from here: make it large before it counts.
        SDL_SetError("%s", std::string(4096, '-').c_str());
        return new HeadlessRenderer(64, 64);
    }();
    const std::string json = R"({"name": "fuzz", "sprites": {"s": {"file": "s.svg", "size": [40, 30], "border": [4, 4, 4, 4]}}})";
    const std::vector<uint8_t> svg(data, data + size);
    ByteSource source = [&](std::string_view path) -> std::optional<std::vector<uint8_t>> {
        if (path == "fuzz/atlas.json") return std::vector<uint8_t>(json.begin(), json.end());
        if (path == "fuzz/s.svg") return svg;
        return std::nullopt;
    };
    auto atlas = SpriteAtlas::load(source, "fuzz");
    if (!atlas) return 0;
    ImageCache cache(*renderer);
    const Sprite sprite = atlas->getSprite("s");
    (void)cache.texture(sprite, 48, 36);
    (void)cache.textureAtScale(sprite, 1.5f);
    return 0;
}
