// atlas.json of a sprite atlas, read from a pack folder that also holds one sprite of each kind;
// every sprite it names is looked up and its file read as the image cache would.
#include "kit/FuzzKit.h"
#include "platform/render/SpriteAtlas.h"

using namespace sl;

namespace {
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::vector<uint8_t> doc(data, data + size);
    ByteSource source = [&doc](std::string_view path) -> std::optional<std::vector<uint8_t>> {
        if (path == "ui/atlas.json") return doc;
        if (path == "ui/cell.svg") return std::vector<uint8_t>(kSvg, kSvg + std::char_traits<char>::length(kSvg));
        return std::nullopt;
    };
    auto atlas = SpriteAtlas::load(source, "ui");
    if (!atlas) return 0;
    (void)atlas->name();
    for (const auto& name : atlas->spriteNames())
        if (Sprite s = atlas->getSprite(name)) {
            (void)s.info->isSvg();
            (void)atlas->readFile(*s.info);
        }
    return 0;
}
