#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/BlendFill.h"
#include "platform/render/PictureShape.h"

namespace sl {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Texture::Texture(SDL_Texture* handle, int w, int h, std::weak_ptr<void> owner, bool target)
    : _handle(handle), _w(w), _h(h), _owner(std::move(owner)), _target(target) {
    static std::atomic<uint64_t> next{1};
    _serial = next++;
}

Texture::~Texture() {
    if (_handle && !_owner.expired()) SDL_DestroyTexture(_handle);
}

Color PixelBuffer::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

namespace {

// `rgba`: pixels in RGBA32 byte order.
bool writePng(const std::filesystem::path& file, void* rgba, int w, int h, int pitch) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::error(std::string("[Renderer] cannot write ") + file.string() + ": " + SDL_GetError());
    return ok;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// ARGB8888 words are B, G, R, A bytes in memory, RGBA32 ones R, G, B, A: the same swap both ways.
void swapRedBlue(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) std::swap(row[x * 4], row[x * 4 + 2]);
    }
}

} // namespace

bool Renderer::savePng(const std::filesystem::path& file) {
    PixelBuffer px = readPixels();
    if (px.empty()) return false;
    return writePng(file, px.rgba.data(), px.width, px.height, px.width * 4);
}

void HeadlessRenderer::frameIn(int width, int height, Color bars) {
    _frameWidth = width;
    _frameHeight = height;
    _bars = bars;
}

bool HeadlessRenderer::savePng(const std::filesystem::path& file) {
    if (_frameWidth > _surface->w || _frameHeight > _surface->h) {
        const PixelBuffer px = readPixels();
        if (px.empty()) return false;
        const int W = std::max(_frameWidth, px.width), H = std::max(_frameHeight, px.height);
        const uint8_t bar[4] = {toByte(_bars.r), toByte(_bars.g), toByte(_bars.b), 255};
        std::vector<uint8_t> out(static_cast<size_t>(W) * H * 4);
        for (size_t i = 0; i < out.size(); i += 4) std::memcpy(&out[i], bar, 4);
        const int x0 = (W - px.width) / 2, y0 = (H - px.height) / 2;
        for (int y = 0; y < px.height; ++y)
            std::memcpy(&out[(static_cast<size_t>(y + y0) * W + x0) * 4], &px.rgba[static_cast<size_t>(y) * px.width * 4],
                        static_cast<size_t>(px.width) * 4);
        return writePng(file, out.data(), W, H, W * 4);
    }
    if (SDL_MUSTLOCK(_surface) || !settleOutput()) return Renderer::savePng(file);
    // The surface is turned to RGBA order for the writer and back, in place.
    swapRedBlue(_surface);
    const bool ok = writePng(file, _surface->pixels, _surface->w, _surface->h, _surface->pitch);
    swapRedBlue(_surface);
    return ok;
}

static_assert(SdlRenderer::kOutputFormat == SDL_PIXELFORMAT_ARGB8888);

SdlRenderer::~SdlRenderer() { release(); }

void SdlRenderer::release() {
    _baked.clear();
    _targets.clear();
    _life.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
}

void SdlRenderer::adopt(SDL_Renderer* renderer) {
    _renderer = renderer;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    _snapToPixels = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::outputSize(int& w, int& h) const { SDL_GetRendererOutputSize(_renderer, &w, &h); }

int SdlRenderer::width() const {
    if (!_targets.empty()) return _targets.back().texture->width();
    int w = 0, h = 0;
    outputSize(w, h);
    return w;
}

int SdlRenderer::height() const {
    if (!_targets.empty()) return _targets.back().texture->height();
    int w = 0, h = 0;
    outputSize(w, h);
    return h;
}

void SdlRenderer::clear(Color c) {
    // Held back until something draws: an opaque fill of the whole output replaces it.
    _pendingClear = c;
}

void SdlRenderer::flushClear() {
    if (!_pendingClear) return;
    const Color c = *_pendingClear;
    _pendingClear.reset();
    SDL_SetRenderDrawColor(_renderer, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    // Clearing ignores the clip in SDL; keep that: a clear is of the whole output.
    SDL_RenderClear(_renderer);
}

void SdlRenderer::present() {
    flushClear();
    SDL_RenderPresent(_renderer);
    // Copies not drawn in this frame or the one before go.
    for (auto it = _baked.begin(); it != _baked.end();) {
        if (it->second.lastFrame + 1 < _frame) {
            if (it->second.texture) _bakedPixels -= static_cast<size_t>(it->second.texture->width()) * it->second.texture->height();
            it = _baked.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

TexturePtr SdlRenderer::createTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // In the output's own format, so that no copy converts its pixels on the way.
    SDL_Surface* own = surface->format->format == kOutputFormat ? nullptr
                                                                 : SDL_ConvertSurfaceFormat(surface, kOutputFormat, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, own ? own : surface);
    if (own) SDL_FreeSurface(own);
    if (!t) {
        Log::error(std::string("[Renderer] texture failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(t, surface->w, surface->h, _life);
}

TexturePtr SdlRenderer::createTarget(int w, int h, bool opaque) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(_renderer, kOutputFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        Log::error(std::string("[Renderer] target failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(t, w, h, _life, true);
}

namespace {

// Six vertices a b d a d e of an axis-aligned rect, one colour, uvs aligned the same way.
bool isAlignedQuad(const Vertex* q) {
    const Vertex &a = q[0], &b = q[1], &d = q[2], &e = q[5];
    if (!(q[3].pos == a.pos && q[3].uv == a.uv && q[4].pos == d.pos && q[4].uv == d.uv)) return false;
    for (int i = 1; i < 6; ++i)
        if (!(q[i].color == a.color)) return false;
    const bool sides = a.pos.x == b.pos.x && d.pos.x == e.pos.x && a.pos.y == e.pos.y && b.pos.y == d.pos.y;
    const bool uvs = a.uv.x == b.uv.x && d.uv.x == e.uv.x && a.uv.y == e.uv.y && b.uv.y == d.uv.y;
    return sides && uvs && d.pos.x != a.pos.x && d.pos.y != a.pos.y && d.uv.x != a.uv.x && d.uv.y != a.uv.y;
}

int wholePixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Six vertices a b d a d e of an axis-aligned rect in one colour, whatever their uvs.
bool isAlignedRect(const Vertex* q) {
    const Vertex &a = q[0], &b = q[1], &d = q[2], &e = q[5];
    if (!(q[3].pos == a.pos && q[4].pos == d.pos)) return false;
    for (int i = 1; i < 6; ++i)
        if (!(q[i].color == a.color)) return false;
    return a.pos.x == b.pos.x && d.pos.x == e.pos.x && a.pos.y == e.pos.y && b.pos.y == d.pos.y;
}

} // namespace

namespace {

// A quad as the software renderer copies it: whole pixels and texels, flips, colour bytes.
struct PixelCopy {
    SDL_Rect src, dst;
    int flip;
    uint8_t rgba[4];
};
static_assert(sizeof(PixelCopy) == 40, "a bake key is the bytes of its copies: no padding");

PixelCopy pixelCopyOf(const Texture& texture, const Vertex* q) {
    const Vertex &a = q[0], &d = q[2];
    PixelCopy c{};
    const int x0 = wholePixel(std::min(a.pos.x, d.pos.x)), x1 = wholePixel(std::max(a.pos.x, d.pos.x));
    const int y0 = wholePixel(std::min(a.pos.y, d.pos.y)), y1 = wholePixel(std::max(a.pos.y, d.pos.y));
    const double tw = texture.width(), th = texture.height();
    const int u0 = wholePixel(std::min(a.uv.x, d.uv.x) * tw), v0 = wholePixel(std::min(a.uv.y, d.uv.y) * th);
    const int u1 = std::max(u0 + 1, wholePixel(std::max(a.uv.x, d.uv.x) * tw));
    const int v1 = std::max(v0 + 1, wholePixel(std::max(a.uv.y, d.uv.y) * th));
    c.src = {u0, v0, u1 - u0, v1 - v0};
    c.dst = {x0, y0, x1 - x0, y1 - y0};
    c.flip = SDL_FLIP_NONE;
    if ((d.pos.x > a.pos.x) != (d.uv.x > a.uv.x)) c.flip |= SDL_FLIP_HORIZONTAL;
    if ((d.pos.y > a.pos.y) != (d.uv.y > a.uv.y)) c.flip |= SDL_FLIP_VERTICAL;
    c.rgba[0] = toByte(a.color.r);
    c.rgba[1] = toByte(a.color.g);
    c.rgba[2] = toByte(a.color.b);
    c.rgba[3] = toByte(a.color.a);
    return c;
}

void copyPixels(SDL_Renderer* r, SDL_Texture* t, const PixelCopy& c, const SDL_Rect& dst) {
    SDL_SetTextureColorMod(t, c.rgba[0], c.rgba[1], c.rgba[2]);
    SDL_SetTextureAlphaMod(t, c.rgba[3]);
    SDL_RenderCopyEx(r, t, &c.src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

// Copies worth drawing once into a texture of their own: scaled or tinted ones, which take
// SDL's slow per-pixel paths, and not so large that the texture costs more than it saves.
constexpr int kBakeMinPixels = 64;
constexpr size_t kBakeMaxPixels = 1u << 21; // one texture
constexpr size_t kBakeBudget = 1u << 23;    // all of them: 32 MiB

} // namespace

// A texture's quads that are scaled or tinted are drawn once, exactly as they would be drawn on
// the output, into a texture of their on-screen size, and that texture is then copied one to
// one and untinted, which is SDL's fast path. A copy is baked the second time it is asked
// for (a fading or moving image is asked for a new one every frame and never is), and
// dropped when a frame goes by without it. False: draw it directly.
bool SdlRenderer::drawBaked(const Texture& texture, const Vertex* v, int count) {
    if (texture.isTarget() || count % 6 != 0 || count / 6 > 16) return false;
    PixelCopy copies[16];
    const int n = count / 6;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    bool slow = false;
    for (int i = 0; i < n; ++i) {
        if (!isAlignedQuad(v + i * 6)) return false;
        PixelCopy& c = copies[i] = pixelCopyOf(texture, v + i * 6);
        c.dst = shifted(c.dst);
        if (c.dst.w <= 0 || c.dst.h <= 0) return false;
        slow = slow || c.dst.w != c.src.w || c.dst.h != c.src.h || c.flip != SDL_FLIP_NONE ||
               (c.rgba[0] & c.rgba[1] & c.rgba[2] & c.rgba[3]) != 255;
        x0 = std::min(x0, c.dst.x);
        y0 = std::min(y0, c.dst.y);
        x1 = std::max(x1, c.dst.x + c.dst.w);
        y1 = std::max(y1, c.dst.y + c.dst.h);
    }
    const size_t area = static_cast<size_t>(x1 - x0) * (y1 - y0);
    if (!slow || area < kBakeMinPixels) return false;
    // Drawn without blending into the texture, so the quads must not overlap.
    size_t covered = 0;
    for (int i = 0; i < n; ++i) {
        covered += static_cast<size_t>(copies[i].dst.w) * copies[i].dst.h;
        for (int j = i + 1; j < n; ++j)
            if (SDL_HasIntersection(&copies[i].dst, &copies[j].dst)) return false;
    }
    if (covered < area || area > kBakeMaxPixels) {
        // Quads round a hole (a 9-slice whose centre is a fill) or too large together: each
        // on its own, so that no copy spends itself on see-through pixels.
        if (n == 1) return false;
        for (int i = 0; i < n; ++i)
            if (!drawBaked(texture, v + i * 6, 6)) copyQuad(texture, v + i * 6);
        return true;
    }
    const uint64_t serial = texture.serial();
    _bakeKey.assign(reinterpret_cast<const char*>(&serial), sizeof serial);
    for (int i = 0; i < n; ++i) {
        PixelCopy c = copies[i];
        c.dst.x -= x0;
        c.dst.y -= y0;
        _bakeKey.append(reinterpret_cast<const char*>(&c), sizeof c);
    }
    Baked& b = _baked[_bakeKey];
    b.lastFrame = _frame;
    if (!b.texture) {
        if (!b.seenOnce && !_bakeAtOnce) {
            b.seenOnce = true;
            return false;
        }
        if (_bakedPixels + area > kBakeBudget) return false;
        TexturePtr t = createTarget(x1 - x0, y1 - y0);
        if (!t) return false;
        const auto clip = _clip;
        if (!pushTarget(t)) return false;
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureBlendMode(texture.handle(), SDL_BLENDMODE_NONE);
        for (int i = 0; i < n; ++i) {
            const SDL_Rect dst{copies[i].dst.x - x0, copies[i].dst.y - y0, copies[i].dst.w, copies[i].dst.h};
            copyPixels(_renderer, texture.handle(), copies[i], dst);
        }
        SDL_SetTextureBlendMode(texture.handle(), SDL_BLENDMODE_BLEND);
        popTarget();
        setClip(clip);
        b.texture = std::move(t);
        _bakedPixels += area;
    }
    flushClear();
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopy(_renderer, b.texture->handle(), nullptr, &dst);
    return true;
}

SDL_Rect SdlRenderer::shifted(const SDL_Rect& r) const { return {r.x - _origin.x, r.y - _origin.y, r.w, r.h}; }

void SdlRenderer::copyQuad(const Texture& texture, const Vertex* q) {
    const Vertex &a = q[0], &d = q[2];
    const int x0 = wholePixel(std::min(a.pos.x, d.pos.x)), x1 = wholePixel(std::max(a.pos.x, d.pos.x));
    const int y0 = wholePixel(std::min(a.pos.y, d.pos.y)), y1 = wholePixel(std::max(a.pos.y, d.pos.y));
    if (x1 <= x0 || y1 <= y0) return; // covers no pixel centre
    const double tw = texture.width(), th = texture.height();
    const int u0 = wholePixel(std::min(a.uv.x, d.uv.x) * tw), v0 = wholePixel(std::min(a.uv.y, d.uv.y) * th);
    const int u1 = std::max(u0 + 1, wholePixel(std::max(a.uv.x, d.uv.x) * tw));
    const int v1 = std::max(v0 + 1, wholePixel(std::max(a.uv.y, d.uv.y) * th));
    const SDL_Rect src{u0, v0, u1 - u0, v1 - v0}, dst = shifted({x0, y0, x1 - x0, y1 - y0});
    flushClear();
    int flip = SDL_FLIP_NONE;
    if ((d.pos.x > a.pos.x) != (d.uv.x > a.uv.x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((d.pos.y > a.pos.y) != (d.uv.y > a.uv.y)) flip |= SDL_FLIP_VERTICAL;
    SDL_Texture* t = texture.handle();
    SDL_SetTextureColorMod(t, toByte(a.color.r), toByte(a.color.g), toByte(a.color.b));
    SDL_SetTextureAlphaMod(t, toByte(a.color.a));
    SDL_RenderCopyEx(_renderer, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

bool SdlRenderer::coversOutput(const SDL_Rect& r) const {
    const int w = width(), h = height();
    if (r.x > 0 || r.y > 0 || r.x + r.w < w || r.y + r.h < h) return false;
    if (!_clip) return true;
    const SDL_Rect c = shifted({_clip->x, _clip->y, _clip->w, _clip->h});
    return c.x <= 0 && c.y <= 0 && c.x + c.w >= w && c.y + c.h >= h;
}

void SdlRenderer::fillQuad(const Vertex* q) {
    const Vertex &a = q[0], &d = q[2];
    const int x0 = wholePixel(std::min(a.pos.x, d.pos.x)), x1 = wholePixel(std::max(a.pos.x, d.pos.x));
    const int y0 = wholePixel(std::min(a.pos.y, d.pos.y)), y1 = wholePixel(std::max(a.pos.y, d.pos.y));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect r = shifted({x0, y0, x1 - x0, y1 - y0});
    const uint8_t alpha = toByte(a.color.a);
    if (alpha == 0) return;
    if (alpha == 255 && coversOutput(r)) {
        // Everything under it is hidden: the output starts over in its colour.
        _pendingClear = a.color;
        return;
    }
    flushClear();
    if (SDL_Surface* out = alpha < 255 && _targets.empty() ? directOutput() : nullptr) {
        SDL_Rect shown = r;
        if (_clip) {
            const PixelRect c = _clip->intersect({r.x, r.y, r.w, r.h});
            shown = {c.x, c.y, std::max(c.w, 0), std::max(c.h, 0)};
        }
        SDL_RenderFlush(_renderer); // what SDL holds back lies under this
        blendFillArgb(out, shown, toByte(a.color.r), toByte(a.color.g), toByte(a.color.b), alpha);
        return;
    }
    SDL_SetRenderDrawColor(_renderer, toByte(a.color.r), toByte(a.color.g), toByte(a.color.b), alpha);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(_renderer, &r);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* v, int count, const int* indices,
                                int indexCount) {
    if (count <= 0) return;
    if (_snapToPixels && !texture && !indices) {
        // Plain rects are fills: the triangle filler would build a surface for each triangle.
        int pending = 0;
        for (int i = 0; i + 6 <= count;) {
            if (!isAlignedRect(v + i)) {
                i += 3;
                continue;
            }
            drawRaw(nullptr, v + pending, i - pending, nullptr, 0);
            fillQuad(v + i);
            i += 6;
            pending = i;
        }
        drawRaw(nullptr, v + pending, count - pending, nullptr, 0);
        return;
    }
    if (_snapToPixels && texture && !indices) {
        if (drawBaked(*texture, v, count)) return;
        // SDL turns each textured rect into a copy by itself, truncating its texel and pixel
        // edges, so a 9-slice corner loses or doubles a line; copies made here round them.
        int pending = 0; // the first triangle not drawn yet
        for (int i = 0; i + 6 <= count;) {
            if (!isAlignedQuad(v + i)) {
                i += 3;
                continue;
            }
            drawRaw(texture, v + pending, i - pending, nullptr, 0);
            copyQuad(*texture, v + i);
            i += 6;
            pending = i;
        }
        drawRaw(texture, v + pending, count - pending, nullptr, 0);
        return;
    }
    drawRaw(texture, v, count, indices, indexCount);
}

void SdlRenderer::drawRaw(const Texture* texture, const Vertex* v, int count, const int* indices, int indexCount) {
    if (count <= 0) return;
    flushClear();
    _xy.resize(static_cast<size_t>(count) * 2);
    _uv.resize(static_cast<size_t>(count) * 2);
    _rgba.resize(static_cast<size_t>(count) * 4);
    // The software renderer turns each axis-aligned quad into a rect by truncating its corner
    // and its size apart, so neighbouring quads with fractional edges overlap or leave a gap of
    // one pixel. On whole pixels both agree, and rounding keeps pixel-centre coverage.
    const auto place = [this](float c, int origin) {
        return (_snapToPixels ? std::floor(c + 0.5f) : c) - static_cast<float>(origin);
    };
    for (int i = 0; i < count; ++i) {
        _xy[i * 2] = place(v[i].pos.x, _origin.x);
        _xy[i * 2 + 1] = place(v[i].pos.y, _origin.y);
        _uv[i * 2] = v[i].uv.x;
        _uv[i * 2 + 1] = v[i].uv.y;
        _rgba[i * 4] = toByte(v[i].color.r);
        _rgba[i * 4 + 1] = toByte(v[i].color.g);
        _rgba[i * 4 + 2] = toByte(v[i].color.b);
        _rgba[i * 4 + 3] = toByte(v[i].color.a);
    }
    SDL_RenderGeometryRaw(_renderer, texture ? texture->handle() : nullptr, _xy.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(_rgba.data()), 4, texture ? _uv.data() : nullptr,
                          2 * sizeof(float), count, indices, indexCount, indices ? sizeof(int) : 0);
}

void SdlRenderer::setClip(std::optional<PixelRect> clip) {
    _clip = clip;
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // SDL treats an empty clip rect as "no clip"; a 0-size clip must still hide everything.
    SDL_Rect r = shifted({clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)});
    if (clip->empty()) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

bool SdlRenderer::pushTarget(const TexturePtr& target, PixelPoint origin) {
    if (!target) return false;
    flushClear();
    if (SDL_SetRenderTarget(_renderer, target->handle()) != 0) {
        Log::error(std::string("[Renderer] cannot draw into texture: ") + SDL_GetError());
        return false;
    }
    _targets.push_back({target, origin});
    _origin = origin;
    setClip(std::nullopt);
    return true;
}

void SdlRenderer::popTarget() {
    if (_targets.empty()) return;
    flushClear();
    _targets.pop_back();
    _origin = _targets.empty() ? PixelPoint{} : _targets.back().origin;
    SDL_SetRenderTarget(_renderer, _targets.empty() ? nullptr : _targets.back().texture->handle());
    setClip(std::nullopt);
}

PixelBuffer SdlRenderer::readPixels() {
    PixelBuffer px;
    px.width = width();
    px.height = height();
    if (px.empty()) return {};
    px.rgba.resize(static_cast<size_t>(px.width) * px.height * 4);
    flushClear();
    const auto saved = _clip;
    SDL_RenderSetClipRect(_renderer, nullptr);
    const int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), px.width * 4);
    setClip(saved);
    if (rc != 0) {
        Log::error(std::string("[Renderer] read pixels failed: ") + SDL_GetError());
        return {};
    }
    return px;
}

bool SdlRenderer::settleOutput() {
    if (!_targets.empty()) return false;
    flushClear();
    SDL_RenderFlush(_renderer);
    return true;
}

TexturePtr SdlRenderer::copyOutput() {
    SDL_Surface* out = directOutput();
    if (!out || !settleOutput()) return nullptr;
    TexturePtr t = createTarget(out->w, out->h, true);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t->handle(), nullptr, out->pixels, out->pitch) != 0) {
        Log::error(std::string("[Renderer] cannot copy the output: ") + SDL_GetError());
        return nullptr;
    }
    return t;
}

void SdlRenderer::keepCopies() {
    for (auto& [key, baked] : _baked) baked.lastFrame = std::max(baked.lastFrame, _frame);
}

HeadlessRenderer::HeadlessRenderer(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, kOutputFormat);
    if (!_surface) throw std::runtime_error(std::string("headless surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(_surface);
    if (!r) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    adopt(r);
}

HeadlessRenderer::~HeadlessRenderer() {
    release(); // before the surface it draws into
    if (_surface) SDL_FreeSurface(_surface);
}

void HeadlessRenderer::outputSize(int& w, int& h) const {
    w = _surface->w;
    h = _surface->h;
}

WindowRenderer::WindowRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) throw std::runtime_error(std::string("window renderer: ") + SDL_GetError());
    adopt(r);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0) {
        const PictureSize shape = designShapeFor(w, h);
        _shapeWidth = shape.width;
        _shapeHeight = shape.height;
    }
}

WindowRenderer::~WindowRenderer() = default;

PixelRect WindowRenderer::picture() const {
    int W = 0, H = 0;
    SdlRenderer::outputSize(W, H);
    return fitPicture(W, H, {_shapeWidth, _shapeHeight});
}

void WindowRenderer::outputSize(int& w, int& h) const {
    const PixelRect p = picture();
    w = p.w;
    h = p.h;
}

void WindowRenderer::clear(Color color) {
    // The clear covers the bars too; drawing then goes into the picture's own rectangle.
    SdlRenderer::clear(color);
    if (SDL_GetRenderTarget(_renderer)) return;
    const PixelRect p = picture();
    const SDL_Rect viewport{p.x, p.y, p.w, p.h};
    SDL_RenderSetViewport(_renderer, &viewport);
}

} // namespace sl
