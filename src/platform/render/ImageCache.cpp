/*
 * Finds or makes the texture for a sprite at a drawn size. texture() and textureAtScale() differ
 * only in how they pick an SVG's long side; both hand it to raster(), which looks in memory, then
 * reads the file, tries the raster cache, decodes, recolours and uploads. _entries and _lru hold
 * the same keys and must change together, since each entry keeps the iterator of its own list
 * node. Sprites in _failed are not read again until clear().
 */
#include "platform/render/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/core/Log.h"

namespace sl {

int ImageCache::bucket(int px) {
    // Fine steps: the software renderer samples without filtering, so a raster much larger
    // than the drawn size loses pixels unevenly.
    px = std::clamp(px, 1, 4096);
    // Rounds up to the step: 511 gives 512, and 513 gives (513 + 7) / 8 * 8 = 520.
    const int step = px <= 512 ? 2 : 8;
    return std::min(4096, (px + step - 1) / step * step);
}

SDL_Surface* ImageCache::decode(const std::vector<uint8_t>& bytes, bool svg, int w, int h) {
    if (bytes.empty()) return nullptr;
    // The stream only views the vector's memory. Neither loader below closes it, so it is closed
    // here whether or not loading worked.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    // Gives every format the same R, G, B, A byte order in memory, which flatCentreOf() relies on.
    // The caller owns the surface returned and must free it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

namespace {

// The colour of the texels between a 9-slice's borders when they are all the same; borders cut
// at whole texels as the drawing code cuts them.
std::optional<Color> flatCentreOf(SDL_Surface* s, const SpriteInfo& info) {
    if (info.border.isZero() || s->format->BytesPerPixel != 4) return std::nullopt;
    const float kx = s->w / info.size.x, ky = s->h / info.size.y;
    // Borders are in sprite units and scaled to texels: a left border of 3 on a sprite 10 units
    // wide, rastered 40 texels wide, puts x0 at 12.
    const int x0 = static_cast<int>(std::round(info.border.left * kx));
    const int x1 = s->w - static_cast<int>(std::round(info.border.right * kx));
    const int y0 = static_cast<int>(std::round(info.border.top * ky));
    const int y1 = s->h - static_cast<int>(std::round(info.border.bottom * ky));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    // Rows are stepped by pitch, which may be larger than the width times four.
    const auto row = [s](int y) { return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch); };
    const uint32_t first = row(y0)[x0];
    for (int y = y0; y < y1; ++y) {
        const uint32_t* r = row(y);
        for (int x = x0; x < x1; ++x)
            if (r[x] != first) return std::nullopt;
    }
    uint8_t c[4];
    std::memcpy(c, &first, 4); // RGBA bytes
    return Color{c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, c[3] / 255.f};
}

} // namespace

TexturePtr ImageCache::texture(const Sprite& sprite, int pw, int ph, const ImageEffect& effect,
                               std::optional<Color>* flatCentre) {
    if (!sprite) return nullptr;
    const SpriteInfo& info = *sprite.info;
    // SVGs rasterise keeping their aspect: scale so that the drawn size is covered, and bucket
    // the long side so that nearby sizes share one raster.
    int longSide = 0;
    if (info.isSvg()) {
        const float longNative = std::max(info.size.x, info.size.y);
        // The larger ratio wins so that both sides are covered: a 100x50 sprite drawn at 50x50
        // gets k = max(0.5, 1) = 1 and a long side of 100.
        const float k = std::max(std::max(pw, 1) / info.size.x, std::max(ph, 1) / info.size.y);
        // A sliver of a sprite drawn large scales past any int: clamp before converting.
        longSide = bucket(static_cast<int>(std::min(std::ceil(longNative * k), 4096.f)));
    }
    return raster(sprite, longSide, effect, flatCentre);
}

TexturePtr ImageCache::textureAtScale(const Sprite& sprite, float texelsPerUnit, const ImageEffect& effect,
                                      std::optional<Color>* flatCentre) {
    if (!sprite) return nullptr;
    const SpriteInfo& info = *sprite.info;
    int longSide = 0;
    if (info.isSvg())
        longSide = std::clamp(static_cast<int>(std::lround(std::max(info.size.x, info.size.y) * texelsPerUnit)), 1, 4096);
    return raster(sprite, longSide, effect, flatCentre);
}

TexturePtr ImageCache::raster(const Sprite& sprite, int longSide, const ImageEffect& effect,
                              std::optional<Color>* flatCentre) {
    const SpriteInfo& info = *sprite.info;
    const bool svg = info.isSvg();
    int bw = 0, bh = 0;
    if (svg) {
        // Both sides come from the one long side, so the aspect holds up to rounding; a very thin
        // sprite still keeps one texel across.
        const float k2 = longSide / std::max(info.size.x, info.size.y);
        bw = std::max(1, static_cast<int>(std::lround(info.size.x * k2)));
        bh = std::max(1, static_cast<int>(std::lround(info.size.y * k2)));
    }
    const std::string base = sprite.atlas->name() + "/" + info.name;
    // For other formats longSide is 0, so all drawn sizes share one entry per effect.
    const std::string key = base + "@" + std::to_string(longSide) + effect.key();
    if (auto it = _entries.find(key); it != _entries.end()) {
        // Splicing moves the node to the front without invalidating the iterator the entry holds.
        _lru.splice(_lru.begin(), _lru, it->second.lru);
        it->second.lastFrame = _frame;
        if (flatCentre) *flatCentre = it->second.flatCentre;
        return it->second.texture;
    }
    // Failures are kept by sprite, not by size or effect, so one failure stops later tries at any
    // size.
    if (_failed.count(base)) return nullptr;
    auto bytes = sprite.atlas->readFile(info);
    const size_t limit = svg ? kMaxSvgBytes : kMaxImageBytes;
    if (bytes && bytes->size() > limit) {
        _failed.insert(base);
        Log::error("[ImageCache] sprite " + base + " (" + info.file + ") is " + std::to_string(bytes->size()) +
                   " bytes, over the limit of " + std::to_string(limit) + "; not drawn");
        return nullptr;
    }
    // A link inside an SVG (a gradient or use that points elsewhere, or at itself) is more
    // than our sprites need, and the rasteriser does not guard against a cycle of them.
    if (bytes && svg && std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()).find("href") !=
                            std::string_view::npos) {
        _failed.insert(base);
        Log::error("[ImageCache] sprite " + base + " (" + info.file + ") links to other elements; not drawn");
        return nullptr;
    }
    std::string diskKey;
    SDL_Surface* s = nullptr;
    if (bytes && svg && _disk) {
        diskKey = RasterCache::keyOf(*bytes, bw, bh);
        s = _disk->load(diskKey);
    }
    if (!s) {
        s = bytes ? decode(*bytes, svg, bw, bh) : nullptr;
        if (!s) {
            _failed.insert(base);
            Log::error("[ImageCache] cannot load sprite " + base + " (" + info.file + ")" +
                       (bytes ? std::string(": ") + SDL_GetError() : std::string(": no file")));
            return nullptr;
        }
        ++_rasterCount;
        // Stored before the recolouring below: the disk key covers only the file's bytes and the
        // size, so a recoloured raster would be handed to other effects.
        if (!diskKey.empty()) _disk->store(diskKey, s);
    }
    if (effect.kind != ImageEffect::Kind::None) {
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            recolor(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, static_cast<size_t>(s->w), effect);
        SDL_UnlockSurface(s);
    }
    // Taken after recolouring, so the colour matches the texels that are uploaded.
    const std::optional<Color> centre = flatCentreOf(s, info);
    TexturePtr tex = _renderer.createTexture(s);
    SDL_FreeSurface(s);
    // A failed upload is not put in _failed, so the next request tries again.
    if (!tex) return nullptr;
    // The key goes in front first, because the entry stores _lru.begin() as its own position.
    _lru.push_front(key);
    _entries[key] = {tex, centre, _lru.begin(), _frame};
    if (flatCentre) *flatCentre = centre;
    while (_entries.size() > _capacity && !_lru.empty()) {
        _entries.erase(_lru.back());
        _lru.pop_back();
    }
    return tex;
}

void ImageCache::endFrame(uint64_t keepFrames) {
    ++_frame;
    while (!_lru.empty()) {
        auto it = _entries.find(_lru.back());
        // The list is ordered by last use, so the first entry recent enough ends the sweep. With
        // keepFrames 2, an entry last used in frame 10 stays while _frame is 12 and goes when it
        // reaches 13.
        if (it != _entries.end() && it->second.lastFrame + keepFrames >= _frame) break;
        if (it != _entries.end()) _entries.erase(it);
        _lru.pop_back();
    }
}

void ImageCache::clear() {
    _entries.clear();
    _lru.clear();
    _failed.clear();
}

} // namespace sl
