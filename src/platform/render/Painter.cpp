/*
 * Turns shapes given in local units and a node's matrix into triangles in output pixels and hands
 * them to the renderer. A typical draw tints its colour, gives up if nothing would be visible,
 * records its pixel bounds for whoever set a record, tests them against the innermost clip, then
 * builds its vertices in _scratch and submits them. Clips and alphas are stacks whose top already
 * combines the levels below, so each push needs its own pop. _scratch is shared by the draws, so a
 * draw must submit its vertices before it starts another.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace sl {

// The width alone sets the scale, and the height in units follows from it: an output twice as wide
// as kDesignWidth has 2 pixels per unit, and at 1000 pixels high it is 500 units high. Sizes below
// 1 are raised to 1, so the scale is never zero when the height is divided by it.
CanvasView CanvasView::forPixels(int w, int h) {
    CanvasView v;
    v.pixelWidth = std::max(w, 1);
    v.pixelHeight = std::max(h, 1);
    v.pixelsPerUnit = v.pixelWidth / kDesignWidth;
    v.unitsWide = kDesignWidth;
    v.unitsHigh = v.pixelHeight / v.pixelsPerUnit;
    return v;
}

Painter::Painter(Renderer& renderer, CanvasView view) : _renderer(renderer), _view(view) {}

// The box around the four transformed corners, so a rotated rect gives a larger area than it
// fills. Edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, a width of 11. Two rects
// that share an edge therefore share its pixel too, with no gap or overlap between them.
PixelRect Painter::pixelBounds(const Rect& r, const Affine2& m) const {
    const Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}),
                         m.apply({r.xMax(), r.y})};
    // All four corners are compared because the matrix or the change to pixels may flip an axis,
    // so no corner is known to be the smallest.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : pts) {
        const Vec2 px = _view.toPixel(p);
        x0 = std::min(x0, px.x);
        y0 = std::min(y0, px.y);
        x1 = std::max(x1, px.x);
        y1 = std::max(y1, px.y);
    }
    const int ix0 = static_cast<int>(std::floor(x0 + 0.5f)), iy0 = static_cast<int>(std::floor(y0 + 0.5f));
    const int ix1 = static_cast<int>(std::floor(x1 + 0.5f)), iy1 = static_cast<int>(std::floor(y1 + 0.5f));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

void Painter::pushClip(const Rect& local, const Affine2& m) {
    PixelRect r = pixelBounds(local, m);
    // What is stored is already cut to the enclosing clip, so a nested clip can only narrow it,
    // and popClip() restores the outer one by reading the new top.
    if (!_clips.empty() && _clips.back()) r = r.intersect(*_clips.back());
    _clips.push_back(r);
    _renderer.setClip(r);
}

void Painter::pushPixelClip(PixelRect r) {
    if (!_clips.empty() && _clips.back()) r = r.intersect(*_clips.back());
    _clips.push_back(r);
    _renderer.setClip(r);
}

// Widens the record to the hull of what it held and the new rect. An empty record takes the rect
// as it is; a union with its zero origin would stretch the area to the corner of the output.
void Painter::note(PixelRect t) {
    if (!_record || t.empty()) return;
    // Grown by a pixel each way for the rounding of edges onto whole pixels.
    t = {t.x - 1, t.y - 1, t.w + 2, t.h + 2};
    if (_record->empty()) {
        *_record = t;
        return;
    }
    const int x0 = std::min(_record->x, t.x), y0 = std::min(_record->y, t.y);
    const int x1 = std::max(_record->x + _record->w, t.x + t.w), y1 = std::max(_record->y + _record->h, t.y + t.h);
    *_record = {x0, y0, x1 - x0, y1 - y0};
}

void Painter::popClip() {
    // An unmatched pop leaves the renderer's clip as it was. Popping the last level removes the
    // clip altogether.
    if (_clips.empty()) return;
    _clips.pop_back();
    _renderer.setClip(_clips.empty() ? std::nullopt : _clips.back());
}

bool Painter::clippedAway() const { return !_clips.empty() && _clips.back() && _clips.back()->empty(); }

// Each level holds the product so far: 0.5 pushed inside 0.5 stores 0.25, and popping returns to
// 0.5 without a division, which would fail after a 0.
void Painter::pushAlpha(float a) { _alpha.push_back(alpha() * clamp01(a)); }
void Painter::popAlpha() {
    if (!_alpha.empty()) _alpha.pop_back();
}

Vertex Painter::vertex(const Affine2& m, Vec2 local, Color c, Vec2 uv) const {
    return {_view.toPixel(m.apply(local)), c, uv};
}

// Appends two triangles that share the diagonal a-d. A rect without area adds nothing, which lets
// drawSliced() pass the cells of missing borders without testing them.
void Painter::quad(std::vector<Vertex>& out, const Affine2& m, Rect r, Rect uv, Color c) const {
    if (r.width <= 0 || r.height <= 0) return;
    // uv.y is the top edge (v down); local y is up, so the top of r takes uv.y.
    const Vertex a = vertex(m, {r.x, r.y}, c, {uv.x, uv.yMax()});
    const Vertex b = vertex(m, {r.x, r.yMax()}, c, {uv.x, uv.y});
    const Vertex d = vertex(m, {r.xMax(), r.yMax()}, c, {uv.xMax(), uv.y});
    const Vertex e = vertex(m, {r.xMax(), r.y}, c, {uv.xMax(), uv.yMax()});
    out.insert(out.end(), {a, b, d, a, d, e});
}

bool Painter::offScreen(const Rect& local, const Affine2& m) const {
    PixelRect area = _renderer.area();
    // The top clip is enough, as it already includes the outer ones.
    if (!_clips.empty() && _clips.back()) area = area.intersect(*_clips.back());
    const PixelRect b = pixelBounds(local, m);
    // Grown by a pixel: a rect that rounds to nothing may still draw a line in SDL.
    return PixelRect{b.x - 1, b.y - 1, b.w + 2, b.h + 2}.intersect(area).empty();
}

void Painter::fillRect(const Rect& local, const Affine2& m, Color color) {
    drawTexture(nullptr, local, m, color);
}

void Painter::drawTexture(const Texture* texture, const Rect& local, const Affine2& m, Color color, const Rect& uv) {
    const Color c = tinted(color);
    if (c.a <= 0) return;
    // Recorded before the clip tests, so the bounds are known even when nothing gets drawn: a
    // cached layer runs a pass with an empty clip only to learn where its nodes are. A fully
    // transparent draw leaves no record.
    note(pixelBounds(local, m));
    if (clippedAway() || offScreen(local, m)) return;
    _scratch.clear();
    quad(_scratch, m, local, uv, c);
    _renderer.drawTriangles(texture, _scratch.data(), static_cast<int>(_scratch.size()));
}

// Cuts the rect and the texture into three columns and three rows, so that corners keep their
// shape while the edges and centre stretch. `tb` measures the borders in texels, `b` the same
// borders in local units. The whole-pixel layout is tried first; what follows serves rotated,
// flipped or cramped rects and sprites without centre texels, and takes the centre from the
// texture even if `flatCentre` is given.
void Painter::drawSliced(const Texture* texture, const Rect& r, const Affine2& m, Color color, const Border& tb,
                         const Border& b, bool fillCenter, std::optional<Color> flatCentre) {
    const Color c = tinted(color);
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    note(pixelBounds(r, m));
    if (clippedAway() || offScreen(r, m)) return;
    if (texture && slicedOnPixels(*texture, r, m, c, tb, b, fillCenter, flatCentre)) return;
    // Borders larger than the rect shrink in proportion, as a too-small panel would.
    float sx = 1, sy = 1;
    // With borders of 30 and 30 in a width of 40, sx is 40 / 60: each border becomes 20 wide, and
    // the middle column has no width and is dropped by quad().
    if (b.left + b.right > r.width && b.left + b.right > 0) sx = r.width / (b.left + b.right);
    if (b.bottom + b.top > r.height && b.bottom + b.top > 0) sy = r.height / (b.bottom + b.top);
    const float xs[4] = {r.x, r.x + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
    const float ys[4] = {r.y, r.y + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
    const float tw = texture ? static_cast<float>(texture->width()) : 1.f;
    const float th = texture ? static_cast<float>(texture->height()) : 1.f;
    // Texture spans of the three columns (left to right) and rows (bottom to top); v runs down.
    float cols[3][2] = {{0, tb.left / tw}, {tb.left / tw, 1 - tb.right / tw}, {1 - tb.right / tw, 1}};
    float rows[3][2] = {{1 - tb.bottom / th, 1}, {tb.top / th, 1 - tb.bottom / th}, {0, tb.top / th}};
    // A sprite made of borders only (a pill) has no centre texels: its middle stretches the one
    // texel line where the borders meet, since a source of zero size draws nothing.
    auto atLeastOneTexel = [](float (&span)[2], float texel) {
        // For a texture 20 texels wide with borders of 10 and 10, the span is 0.5 to 0.5; it
        // becomes texel 10, 0.5 to 0.55. The small addition keeps a quotient such as 9.99999 from
        // being floored to the texel before.
        if (span[1] - span[0] >= texel) return;
        const float line = std::floor((span[0] + span[1]) * 0.5f / texel + 1e-3f);
        span[0] = line * texel;
        span[1] = (line + 1) * texel;
    };
    atLeastOneTexel(cols[1], 1 / tw);
    atLeastOneTexel(rows[1], 1 / th);
    _scratch.clear();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (!fillCenter && i == 1 && j == 1) continue;
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect uv{cols[i][0], rows[j][0], cols[i][1] - cols[i][0], rows[j][1] - rows[j][0]};
            quad(_scratch, m, cell, uv, c);
        }
    _renderer.drawTriangles(texture, _scratch.data(), static_cast<int>(_scratch.size()));
}

// Unrotated and unflipped, the slices are laid out on whole pixels: each corner is drawn at its
// texel size (a corner scaled by a pixel drops or doubles a line of its curve), and a flat centre
// becomes a fill.
bool Painter::slicedOnPixels(const Texture& texture, const Rect& r, const Affine2& m, Color c, const Border& tb,
                             const Border& b, bool fillCenter, std::optional<Color> flatCentre) {
    // Each `return false` comes before anything is drawn, so the caller can still draw the whole
    // panel its own way.
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
    const PixelRect px = pixelBounds(r, m);
    const float kx = m.a * _view.pixelsPerUnit, ky = m.d * _view.pixelsPerUnit;
    // Border widths are rounded by themselves, not as differences of edges, so a corner has the
    // same pixel size wherever the panel stands: 12 units at 1.5 pixels per unit give 18.
    const int L = static_cast<int>(std::lround(b.left * kx)), R = static_cast<int>(std::lround(b.right * kx));
    const int B = static_cast<int>(std::lround(b.bottom * ky)), T = static_cast<int>(std::lround(b.top * ky));
    // Borders that do not fit shrink in proportion, which the general path does.
    if (px.w <= 0 || px.h <= 0 || L + R >= px.w || T + B >= px.h) return false;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    if (tb.left + tb.right >= tw || tb.top + tb.bottom >= th) return false; // a pill: no centre texels
    const float xs[4] = {float(px.x), float(px.x + L), float(px.x + px.w - R), float(px.x + px.w)};
    // Rows run from the top here, as pixels and v do, while the general path counts them from the
    // bottom in local units; ys and vs must keep the same order.
    const float ys[4] = {float(px.y), float(px.y + T), float(px.y + px.h - B), float(px.y + px.h)}; // top down
    const float us[4] = {0, tb.left / tw, 1 - tb.right / tw, 1};
    const float vs[4] = {0, tb.top / th, 1 - tb.bottom / th, 1};
    _scratch.clear();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && (!fillCenter || flatCentre)) continue;
            // A side without a border has a column or row of no size.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Vertex a{{xs[i], ys[j + 1]}, c, {us[i], vs[j + 1]}}, bb{{xs[i], ys[j]}, c, {us[i], vs[j]}};
            const Vertex d{{xs[i + 1], ys[j]}, c, {us[i + 1], vs[j]}}, e{{xs[i + 1], ys[j + 1]}, c, {us[i + 1], vs[j + 1]}};
            _scratch.insert(_scratch.end(), {a, bb, d, a, d, e});
        }
    _renderer.drawTriangles(&texture, _scratch.data(), static_cast<int>(_scratch.size()));
    if (fillCenter && flatCentre) {
        // The fill has no texture to be multiplied with, so the tint is applied to the centre's
        // colour here, alpha included.
        const Color f{flatCentre->r * c.r, flatCentre->g * c.g, flatCentre->b * c.b, flatCentre->a * c.a};
        const Vertex a{{xs[1], ys[2]}, f, {}}, bb{{xs[1], ys[1]}, f, {}}, d{{xs[2], ys[1]}, f, {}}, e{{xs[2], ys[2]}, f, {}};
        const Vertex centre[6] = {a, bb, d, a, d, e};
        _renderer.drawTriangles(nullptr, centre, 6);
    }
    return true;
}

// Shows the first `amount` of the image along an axis or around the centre. The texture is cut
// along with the shape, so the picture is uncovered, not squeezed.
void Painter::drawFilled(const Texture* texture, const Rect& r, const Affine2& m, Color color, FillMethod method,
                         float amount, int origin, bool clockwise) {
    amount = clamp01(amount);
    const Color c = tinted(color);
    if (amount <= 0 || c.a <= 0) return;
    note(pixelBounds(r, m));
    if (clippedAway()) return;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect part = r;
        Rect uv{0, 0, 1, 1};
        if (method == FillMethod::Horizontal) {
            part.width = r.width * amount;
            uv.width = amount;
            // Filling from the right, a width of 200 at 0.25 keeps the last 50 units and the
            // texture from u 0.75 to 1.
            if (origin == 1) {
                part.x = r.xMax() - part.width;
                uv.x = 1 - amount;
            }
        } else {
            part.height = r.height * amount;
            uv.height = amount;
            if (origin == 1) part.y = r.yMax() - part.height; // from the top: v starts at 0
            else uv.y = 1 - amount;
        }
        // Passes on the untinted `color`, since drawTexture() tints it itself; `c` would be tinted
        // twice.
        drawTexture(texture, part, m, color, uv);
        return;
    }
    // Radial: a fan from the centre, split at the rect's corners so each triangle is exact.
    const Vec2 ctr = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    const float pi = 3.14159265358979f;
    // Origins 0 to 3 start at the bottom, right, top and left, as local y points up; other values
    // are clamped to the nearest. A clockwise fill has a negative sweep.
    const float starts[4] = {-pi / 2, 0, pi / 2, pi};
    const float a0 = starts[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2 * pi * (clockwise ? -1.f : 1.f);
    // Follows a ray from the centre to whichever side it meets first. A ray almost parallel to a
    // pair of sides would divide by nearly zero, so that pair is put out of reach.
    auto edgePoint = [&](float a) {
        const float cx = std::cos(a), sy = std::sin(a);
        const float tx = std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f;
        const float ty = std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{ctr.x + cx * t, ctr.y + sy * t};
    };
    std::vector<float> angles{a0};
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    for (float ca : cornerAngles) {
        // Bring the corner angle into the sweep's range measured from a0.
        for (int k = -2; k <= 2; ++k) {
            const float a = ca + k * 2 * pi;
            // The signed sweep makes this a fraction from 0 to 1 in either direction. For a square
            // filled clockwise from the top by 0.5, the upper right corner gives (-pi/4) / (-pi) =
            // 0.25 and the lower right 0.75, so the fan has three triangles. Corners exactly at
            // either end are left out, as those angles are in the list already.
            const float rel = (a - a0) / sweep;
            if (rel > 0 && rel < 1) angles.push_back(a);
        }
    }
    angles.push_back(a0 + sweep);
    // Sorted by fraction, not by angle, because angles fall along a clockwise sweep.
    std::sort(angles.begin(), angles.end(), [&](float x, float y) { return (x - a0) / sweep < (y - a0) / sweep; });
    auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; };
    _scratch.clear();
    const Vertex centre = vertex(m, ctr, c, uvOf(ctr));
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 p = edgePoint(angles[i]), q = edgePoint(angles[i + 1]);
        _scratch.push_back(centre);
        _scratch.push_back(vertex(m, p, c, uvOf(p)));
        _scratch.push_back(vertex(m, q, c, uvOf(q)));
    }
    _renderer.drawTriangles(texture, _scratch.data(), static_cast<int>(_scratch.size()));
}

// Fills the rect's pixel bounds except for the hole, which is placed by the view alone and not by
// `m`. The bands around it do not overlap, since a translucent colour would show darker where two
// met. A hole without a positive size leaves the whole area filled.
void Painter::drawHole(const Rect& local, const Affine2& m, Color color, const HoleShape& hole) {
    const Color c = tinted(color);
    if (c.a <= 0) return;
    const PixelRect area = pixelBounds(local, m);
    note(area);
    if (clippedAway() || area.empty()) return;
    const float L = static_cast<float>(area.x), T = static_cast<float>(area.y);
    const float R = static_cast<float>(area.x + area.w), B = static_cast<float>(area.y + area.h);
    _scratch.clear();
    // Cuts a band to the area and drops it if nothing is left, so the code below may pass bands of
    // a hole that lies partly or wholly outside.
    auto band = [&](float x0, float y0, float x1, float y1) {
        x0 = std::max(x0, L);
        x1 = std::min(x1, R);
        y0 = std::max(y0, T);
        y1 = std::min(y1, B);
        if (x1 <= x0 || y1 <= y0) return;
        const Vertex a{{x0, y0}, c, {}}, b{{x1, y0}, c, {}}, d{{x1, y1}, c, {}}, e{{x0, y1}, c, {}};
        _scratch.insert(_scratch.end(), {a, b, d, a, d, e});
    };
    const Vec2 cp = _view.toPixel(hole.center);
    const float ppu = _view.pixelsPerUnit;
    if (hole.kind == HoleShape::Kind::Circle && hole.slider > 0) {
        const float rad = hole.slider * ppu;
        const float top = cp.y - rad, bottom = cp.y + rad;
        band(L, T, R, std::max(top, T));
        band(L, std::min(bottom, B), R, B);
        // One-pixel rows through the circle: the hole's edge is exact to the pixel.
        const int r0 = static_cast<int>(std::floor(std::max(top, T)));
        const int r1 = static_cast<int>(std::ceil(std::min(bottom, B)));
        for (int y = r0; y < r1; ++y) {
            const float y0 = std::max(static_cast<float>(y), top), y1 = std::min(static_cast<float>(y + 1), bottom);
            const float yc = (y0 + y1) * 0.5f - cp.y;
            // Half the hole's width at the middle of the row: with a radius of 10 and a row 6 from
            // the centre, sqrt(100 - 36) = 8. The max keeps rounding from giving the root a
            // negative number.
            const float dx = std::sqrt(std::max(0.f, rad * rad - yc * yc));
            band(L, y0, cp.x - dx, y1);
            band(cp.x + dx, y0, R, y1);
        }
    } else if (hole.kind == HoleShape::Kind::Rectangle && hole.sliderX > 0 && hole.sliderY > 0) {
        const float hx = hole.sliderX * ppu, hy = hole.sliderY * ppu;
        band(L, T, R, cp.y - hy);
        band(L, cp.y + hy, R, B);
        band(L, cp.y - hy, cp.x - hx, cp.y + hy);
        band(cp.x + hx, cp.y - hy, R, cp.y + hy);
    } else {
        band(L, T, R, B);
    }
    _renderer.drawTriangles(nullptr, _scratch.data(), static_cast<int>(_scratch.size()));
}

// Takes vertices in canvas units and changes them in place, so the caller must build the list anew
// before drawing it again: a second call would convert positions and apply the alpha twice.
void Painter::drawCanvasTriangles(const Texture* texture, std::vector<Vertex>& vs) {
    if (vs.empty()) return;
    const float a = alpha();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vertex& v : vs) {
        v.pos = _view.toPixel(v.pos);
        v.color.a *= a;
        x0 = std::min(x0, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        x1 = std::max(x1, v.pos.x);
        y1 = std::max(y1, v.pos.y);
    }
    // Rounded outwards, unlike pixelBounds(), so that the record holds every pixel a slanted edge
    // may touch.
    const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    note({ix0, iy0, static_cast<int>(std::ceil(x1)) - ix0, static_cast<int>(std::ceil(y1)) - iy0});
    if (clippedAway()) return;
    _renderer.drawTriangles(texture, vs.data(), static_cast<int>(vs.size()));
}

} // namespace sl
