#include "platform/render/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace sl {

int ImageCache::bucket(int px) {
    // Fine steps: the software renderer samples without filtering, so a raster much larger
    // than the drawn size loses pixels unevenly.
    px = std::clamp(px, 1, 4096);
    const int step = px <= 512 ? 2 : 8;
    return std::min(4096, (px + step - 1) / step * step);
}

SDL_Surface* ImageCache::decode(const std::vector<uint8_t>& bytes, bool svg, int w, int h) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

TexturePtr ImageCache::texture(const Sprite& sprite, int pw, int ph, const ImageEffect& effect) {
    if (!sprite) return nullptr;
    const SpriteInfo& info = *sprite.info;
    // SVGs rasterise keeping their aspect: scale so that the drawn size is covered, and bucket
    // the long side so that nearby sizes share one raster.
    int longSide = 0;
    if (info.isSvg()) {
        const float longNative = std::max(info.size.x, info.size.y);
        const float k = std::max(std::max(pw, 1) / info.size.x, std::max(ph, 1) / info.size.y);
        longSide = bucket(static_cast<int>(std::ceil(longNative * k)));
    }
    return raster(sprite, longSide, effect);
}

TexturePtr ImageCache::textureAtScale(const Sprite& sprite, float texelsPerUnit, const ImageEffect& effect) {
    if (!sprite) return nullptr;
    const SpriteInfo& info = *sprite.info;
    int longSide = 0;
    if (info.isSvg())
        longSide = std::clamp(static_cast<int>(std::lround(std::max(info.size.x, info.size.y) * texelsPerUnit)), 1, 4096);
    return raster(sprite, longSide, effect);
}

TexturePtr ImageCache::raster(const Sprite& sprite, int longSide, const ImageEffect& effect) {
    const SpriteInfo& info = *sprite.info;
    const bool svg = info.isSvg();
    int bw = 0, bh = 0;
    if (svg) {
        const float k2 = longSide / std::max(info.size.x, info.size.y);
        bw = std::max(1, static_cast<int>(std::lround(info.size.x * k2)));
        bh = std::max(1, static_cast<int>(std::lround(info.size.y * k2)));
    }
    const std::string base = sprite.atlas->name() + "/" + info.name;
    const std::string key = base + "@" + std::to_string(longSide) + effect.key();
    if (auto it = _entries.find(key); it != _entries.end()) {
        _lru.splice(_lru.begin(), _lru, it->second.lru);
        return it->second.texture;
    }
    if (_failed.count(base)) return nullptr;
    auto bytes = sprite.atlas->readFile(info);
    SDL_Surface* s = bytes ? decode(*bytes, svg, bw, bh) : nullptr;
    if (!s) {
        _failed.insert(base);
        Log::error("[ImageCache] cannot load sprite " + base + " (" + info.file + ")" +
                   (bytes ? std::string(": ") + SDL_GetError() : std::string(": no file")));
        return nullptr;
    }
    ++_rasterCount;
    if (effect.kind != ImageEffect::Kind::None) {
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            recolor(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, static_cast<size_t>(s->w), effect);
        SDL_UnlockSurface(s);
    }
    TexturePtr tex = _renderer.createTexture(s);
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    _lru.push_front(key);
    _entries[key] = {tex, _lru.begin()};
    while (_entries.size() > _capacity && !_lru.empty()) {
        _entries.erase(_lru.back());
        _lru.pop_back();
    }
    return tex;
}

void ImageCache::clear() {
    _entries.clear();
    _lru.clear();
    _failed.clear();
}

} // namespace sl
