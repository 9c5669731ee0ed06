// The scene drawer's cached layers: a subtree drawn into an opaque texture over its flat
// background and copied while nothing in it changes. A change redraws the texture only where
// the changed nodes were and are, when the layer holds no clip; else the whole texture.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/render/SceneDrawer.h"
#include "platform/render/SceneSignature.h"
#include "platform/scene/Node.h"
#include "platform/ui/CachedLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

namespace sl {

namespace {

// The colour a cached layer is drawn over: the nearest ancestor that is a plain opaque fill.
std::optional<Color> flatBackground(const Node& node) {
    for (const Node* n = node.parent(); n; n = n->parent()) {
        auto* img = n->getComponent<Image>();
        if (!img || !img->enabled()) continue;
        if (img->hasSprite() || img->material() || img->color().a < 1.f) return std::nullopt;
        return img->color();
    }
    return std::nullopt;
}

bool clips(const Node& node) {
    if (auto* mask = node.getComponent<RectMask>(); mask && mask->enabled()) return true;
    auto* sv = node.getComponent<ScrollView>();
    return sv && sv->enabled() && sv->clipping;
}

// The active nodes of a layer in drawing order, each with its signature chained from its
// ancestors' (a node moves, fades or hides with them). False when one changes without saying
// or clips: a clip would keep a redrawn region from knowing what it lets through.
bool chainOf(const Node& node, uint64_t parent, std::vector<std::pair<const Node*, uint64_t>>& out) {
    uint64_t h = parent;
    if (!signOwn(node, h)) return false;
    if (!node.activeSelf() || !node.isAlive()) return true;
    if (clips(node)) return false;
    out.emplace_back(&node, h);
    for (const auto& ch : node.children())
        if (!chainOf(*ch, h, out)) return false;
    return true;
}

bool overlaps(const PixelRect& a, const PixelRect& b) { return !a.intersect(b).empty(); }

PixelRect hull(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Adds a rect to a list of disjoint ones, merging those it overlaps into their hull.
void addRegion(std::vector<PixelRect>& regions, PixelRect r) {
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = regions.begin(); it != regions.end(); ++it)
            if (overlaps(*it, r)) {
                r = hull(*it, r);
                regions.erase(it);
                merged = true;
                break;
            }
    }
    regions.push_back(r);
}

bool covered(const std::vector<PixelRect>& regions, const PixelRect& r) {
    return std::any_of(regions.begin(), regions.end(), [&](const PixelRect& g) { return g.intersect(r) == r; });
}

// A rect of the output as two triangles, its texture (if any) laid over it whole.
void quadOf(const PixelRect& r, Color c, Vertex (&q)[6]) {
    const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
    const Vertex a{{x0, y0}, c, {0, 0}}, b{{x0, y1}, c, {0, 1}}, d{{x1, y1}, c, {1, 1}}, e{{x1, y0}, c, {1, 0}};
    q[0] = a, q[1] = b, q[2] = d, q[3] = a, q[4] = d, q[5] = e;
}

long long area(const std::vector<PixelRect>& regions) {
    long long a = 0;
    for (const PixelRect& r : regions) a += static_cast<long long>(r.w) * r.h;
    return a;
}

} // namespace

// A layer is copied from its texture once the same picture is asked for twice in a row: one
// that changes every frame is drawn directly, at no extra cost. False: draw it directly.
bool SceneDrawer::drawCached(Painter& p, Node& node, const CachedLayer& layer) {
    const Affine2 m = canvasMatrix(node);
    const std::optional<Color> bg = flatBackground(node);
    if (!bg || p.alpha() < 1.f || m.b != 0.f || m.c != 0.f) return false;
    const Rect r = node.rect();
    const PixelRect px = p.pixelBounds({r.x - layer.margin.x, r.y - layer.margin.y, r.width + 2 * layer.margin.x,
                                        r.height + 2 * layer.margin.y}, m).intersect(_renderer.area());
    const auto clip = _renderer.clip();
    if (px.empty() || (clip && clip->intersect(px) != px)) return false;
    uint64_t place = kSignatureSeed;
    for (float f : {m.a, m.d, m.tx, m.ty, r.x, r.y, r.width, r.height, bg->r, bg->g, bg->b}) mixSignature(place, f);
    for (int v : {px.x, px.y, px.w, px.h}) mixSignature(place, static_cast<uint64_t>(v));
    // Node by node when it can be; its signature is then folded from theirs.
    uint64_t sig = place;
    Chain chain;
    const bool chained = chainOf(node, place, chain);
    if (chained) {
        for (const auto& [n, s] : chain) mixSignature(sig, s);
    } else if (chain.clear(); !signOf(node, sig)) {
        return false;
    }
    Layer& cached = _layers[&node];
    cached.frame = _frame;
    const bool patchable = chained && cached.texture && cached.marked && cached.rect == px && cached.place == place;
    if (cached.shown != sig && patchable && patchLayer(p, node, cached, *bg, chain)) {
        cached.shown = cached.seen = sig;
        ++_stats.layersPatched;
    } else if (!cached.texture || cached.rect != px || cached.shown != sig) {
        const bool steady = cached.seen == sig;
        cached.seen = sig;
        if (!steady) return false;
        if (!cached.texture || cached.texture->width() != px.w || cached.texture->height() != px.h)
            cached.texture = _renderer.createTarget(px.w, px.h, true);
        if (!cached.texture || !_renderer.pushTarget(cached.texture, {px.x, px.y})) {
            cached.texture.reset();
            return false;
        }
        _renderer.setClip(clip);
        _renderer.clear(*bg);
        cached.marked = chained;
        cached.marks.clear();
        for (const auto& [n, s] : chain) cached.marks[n].sig = s;
        _recording = cached.marked ? &cached.marks : nullptr;
        drawIntoLayer(p, node);
        _recording = nullptr;
        _renderer.popTarget();
        _renderer.setClip(clip);
        cached.rect = px;
        cached.place = place;
        cached.shown = sig;
        ++_stats.layersDrawn;
    }
    Vertex quad[6];
    quadOf(px, Color::white(), quad);
    _renderer.drawTriangles(cached.texture.get(), quad, 6);
    ++_stats.layersCopied;
    return true;
}

// Redraws the texture where the changed nodes were (their marks) and then where they are now
// (what drawing them again recorded). False, with the texture untouched, when the layer cannot
// be patched or a patch would cover most of it.
bool SceneDrawer::patchLayer(Painter& p, Node& node, Layer& layer, Color background, const Chain& chain) {
    const uint64_t pass = ++_patches;
    std::vector<PixelRect> was;
    std::vector<std::pair<const Node*, uint64_t>> changed;
    for (const auto& [n, s] : chain) {
        auto it = layer.marks.find(n);
        if (it == layer.marks.end()) {
            changed.emplace_back(n, s);
            continue;
        }
        it->second.pass = pass;
        if (it->second.sig != s) changed.emplace_back(n, s);
    }
    for (const auto& [n, mark] : layer.marks)
        if (mark.pass != pass) addRegion(was, mark.bounds); // gone from the layer
    for (const auto& [n, s] : changed)
        if (auto it = layer.marks.find(n); it != layer.marks.end()) addRegion(was, it->second.bounds);
    if (changed.empty() && was.empty()) return false; // changed, but not in a way the marks tell
    const long long whole = static_cast<long long>(layer.rect.w) * layer.rect.h;
    if (area(was) * 2 > whole) return false;
    std::erase_if(layer.marks, [pass](const auto& e) { return e.second.pass != pass; });
    for (auto& [n, mark] : layer.marks) mark.changed = false;
    for (const auto& [n, s] : changed) {
        Mark& mark = layer.marks[n];
        mark = {s, {}, pass, true};
    }
    // Where they were; with nothing to clear, a pass that only records where they are.
    _recording = &layer.marks;
    if (was.empty()) drawLayerRegion(p, node, layer, {}, background);
    for (const PixelRect& r : was) drawLayerRegion(p, node, layer, r, background);
    std::vector<PixelRect> is;
    for (const auto& [n, s] : changed)
        if (const PixelRect& b = layer.marks[n].bounds; !b.empty() && !covered(was, b)) addRegion(is, b);
    for (const PixelRect& r : is) drawLayerRegion(p, node, layer, r, background);
    _recording = nullptr;
    return true;
}

void SceneDrawer::drawLayerRegion(Painter& p, Node& node, Layer& layer, PixelRect region, Color background) {
    const auto clip = _renderer.clip();
    region = region.intersect(layer.rect);
    if (!_renderer.pushTarget(layer.texture, {layer.rect.x, layer.rect.y})) return;
    p.pushPixelClip(region);
    _patching = &region;
    if (!region.empty()) {
        Vertex quad[6];
        quadOf(region, background, quad);
        _renderer.drawTriangles(nullptr, quad, 6);
    }
    drawIntoLayer(p, node);
    _patching = nullptr;
    p.popClip();
    _renderer.popTarget();
    _renderer.setClip(clip);
}

// A layer's texture is kept for later frames: it shows its copies as they look once steady.
void SceneDrawer::drawIntoLayer(Painter& p, Node& node) {
    _inLayer = true;
    _renderer.setBakeAtOnce(true);
    drawContents(p, node);
    _renderer.setBakeAtOnce(false);
    _inLayer = false;
}

} // namespace sl
