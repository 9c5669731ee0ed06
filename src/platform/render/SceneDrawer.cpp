/*
 * Walks the scene from its roots and paints each canvas it finds, parent before child, so that
 * later nodes lie over earlier ones. draw sets up the frame and decides by signature whether a
 * copied picture can stand for what lies under a full-screen veil. drawNode prunes hidden nodes
 * and applies alpha; drawContents paints a node's own components, sets its clip and goes on to the
 * children. Members steer the walk: _skipTo passes over what the picture already holds, _recording
 * and _patching serve cached layers, and _viewports carries a clip from a scroll view to another
 * node.
 */
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Particles.h"
#include "platform/render/SceneSignature.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CachedLayer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace sl {

namespace {

// The length of the transformed x axis, so rotation leaves it alone and it is never negative: a =
// 0, b = 2 (a quarter turn at double size) gives 2.
float scaleX(const Affine2& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
float scaleY(const Affine2& m) { return std::sqrt(m.c * m.c + m.d * m.d); }

// Told by property names or by the shader's name; drawImage asks this before it looks for a
// sprite, so a hole needs none.
bool isHoleMaterial(const Material& mat) {
    return mat.hasFloat("_Slider") || mat.hasFloat("_SliderX") || mat.hasFloat("_SliderY") ||
           mat.shader().find("Hole") != std::string::npos;
}

// The material is asked first and its shader name before its _Hue. A material that matches none of
// these falls through to the effect set on the image itself.
ImageEffect effectOf(const Image& image) {
    if (const auto& mat = image.material()) {
        const std::string& s = mat->shader();
        if (s.find("GrayScale") != std::string::npos || s.find("Grey") != std::string::npos) return ImageEffect::grey();
        if (s.find("SingleColor") != std::string::npos) return ImageEffect::singleColor(Color::white());
        if (mat->hasFloat("_Hue")) return ImageEffect::hueShift(mat->getFloat("_Hue"));
    }
    switch (image.effect()) {
    case Image::Effect::Grey: return ImageEffect::grey();
    case Image::Effect::SingleColor: return ImageEffect::singleColor(Color::white());
    case Image::Effect::Hue: return ImageEffect::hueShift(image.hue());
    default: return {};
    }
}

// Keeps the sprite's aspect inside the rect, centred.
Rect fitAspect(const Rect& r, Vec2 native) {
    // An empty rect or sprite comes back unchanged, which also keeps the divisions below from
    // dividing by zero.
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio makes both sides fit: a 50x50 sprite in a 200x100 rect gets k = 2, so it
    // is 100x100 and starts 50 in from the left.
    const float k = std::min(r.width / native.x, r.height / native.y);
    const float w = native.x * k, h = native.y * k;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

constexpr uint64_t kKeepUnusedFrames = 600; // ten seconds at 60 frames a second

// What is drawn before `veil`, in drawing order.
enum class Under { Going, Reached, Unsure };
// Visits nodes in the order drawNode paints them and folds each into h until it comes to the veil.
// Siblings after the veil stay out of the number, and so does the veil itself, so a fade can
// change its own alpha while the picture under it stays valid. Unsure means that no picture may be
// used.
Under signUnder(const Node& node, const Node& veil, uint64_t& h) {
    if (&node == &veil) return node.activeSelf() && node.isAlive() ? Under::Reached : Under::Unsure;
    if (!signOwn(node, h)) return Under::Unsure;
    if (!node.activeSelf() || !node.isAlive()) return Under::Going;
    for (const auto& ch : node.children())
        if (const Under u = signUnder(*ch, veil, h); u != Under::Going) return u;
    return Under::Going;
}

// A node counts as being within itself; drawNode relies on that to let the veil through as well as
// its ancestors.
bool within(const Node& node, const Node* ancestor) {
    for (const Node* n = &node; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

} // namespace

SceneDrawer::SceneDrawer(Renderer& renderer, TextEngine& text) : _renderer(renderer), _text(text), _images(renderer) {}

void SceneDrawer::setNamedTexture(const std::string& name, TexturePtr texture) {
    _named[name] = std::move(texture);
    ++_texturesVersion;
}

// Ids count up from 1, so a negative id on a RawImage can mean that it has no target.
int SceneDrawer::addRenderTarget(TexturePtr texture) {
    ++_texturesVersion;
    const int id = _nextTarget++;
    _targets[id] = std::move(texture);
    return id;
}

TexturePtr SceneDrawer::renderTarget(int id) const {
    auto it = _targets.find(id);
    return it == _targets.end() ? nullptr : it->second;
}

Affine2 SceneDrawer::canvasMatrix(const Node& node) {
    const float k = 1.f / Canvas::kWorldPerCanvas;
    return Affine2{k, 0, 0, k, 0, 0} * node.worldMatrix();
}

// Each distinct message is logged once, since a missing sprite would otherwise log again in every
// frame that draws it.
void SceneDrawer::missing(const std::string& what) {
    if (_reported.insert(what).second) Log::warning("[Render] missing " + what + "; drawing nothing");
}

void SceneDrawer::draw(Scene& scene, Color background) {
    _stats = {};
    _renderer.setClip(std::nullopt);
    _renderer.clear(background);
    const auto roots = scene.rootsSnapshot();
    Painter painter(_renderer, CanvasView::forPixels(_renderer.width(), _renderer.height()));
    Node* veil = _layerCaching ? _veil.node.get() : nullptr;
    uint64_t under = kSignatureSeed;
    Under found = Under::Going;
    if (veil) {
        // The picture holds the cleared background at the output's size, so a resize or a new
        // background colour has to make it stale.
        for (int v : {_renderer.width(), _renderer.height()}) mixSignature(under, static_cast<uint64_t>(v));
        for (float f : {background.r, background.g, background.b, background.a}) mixSignature(under, f);
        for (const auto& root : roots)
            if ((found = signUnder(*root, *veil, under)) != Under::Going) break;
    }
    // No veil last frame, one that is gone or hidden, or something under it that cannot be signed:
    // start over without a picture.
    if (found != Under::Reached) {
        _veil = {};
    } else if (_veil.picture && _veil.shown == under) {
        const float w = static_cast<float>(_renderer.width()), h = static_cast<float>(_renderer.height());
        const Color white = Color::white();
        // The output's four corners in pixels, with v running down like y; the two triangles share
        // the diagonal a-d.
        const Vertex a{{0, 0}, white, {0, 0}}, b{{0, h}, white, {0, 1}}, d{{w, h}, white, {1, 1}}, e{{w, 0}, white, {1, 0}};
        const Vertex quad[6] = {a, b, d, a, d, e};
        _renderer.drawTriangles(_veil.picture.get(), quad, 6);
        _renderer.keepCopies();
        // From here drawNode passes over nodes until it arrives at the veil, because their pixels
        // came with the picture.
        _skipTo = veil;
        ++_stats.veilsCopied;
    } else {
        // Say the signature S holds still. Frame 1 meets the veil and remembers its node; frame 2
        // finds S differs from seen and stores it; frame 3 finds them equal, so meetVeil takes the
        // picture; frame 4 copies it. While things move under the veil, no copy is taken.
        _veil.picture.reset();
        _takePicture = _veil.seen == under;
        _veil.seen = under;
    }
    _veil.met = false;
    drawCanvases(painter, roots);
    // drawNode clears _skipTo on arriving at the veil, so a value left here means the walk never
    // got there.
    if (_skipTo) {
        // The veil was not where its picture said: the frame is drawn again, whole.
        _skipTo = nullptr;
        // With the old veil forgotten, the second walk can meet one afresh and the next frame
        // starts from that.
        _veil = {};
        _stats = {};
        _renderer.setClip(std::nullopt);
        _renderer.clear(background);
        drawCanvases(painter, roots);
    }
    // A veil that turned opaque, was hidden or no longer covers the output was not met, and its
    // picture is released with it.
    if (!_veil.met) _veil = {};
    _takePicture = false;
    // What screens that closed, or stayed hidden for a while, showed is made again if they open.
    _images.endFrame(kKeepUnusedFrames);
    _text.endFrame(kKeepUnusedFrames);
    // Has to come before the frame number moves on, or layers drawn just now would look stale and
    // be dropped as well.
    for (auto it = _layers.begin(); it != _layers.end();) it = it->second.frame == _frame ? std::next(it) : _layers.erase(it);
    ++_frame;
}

// Goes down from each root to the first enabled canvas on every branch. A canvas inside another is
// not looked for: drawNode reaches it as an ordinary node of the outer subtree. Under a disabled
// canvas the search goes on.
void SceneDrawer::drawCanvases(Painter& painter, const std::vector<std::shared_ptr<Node>>& roots) {
    std::function<void(Node&)> findCanvases = [&](Node& n) {
        if (!n.activeInHierarchy()) return;
        if (Canvas* c = n.getComponent<Canvas>(); c && c->enabled()) {
            drawTree(painter, n, canvasMatrix(n));
            return;
        }
        for (const auto& ch : std::vector<std::shared_ptr<Node>>(n.children())) findCanvases(*ch);
    };
    for (const auto& root : roots) findCanvases(*root);
}

void SceneDrawer::drawTree(Painter& painter, Node& node, const Affine2&) {
    // The set holds bare node pointers that are good for one walk; a leftover could clip a node
    // that is no longer a viewport.
    _viewports.clear();
    drawNode(painter, node);
}

void SceneDrawer::drawNode(Painter& p, Node& node) {
    if (!node.isAlive() || !node.activeSelf()) return;
    if (_skipTo) {
        // Ancestors of the veil have to be entered, for their alpha and clips apply to it and to
        // what follows; other nodes are passed over with their subtrees.
        if (!within(*_skipTo, &node)) return; // in the picture
        if (&node == _skipTo) _skipTo = nullptr;
    }
    int alphaPushed = 0;
    if (auto* g = node.getComponent<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups()) p.pushAlphaAbsolute(g->alpha());
        else p.pushAlpha(g->alpha());
        ++alphaPushed;
    }
    // At zero alpha the whole subtree is left out, clips and children included.
    if (p.alpha() > 0.f) {
        // A layer's texture is not used inside another layer, nor on the way to the veil, where
        // the ancestors must be walked node by node. When drawCached declines, the node is drawn
        // directly.
        auto* layer = _inLayer || !_layerCaching || _skipTo ? nullptr : node.getComponent<CachedLayer>();
        if (!layer || !layer->enabled() || !drawCached(p, node, *layer)) drawContents(p, node);
    }
    while (alphaPushed-- > 0) p.popAlpha();
}

void SceneDrawer::drawContents(Painter& p, Node& node) {
    {
        const Affine2 m = canvasMatrix(node);
        bool own = true;
        if (_recording) {
            Mark& mark = (*_recording)[&node];
            // What did not change and lies beside the region being drawn again keeps its pixels.
            own = !_patching || mark.changed || !mark.bounds.intersect(*_patching).empty();
            if (own) {
                mark.bounds = {};
                p.recordBounds(&mark.bounds);
            }
        }
        for (const auto& comp : node.components()) {
            if (_skipTo || !own) break; // an ancestor of the veil: drawn in its picture
            if (!comp || !comp->isAlive() || !comp->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(comp.get())) drawImage(p, *img, m);
            else if (auto* raw = dynamic_cast<RawImage*>(comp.get())) drawRawImage(p, *raw, m);
            else if (auto* txt = dynamic_cast<Text*>(comp.get())) drawText(p, *txt, m);
            else if (auto* em = dynamic_cast<ParticleEmitter*>(comp.get())) drawParticles(p, *em, m);
        }
        // Recording stops before the children are drawn, so that a mark covers its own node's
        // shapes only.
        p.recordBounds(nullptr);
        bool clip = false;
        Rect clipRect = node.rect();
        if (auto* mask = node.getComponent<RectMask>(); mask && mask->enabled()) {
            clip = true;
            // Padding is taken off both sides: a 100x50 rect at the origin with padding (10, 5)
            // clips to 80x40 starting at (10, 5).
            clipRect = {clipRect.x + mask->padding.x, clipRect.y + mask->padding.y,
                        clipRect.width - 2 * mask->padding.x, clipRect.height - 2 * mask->padding.y};
        }
        // A scroll view whose viewport is another node only notes it here; the clip is set, with
        // the viewport's own rect, when the walk comes to that node. The scroll view therefore has
        // to be walked first.
        if (auto* sv = node.getComponent<ScrollView>(); sv && sv->enabled() && sv->clipping) {
            if (sv->viewport() == &node) clip = true;
            else if (sv->viewport()) _viewports.insert(sv->viewport());
        }
        if (_viewports.count(&node)) clip = true;
        if (clip) {
            // Pushed after the node's own components were painted, so a mask cuts its children and
            // not the graphic beside it.
            p.pushClip(clipRect, m);
            ++_stats.clips;
        }
        if (!clip || !p.clippedAway()) {
            // A snapshot: a draw never edits the tree, but a destroyed child must not shift the walk.
            const auto children = node.children();
            for (const auto& ch : children) drawNode(p, *ch);
        }
        if (clip) p.popClip();
    }
}

void SceneDrawer::drawImage(Painter& p, Image& image, const Affine2& m) {
    const Rect r = image.node()->rect();
    const Color color = image.color();
    if (const auto& mat = image.material(); mat && isHoleMaterial(*mat)) {
        HoleShape hole;
        const bool rect = mat->hasFloat("_SliderX") || mat->shader().find("Rect") != std::string::npos;
        hole.kind = rect ? HoleShape::Kind::Rectangle : HoleShape::Kind::Circle;
        const auto c = mat->getVector("_Center");
        hole.center = {c[0], c[1]};
        hole.slider = mat->getFloat("_Slider");
        hole.sliderX = mat->getFloat("_SliderX");
        hole.sliderY = mat->getFloat("_SliderY");
        p.drawHole(r, m, color, hole);
        ++_stats.images;
        return;
    }
    if (!image.hasSprite()) {
        // Must come before the fill: the picture is a copy of the output as it stands, and would
        // otherwise contain the veil, which would then be drawn twice.
        if (isVeil(p, image, m)) meetVeil(*image.node());
        p.fillRect(r, m, color);
        ++_stats.images;
        return;
    }
    auto atlas = AtlasRegistry::get(image.atlas());
    Sprite sprite = atlas ? atlas->getSprite(image.sprite()) : Sprite{};
    if (!sprite) {
        missing("sprite " + image.atlas() + "/" + image.sprite());
        return;
    }
    const SpriteInfo& info = *sprite.info;
    // A native size that is already set is kept; only a zero one is filled in from the atlas.
    if (image.nativeSize() == Vec2{}) image.setNativeSize(info.size);
    // How many output pixels one local unit covers, after every scale above the node.
    const float pxPerLocalX = scaleX(m) * p.view().pixelsPerUnit;
    const float pxPerLocalY = scaleY(m) * p.view().pixelsPerUnit;
    const ImageEffect effect = effectOf(image);
    // Tiled is cut and drawn the same way as Sliced. With no border there is nothing to slice, and
    // the sprite is stretched like a simple image.
    const bool sliced = (image.type() == Image::Type::Sliced || image.type() == Image::Type::Tiled) && !info.border.isZero();
    if (sliced) {
        // Corners are copied texel for pixel: resampling one, even slightly, drops or doubles a
        // line of its curve. An SVG is rasterised near the drawn scale with its widest border
        // on a whole texel (so the border ends where the curve does), and each border is cut
        // at a whole texel and drawn as that many pixels.
        if (pxPerLocalX <= 0 || pxPerLocalY <= 0) return;
        const float widest = std::max({info.border.left, info.border.bottom, info.border.right, info.border.top});
        const float onScreen = std::max(pxPerLocalX, pxPerLocalY);
        // A 12-unit border at 1.3 pixels a unit is 15.6 pixels, rounded to 16, so the scale is 16
        // / 12 = 1.333. The floor of 1 keeps a very small border one texel wide.
        const float scale = std::max(1.f, std::round(widest * onScreen)) / widest;
        std::optional<Color> centre;
        TexturePtr tex = info.isSvg() ? _images.textureAtScale(sprite, scale, effect, &centre)
                                      : _images.texture(sprite, 0, 0, effect, &centre);
        if (!tex) return;
        const float kx = tex->width() / info.size.x, ky = tex->height() / info.size.y;
        const Border tb{std::round(info.border.left * kx), std::round(info.border.bottom * ky),
                        std::round(info.border.right * kx), std::round(info.border.top * ky)};
        // An SVG's border goes back from texels to local units so that it covers that many pixels:
        // 16 texels at 1.3 pixels a unit become 12.3 units. Other images keep the border from the
        // atlas.
        const Border lb = info.isSvg() ? Border{tb.left / pxPerLocalX, tb.bottom / pxPerLocalY, tb.right / pxPerLocalX,
                                                tb.top / pxPerLocalY}
                                       : info.border;
        p.drawSliced(tex.get(), r, m, color, tb, lb, image.fillCenter(), centre);
        ++_stats.images;
        return;
    }
    const Rect dst = image.preserveAspect() ? fitAspect(r, info.size) : r;
    // Rounded up, so that 10.2 pixels ask for 11 and the texture is not smaller than its place on
    // screen.
    const int tw = static_cast<int>(std::ceil(dst.width * pxPerLocalX));
    const int th = static_cast<int>(std::ceil(dst.height * pxPerLocalY));
    if (tw <= 0 || th <= 0) return;
    TexturePtr tex = _images.texture(sprite, tw, th, effect);
    if (!tex) return;
    if (image.type() == Image::Type::Filled) {
        // Methods other than Horizontal and Vertical are drawn as Radial360.
        FillMethod method = FillMethod::Radial360;
        if (image.fillMethod() == Image::FillMethod::Horizontal) method = FillMethod::Horizontal;
        else if (image.fillMethod() == Image::FillMethod::Vertical) method = FillMethod::Vertical;
        p.drawFilled(tex.get(), dst, m, color, method, image.fillAmount(), image.fillOrigin(), image.fillClockwise());
    } else {
        p.drawTexture(tex.get(), dst, m, color);
    }
    ++_stats.images;
}

// The fill must be the output's own, not a layer's, with no clip and no rotation or skew, partly
// transparent once group alpha is counted (0.8 under a group at 0.5 is 0.4), and cover every pixel
// of the area.
bool SceneDrawer::isVeil(const Painter& p, const Image& image, const Affine2& m) const {
    if (!_layerCaching || _inLayer || _renderer.clip() || m.b != 0.f || m.c != 0.f) return false;
    const float alpha = image.color().a * p.alpha();
    if (alpha <= 0.f || alpha >= 1.f) return false;
    const PixelRect area = _renderer.area();
    return p.pixelBounds(image.node()->rect(), m).intersect(area) == area;
}

// A new node only gets remembered. The copy is made later, on a frame where draw saw the same
// signature twice, and shown then records what the picture stands for.
void SceneDrawer::meetVeil(Node& node) {
    if (_veil.node.get() != &node) {
        _veil = {};
        _veil.node = Ref<Node>(&node);
    } else if (_takePicture && !_veil.picture) {
        _veil.picture = _renderer.copyOutput();
        _veil.shown = _veil.seen;
    }
    _veil.met = true;
}

void SceneDrawer::drawRawImage(Painter& p, RawImage& raw, const Affine2& m) {
    TexturePtr tex;
    // A render target id wins over a texture name.
    if (raw.renderTarget() >= 0) tex = renderTarget(raw.renderTarget());
    else if (auto it = _named.find(raw.texture()); it != _named.end()) tex = it->second;
    const Rect r = raw.node()->rect();
    if (!tex) {
        // A name or id that finds nothing is reported and draws nothing; with neither set, the
        // widget is a plain coloured rect.
        if (!raw.texture().empty() || raw.renderTarget() >= 0) {
            missing("texture " + raw.texture() + "#" + std::to_string(raw.renderTarget()));
            return;
        }
        p.fillRect(r, m, raw.color());
        return;
    }
    // RawImage's uv rect is bottom-up; the renderer's v runs down.
    const Rect uv = raw.uvRect();
    // The top edge of the uv rect becomes the starting v: y = 0 with height 0.25 gives v = 0.75,
    // the bottom quarter of the texture.
    p.drawTexture(tex.get(), r, m, raw.color(), {uv.x, 1 - uv.yMax(), uv.width, uv.height});
    ++_stats.images;
}

namespace {

// The local shift that puts a point of an unrotated quad on a pixel corner: a quad drawn one
// texel per pixel but starting half-way into a pixel has each pixel centre on a texel edge, and a
// renderer that samples the nearest texel then doubles or drops glyph columns at random.
Vec2 wholePixelShift(const Painter& p, const Affine2& m, Vec2 corner) {
    if (m.b != 0.f || m.c != 0.f) return {};
    // Mapping the corner and a point one unit further gives pixels per local unit on each axis,
    // with its sign, so an axis that runs the other way in pixels still shifts correctly.
    const Vec2 p0 = p.view().toPixel(m.apply(corner));
    const Vec2 p1 = p.view().toPixel(m.apply({corner.x + 1.f, corner.y + 1.f}));
    const float sx = p1.x - p0.x, sy = p1.y - p0.y;
    if (std::fabs(sx) < 1e-6f || std::fabs(sy) < 1e-6f) return {};
    // A corner at pixel 10.4 with 2 pixels a unit moves by (10 - 10.4) / 2 = -0.2 units and lands
    // on 10.
    return {(std::round(p0.x) - p0.x) / sx, (std::round(p0.y) - p0.y) / sy};
}

} // namespace

void SceneDrawer::drawText(Painter& p, Text& text, const Affine2& m) {
    if (text.text().empty()) return;
    const Rect r = text.node()->rect();
    const float pxPerLocal = scaleY(m) * p.view().pixelsPerUnit;
    if (pxPerLocal <= 0) return;
    // Fitted and wrapped by the widths the lines have at the size they are rasterised at.
    TextStyle style = text.style();
    style.fontSize = text.resolvedFontSize(pxPerLocal);
    if (style.fontSize <= 0) return;
    // Signs are swapped only when the font has the glyph U+2212; an empty result means the text is
    // shown as written.
    const std::string minus = text.minusSigns() && _text.provides(style.font, 0x2212) ? Text::withMinusSigns(text.text())
                                                                                      : std::string();
    const std::string& shown = minus.empty() ? text.text() : minus;
    const TextLayout layout = _text.layout(shown, style, text.wrapping() ? r.width : 0.f, pxPerLocal);
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * pxPerLocal)));
    // Line textures are drawn one texel per pixel: a quad a little narrower or wider than its
    // texture makes a renderer that samples the nearest texel drop or double a column of a glyph.
    const float toLocal = 1.f / pxPerLocal;
    // Nine alignments in rows of three: 5 gives column 2 and row 1, which is right and middle.
    const int align = static_cast<int>(text.alignment());
    const int col = align % 3, row = align / 3; // 0 left/upper, 1 centre/middle, 2 right/lower
    // Local y runs up and lines are set downwards from top; for the lower row it starts one layout
    // height above the bottom edge, so the last line ends there.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + layout.height * 0.5f : r.y + layout.height;
    // Only the x distance sets the width, whatever its sign, and an outline is at least one pixel
    // wide.
    const int outlinePx = text.hasOutline()
        ? std::max(1, static_cast<int>(std::lround(std::fabs(text.outlineDistance().x) * pxPerLocal))) : 0;
    for (const TextLine& line : layout.lines) {
        const float lineTop = top;
        // Moved before an empty line is skipped, so that a blank line still takes up its height.
        top -= layout.lineHeight;
        if (line.text.empty()) continue;
        TexturePtr tex = _text.lineTexture(_renderer, line.text, style.font, px, 0, style.bold);
        if (!tex) continue;
        // Placed by the glyphs; the transparent pad around them is drawn beyond the box.
        const int pad = TextEngine::kLinePad;
        const float w = (tex->width() - 2 * pad) * toLocal, h = (tex->height() - 2 * pad) * toLocal;
        float x = col == 0 ? r.x : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
        // Centres the glyphs in the line's slot: top 100, line height 20 and h 16 give y = 82,
        // which leaves 2 above and 2 below.
        float y = lineTop - (layout.lineHeight + h) * 0.5f;
        const float padLocal = pad * toLocal;
        // The corner snapped is the upper left of the padded quad. Shadow, outline and face are
        // all placed from the shifted x and y, so they keep together.
        const Vec2 snap = wholePixelShift(p, m, {x - padLocal, y + h + padLocal});
        x += snap.x;
        y += snap.y;
        const Rect box{x - padLocal, y - padLocal, w + 2 * padLocal, h + 2 * padLocal};
        if (text.hasShadow()) {
            const Vec2 d = text.shadowDistance();
            p.drawTexture(tex.get(), {box.x + d.x, box.y + d.y, box.width, box.height}, m, text.shadowColor());
        }
        if (outlinePx > 0) {
            TexturePtr out = _text.lineTexture(_renderer, line.text, style.font, px, outlinePx, style.bold);
            if (out) {
                // The outline texture is larger by outlinePx and the pad on each side; starting
                // that much earlier puts its glyphs right behind the face, which is drawn last.
                const float o = outlinePx * toLocal + padLocal;
                p.drawTexture(out.get(), {x - o, y - o, out->width() * toLocal, out->height() * toLocal}, m,
                              text.outlineColor().withAlpha(text.outlineColor().a * text.color().a));
            }
        }
        p.drawTexture(tex.get(), box, m, text.color());
    }
    ++_stats.texts;
}

void SceneDrawer::drawParticles(Painter& p, ParticleEmitter& emitter, const Affine2& m) {
    const ParticleSystem& sys = emitter.system();
    if (sys.particles().empty()) return;
    const ParticleDef& def = sys.def();
    TexturePtr tex;
    // Without a sprite name tex stays null and the particles are plain coloured quads.
    if (!def.sprite.empty()) {
        auto atlas = AtlasRegistry::get(def.atlas.empty() ? "common_atlas" : def.atlas);
        Sprite sprite = atlas ? atlas->getSprite(def.sprite) : Sprite{};
        if (!sprite) {
            missing("particle sprite " + def.atlas + "/" + def.sprite);
            return;
        }
        float maxSize = 1;
        // One texture serves all particles, so it is made for the largest size over life: a peak
        // of 24 units at 1.5 pixels a unit asks for 36.
        for (const auto& k : def.sizeOverLife) maxSize = std::max(maxSize, k.value);
        const int px = static_cast<int>(std::ceil(maxSize * scaleX(m) * p.view().pixelsPerUnit));
        tex = _images.texture(sprite, px, px);
        if (!tex) return;
    }
    std::vector<Vertex> vs;
    vs.reserve(sys.particles().size() * 6);
    for (const Particle& q : sys.particles()) {
        // The share of life gone by, 0.25 for age 0.5 of 2. A particle with no life counts as at
        // its end, which avoids dividing by zero.
        const float t = q.life > 0 ? q.age / q.life : 1;
        const Color c = def.colorAt(t);
        const float half = def.sizeAt(t) * 0.5f;
        // Position and rotation are local to the emitter's node, whose matrix then carries the
        // quad into the canvas.
        const Affine2 pm = m * Affine2::trs(q.pos, q.rotation, {1, 1});
        const Vec2 a = pm.apply({-half, -half}), b = pm.apply({-half, half}), d = pm.apply({half, half}),
                   e = pm.apply({half, -half});
        const Vertex va{a, c, {0, 1}}, vb{b, c, {0, 0}}, vd{d, c, {1, 0}}, ve{e, c, {1, 1}};
        vs.insert(vs.end(), {va, vb, vd, va, vd, ve});
    }
    p.drawCanvasTriangles(tex.get(), vs);
    _stats.particles += static_cast<int>(sys.particles().size());
}

} // namespace sl
