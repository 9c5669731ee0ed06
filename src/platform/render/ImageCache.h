#pragma once
// Sprite textures of one renderer: SVG sprites are rasterised at the size they are drawn, in
// their own aspect (the long side rounded up to a size bucket so that a scale tween does not rasterise every frame), PNG
// sprites at their own size; recoloured looks are cached beside them. Least recently used
// entries go once the cache holds more than its capacity.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/render/RasterCache.h"
#include "platform/render/Recolor.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"

namespace sl {

class ImageCache {
public:
    explicit ImageCache(Renderer& renderer, size_t capacity = 512) : _renderer(renderer), _capacity(capacity) {}

    // Null when the sprite or its file is missing or undecodable (logged once per sprite).
    TexturePtr texture(const Sprite& sprite, int pixelWidth, int pixelHeight, const ImageEffect& effect = {},
                       std::optional<Color>* flatCentre = nullptr);
    // An SVG rasterised at `texelsPerUnit` texels per sprite unit without bucketing (a PNG at
    // its own size): 9-slice corners are copied texel for pixel and must not be resampled.
    // `flatCentre`, when given, receives the colour of a 9-slice centre whose texels are all one.
    TexturePtr textureAtScale(const Sprite& sprite, float texelsPerUnit, const ImageEffect& effect = {},
                              std::optional<Color>* flatCentre = nullptr);
    // Rasterises a file's bytes; nullptr on failure. SVG takes the size, other formats ignore it.
    static SDL_Surface* decode(const std::vector<uint8_t>& bytes, bool svg, int pixelWidth, int pixelHeight);
    // The raster size used for a drawn size: up to 512 pixels in steps of 2, above in steps of 8.
    static int bucket(int pixels);

    // SVG rasters are read from and kept in `cache` across runs (null: made each run).
    void useRasterCache(std::shared_ptr<RasterCache> cache) { _disk = std::move(cache); }
    // Writes the rasters made since the last call into the raster cache.
    void flushRasterCache() {
        if (_disk) _disk->flush();
    }

    // Counts a drawn frame; textures not asked for in the last `keepFrames` frames go (the
    // sprites of screens that closed or stay hidden).
    void endFrame(uint64_t keepFrames);

    size_t size() const { return _entries.size(); }
    // Sprites rasterised (decoded), not counting those read from the raster cache.
    uint64_t rasterCount() const { return _rasterCount; }
    void clear();

private:
    // longSide: the SVG raster's long side in texels (ignored for other formats).
    TexturePtr raster(const Sprite& sprite, int longSide, const ImageEffect& effect, std::optional<Color>* flatCentre);

    struct Entry {
        TexturePtr texture;
        std::optional<Color> flatCentre;
        std::list<std::string>::iterator lru;
        uint64_t lastFrame = 0;
    };
    Renderer& _renderer;
    size_t _capacity;
    std::unordered_map<std::string, Entry> _entries;
    std::list<std::string> _lru;
    std::set<std::string> _failed;
    std::shared_ptr<RasterCache> _disk;
    uint64_t _rasterCount = 0;
    uint64_t _frame = 0;
};

} // namespace sl
