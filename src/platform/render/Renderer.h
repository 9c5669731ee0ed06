#pragma once
// Drawing goes through Renderer: textured, tinted triangles in pixel space (origin top-left,
// y down, as SDL draws), rectangular clipping, render targets and reading pixels back.
// SdlRenderer is the whole implementation over an SDL_Renderer; the window and the headless
// back ends differ only in where that renderer draws.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Rect;

namespace sl {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0; // top-left origin
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct PixelPoint {
    int x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// A texture of one renderer; freed with the last shared_ptr. Only valid while its renderer lives.
class Texture {
public:
    // `owner` expires with the renderer, which frees its textures itself.
    Texture(SDL_Texture* handle, int w, int h, std::weak_ptr<void> owner, bool target = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    SDL_Texture* handle() const { return _handle; }
    int width() const { return _w; }
    int height() const { return _h; }
    // False once its renderer is gone.
    bool valid() const { return !_owner.expired(); }
    // Unique for the process: a new texture at a freed one's address is not taken for it.
    uint64_t serial() const { return _serial; }
    // A render target: its pixels change behind the texture's back.
    bool isTarget() const { return _target; }

private:
    SDL_Texture* _handle;
    int _w, _h;
    uint64_t _serial;
    bool _target;
    std::weak_ptr<void> _owner;
};
using TexturePtr = std::shared_ptr<Texture>;

struct Vertex {
    Vec2 pos; // pixels
    Color color;
    Vec2 uv;
};

// RGBA pixels, 4 bytes each, rows top to bottom.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Color at(int x, int y) const;
    bool empty() const { return width <= 0 || height <= 0; }
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The size of the current output (the render target while one is pushed).
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void clear(Color color) = 0;
    virtual void present() = 0;

    // A texture copied from a surface (any format); null (with a log line) on failure.
    virtual TexturePtr createTexture(SDL_Surface* surface) = 0;
    // An RGBA texture to draw into; an opaque one is copied over what is under it, alpha and all.
    virtual TexturePtr createTarget(int w, int h, bool opaque = false) = 0;

    // Triangles; a null texture fills with the vertex colours.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                               const int* indices = nullptr, int indexCount = 0) = 0;

    // Clipping in pixels of the current output; nullopt draws everywhere.
    virtual void setClip(std::optional<PixelRect> clip) = 0;
    virtual std::optional<PixelRect> clip() const = 0;

    // Draws into a texture until the matching popTarget. Clipping is reset on each change.
    // The texture's top-left stands for the pixel `origin` of the output, and drawing and
    // clipping keep the output's coordinates, so that what lands in it is what the output got.
    virtual bool pushTarget(const TexturePtr& target, PixelPoint origin = {}) = 0;
    virtual void popTarget() = 0;
    // The pixels of the output that the current output stands for.
    virtual PixelRect area() const = 0;

    // The pixels of the current output.
    virtual PixelBuffer readPixels() = 0;
    // What the output shows so far, as an opaque texture (alpha and all); null where reading
    // it back would cost more than drawing it again.
    virtual TexturePtr copyOutput() { return nullptr; }
    // What this renderer keeps for the copies of the last frame stays through this one, as they
    // are shown by a picture of them: drawn again later, they are drawn as they were.
    virtual void keepCopies() {}
    // On: copies worth baking are baked the first time they are asked for, not the second; for
    // pictures kept for later (a cached layer's texture), which then look as they will once
    // things are steady.
    virtual void setBakeAtOnce(bool) {}
    // The current output as a PNG file; false (with a log line) when it cannot be written.
    virtual bool savePng(const std::filesystem::path& file);
};

class SdlRenderer : public Renderer {
public:
    // The format of the output and of every texture (SDL_PIXELFORMAT_ARGB8888).
    static constexpr uint32_t kOutputFormat = 0x16362004u;
    int width() const override;
    int height() const override;
    void clear(Color color) override;
    void present() override;
    TexturePtr createTexture(SDL_Surface* surface) override;
    TexturePtr createTarget(int w, int h, bool opaque = false) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count, const int* indices = nullptr,
                       int indexCount = 0) override;
    void setClip(std::optional<PixelRect> clip) override;
    std::optional<PixelRect> clip() const override { return _clip; }
    bool pushTarget(const TexturePtr& target, PixelPoint origin = {}) override;
    void popTarget() override;
    PixelRect area() const override { return {_origin.x, _origin.y, width(), height()}; }
    PixelBuffer readPixels() override;
    TexturePtr copyOutput() override;
    void keepCopies() override;
    void setBakeAtOnce(bool on) override { _bakeAtOnce = on; }

    SDL_Renderer* sdl() const { return _renderer; }

protected:
    SdlRenderer() = default;
    ~SdlRenderer() override;
    void adopt(SDL_Renderer* renderer);
    // Drops the targets and the renderer; textures still held elsewhere become inert.
    void release();
    // Output size when no target is pushed.
    virtual void outputSize(int& w, int& h) const;
    // The surface the output is drawn into when it can be written directly, else null.
    virtual SDL_Surface* directOutput() const { return nullptr; }
    // Everything drawn so far is in the output's pixels; false while a target is pushed.
    bool settleOutput();

    SDL_Renderer* _renderer = nullptr;

private:
    void drawRaw(const Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount);
    void copyQuad(const Texture& texture, const Vertex* quad);
    void fillQuad(const Vertex* quad);
    bool drawBaked(const Texture& texture, const Vertex* vertices, int count);
    bool coversOutput(const SDL_Rect& r) const;
    void flushClear();

    std::shared_ptr<int> _life = std::make_shared<int>(0);
    struct Target {
        TexturePtr texture;
        PixelPoint origin;
    };
    std::vector<Target> _targets;
    PixelPoint _origin; // of the current output
    SDL_Rect shifted(const SDL_Rect& r) const;
    std::optional<PixelRect> _clip;
    std::optional<Color> _pendingClear; // see clear
    // Scaled or tinted copies drawn once at their on-screen size and colour (see drawBaked).
    struct Baked {
        TexturePtr texture; // null until the same copy is asked for again
        uint64_t lastFrame = 0;
        bool seenOnce = false;
    };
    std::unordered_map<std::string, Baked> _baked;
    size_t _bakedPixels = 0;
    uint64_t _frame = 0;
    std::string _bakeKey;
    bool _snapToPixels = false; // see drawTriangles
    bool _bakeAtOnce = false;
    std::vector<float> _xy, _uv;
    std::vector<uint8_t> _rgba;
};

// Draws into an SDL_Surface with SDL's software renderer: no display or video subsystem needed.
class HeadlessRenderer : public SdlRenderer {
public:
    // Throws std::runtime_error when the surface or renderer cannot be made.
    HeadlessRenderer(int width, int height);
    ~HeadlessRenderer() override;
    SDL_Surface* surface() const { return _surface; }
    // The picture stands centred in a larger image of that size, with bars of that colour, as a
    // window of that size would show it; savePng writes the whole image.
    void frameIn(int width, int height, Color bars);
    // Written from the surface itself, with no second full-screen copy of it (when unframed).
    bool savePng(const std::filesystem::path& file) override;

protected:
    void outputSize(int& w, int& h) const override;
    SDL_Surface* directOutput() const override { return _surface; }

private:
    SDL_Surface* _surface = nullptr;
    int _frameWidth = 0, _frameHeight = 0;
    Color _bars;
};

// Draws into a window with the window's accelerated renderer (software when none), vsync off.
// The picture has the design shape nearest to the one the window opened with (PictureShape.h)
// and keeps it: the window shows it as large as fits, with bars, so that a layout made for it
// stays whole. It is drawn at the window's own
// pixel size (not drawn small and stretched), so text and sprites are rasterised for the size
// they show at; width() and height() are that picture's size.
class WindowRenderer : public SdlRenderer {
public:
    explicit WindowRenderer(SDL_Window* window);
    ~WindowRenderer() override;

    void clear(Color color) override;
    // Where the picture sits in the window's drawable, in pixels.
    PixelRect picture() const;

protected:
    void outputSize(int& w, int& h) const override;

private:
    int _shapeWidth = 1080, _shapeHeight = 1920;
};

} // namespace sl
