#pragma once
// Painter: draws in canvas units (960 wide, y up, origin at the centre) onto a Renderer, with a
// clip stack (canvas-group masks, scroll views) and an alpha stack (canvas groups).
// Shapes are given as a local rect plus the affine map from local to canvas coordinates.
#include <optional>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Affine.h"

namespace sl {

// Where the canvas sits on the output: the canvas is 960 units wide, its height follows the aspect.
struct CanvasView {
    static constexpr float kDesignWidth = 960.f;
    int pixelWidth = 1080, pixelHeight = 1920;
    float unitsWide = kDesignWidth;
    float unitsHigh = 1706.6667f;
    float pixelsPerUnit = 1.125f;

    static CanvasView forPixels(int w, int h);
    Vec2 toPixel(Vec2 canvas) const {
        return {(canvas.x + unitsWide * 0.5f) * pixelsPerUnit, (unitsHigh * 0.5f - canvas.y) * pixelsPerUnit};
    }
    Vec2 toCanvas(Vec2 pixel) const {
        return {pixel.x / pixelsPerUnit - unitsWide * 0.5f, unitsHigh * 0.5f - pixel.y / pixelsPerUnit};
    }
};

struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool isZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    bool operator==(const Border&) const = default;
};

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

// The see-through hole: the dimming colour everywhere except a circle of radius `slider` (0: no
// hole) or a rectangle of half extents sliderX/sliderY, round `center` in canvas coordinates.
struct HoleShape {
    enum class Kind { Circle, Rectangle } kind = Kind::Circle;
    Vec2 center;
    float slider = 0, sliderX = 0, sliderY = 0;
};

class Painter {
public:
    Painter(Renderer& renderer, CanvasView view);

    Renderer& renderer() { return _renderer; }
    const CanvasView& view() const { return _view; }

    // Clip to the axis-aligned bounds of a transformed rect, within the current clip.
    void pushClip(const Rect& local, const Affine2& toCanvas);
    // Clip to pixels of the output, within the current clip.
    void pushPixelClip(PixelRect pixels);
    void popClip();
    bool clippedAway() const;

    void pushAlpha(float alpha);
    // For a group that ignores its parents: the alpha replaces the current one.
    void pushAlphaAbsolute(float alpha) { _alpha.push_back(clamp01(alpha)); }
    void popAlpha();
    float alpha() const { return _alpha.empty() ? 1.f : _alpha.back(); }

    void fillRect(const Rect& local, const Affine2& toCanvas, Color color);
    // uv: the part of the texture, in texture fractions with v down (0 top).
    void drawTexture(const Texture* texture, const Rect& local, const Affine2& toCanvas, Color color,
                     const Rect& uv = {0, 0, 1, 1});
    // 9-slice: `texBorder` in texture pixels, `border` in local units; the centre stretches.
    // A centre that is one flat colour (`flatCentre`, untinted) is filled instead of stretched.
    void drawSliced(const Texture* texture, const Rect& local, const Affine2& toCanvas, Color color,
                    const Border& texBorder, const Border& border, bool fillCenter = true,
                    std::optional<Color> flatCentre = std::nullopt);
    // origin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
    // 2 top, 3 left. amount in [0, 1].
    void drawFilled(const Texture* texture, const Rect& local, const Affine2& toCanvas, Color color,
                    FillMethod method, float amount, int origin, bool clockwise);
    // The rect is taken axis-aligned (its transformed bounds); full-screen masks are.
    void drawHole(const Rect& local, const Affine2& toCanvas, Color color, const HoleShape& hole);
    // Triangles whose positions are canvas coordinates.
    void drawCanvasTriangles(const Texture* texture, std::vector<Vertex>& vertices);

    // Pixel bounds of a transformed rect.
    PixelRect pixelBounds(const Rect& local, const Affine2& toCanvas) const;

    // From here on, every shape given to draw grows *bounds to hold the pixels it may touch,
    // whether or not the clip lets it through; null stops recording.
    void recordBounds(PixelRect* bounds) { _record = bounds; }

private:
    Color tinted(Color c) const { return c.withAlpha(c.a * alpha()); }
    void note(PixelRect touched);
    // True when a transformed rect lies wholly outside the output or the clip.
    bool offScreen(const Rect& local, const Affine2& toCanvas) const;
    bool slicedOnPixels(const Texture& texture, const Rect& r, const Affine2& m, Color c, const Border& tb,
                        const Border& b, bool fillCenter, std::optional<Color> flatCentre);
    Vertex vertex(const Affine2& m, Vec2 local, Color c, Vec2 uv) const;
    void quad(std::vector<Vertex>& out, const Affine2& m, Rect r, Rect uv, Color c) const;

    Renderer& _renderer;
    CanvasView _view;
    std::vector<std::optional<PixelRect>> _clips;
    std::vector<float> _alpha;
    std::vector<Vertex> _scratch;
    PixelRect* _record = nullptr;
};

} // namespace sl
