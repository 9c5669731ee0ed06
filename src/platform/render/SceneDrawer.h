#pragma once
// Draws the scene: every canvas's subtree in sibling order (the last child on top), each active
// widget with its world transform in canvas units, clipped by RectMask and clipping scroll views,
// with canvas-group alpha multiplied down the tree.
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <string>
#include <unordered_set>

#include "platform/render/ImageCache.h"
#include "platform/render/Painter.h"
#include "platform/render/TextEngine.h"
#include "platform/scene/Ref.h"

namespace sl {

class Node;
class Scene;
class Image;
class RawImage;
class Text;
class ParticleEmitter;
class CachedLayer;

class SceneDrawer {
public:
    SceneDrawer(Renderer& renderer, TextEngine& text);

    // Clears to `background` and draws every canvas of the scene.
    void draw(Scene& scene, Color background);
    // Draws one subtree whose canvas coordinates are given by `toCanvas` applied to local ones.
    void drawTree(Painter& painter, Node& node, const Affine2& toCanvas);

    ImageCache& images() { return _images; }
    TextEngine& text() { return _text; }
    // Textures for RawImage by name; render targets get ids.
    void setNamedTexture(const std::string& name, TexturePtr texture);
    int addRenderTarget(TexturePtr texture);
    TexturePtr renderTarget(int id) const;
    // Bumped by each texture handed over above: what shows it must be drawn again.
    uint64_t texturesVersion() const { return _texturesVersion; }

    // Off: cached layers are drawn directly, as the pictures to compare them with.
    void setLayerCaching(bool on) { _layerCaching = on; }

    // The local-to-canvas map of a node under a canvas (world units are canvas units / 100).
    static Affine2 canvasMatrix(const Node& node);

    // Counters of the last draw, for tests and the benchmark.
    struct Stats {
        int images = 0, texts = 0, particles = 0, clips = 0;
        int layersDrawn = 0, layersCopied = 0; // cached layers drawn into their texture, and copied
        int layersPatched = 0; // cached layers whose texture was drawn again where it changed only
        int veilsCopied = 0; // frames whose picture under a veil was copied rather than drawn
    };
    const Stats& stats() const { return _stats; }

private:
    void drawCanvases(Painter& p, const std::vector<std::shared_ptr<Node>>& roots);
    void drawNode(Painter& p, Node& node);
    bool isVeil(const Painter& p, const Image& image, const Affine2& m) const;
    void meetVeil(Node& node);
    void drawContents(Painter& p, Node& node);
    bool drawCached(Painter& p, Node& node, const CachedLayer& layer);
    struct Layer;
    using Chain = std::vector<std::pair<const Node*, uint64_t>>;
    bool patchLayer(Painter& p, Node& node, Layer& layer, Color background, const Chain& chain);
    void drawLayerRegion(Painter& p, Node& node, Layer& layer, PixelRect region, Color background);
    void drawIntoLayer(Painter& p, Node& node);
    void drawImage(Painter& p, Image& image, const Affine2& m);
    void drawRawImage(Painter& p, RawImage& image, const Affine2& m);
    void drawText(Painter& p, Text& text, const Affine2& m);
    void drawParticles(Painter& p, ParticleEmitter& emitter, const Affine2& m);
    void missing(const std::string& what);

    Renderer& _renderer;
    TextEngine& _text;
    ImageCache _images;
    std::map<std::string, TexturePtr> _named;
    std::map<int, TexturePtr> _targets;
    int _nextTarget = 1;
    uint64_t _texturesVersion = 0;
    std::set<std::string> _reported;
    std::unordered_set<const Node*> _viewports;
    Stats _stats;
    // What one node of a cached layer showed in its texture: its signature chained from its
    // ancestors' in the layer, and the pixels its own shapes may have touched.
    struct Mark {
        uint64_t sig = 0;
        PixelRect bounds;
        uint64_t pass = 0;    // the last patch that found it in the layer
        bool changed = false; // in that patch
    };
    using Marks = std::unordered_map<const Node*, Mark>;
    // Cached layers by node; one not drawn in a frame is dropped.
    struct Layer {
        TexturePtr texture;
        PixelRect rect;
        uint64_t shown = 0; // the signature of what the texture shows
        uint64_t seen = 0;  // and of the last frame
        uint64_t frame = 0;
        uint64_t place = 0; // the signature of where it lies and what it is drawn over
        // Node by node, while the layer holds no clip: a change redraws only where it was
        // and where it is.
        bool marked = false;
        Marks marks;
    };
    std::unordered_map<const Node*, Layer> _layers;
    uint64_t _frame = 0;
    // A veil is a flat translucent fill over the whole output, as a fade draws. While what lies
    // under it stays the same, the picture of it is copied and only the veil and what is over
    // it drawn. The picture is taken once the same one is asked for twice in a row, and goes
    // with the first frame that has no veil.
    struct Veil {
        Ref<Node> node;
        uint64_t seen = 0;  // what lay under it in the last frame
        uint64_t shown = 0; // what the picture shows
        TexturePtr picture;
        bool met = false; // drawn in this frame
    };
    Veil _veil;
    const Node* _skipTo = nullptr; // the veil, while what lies under it comes from its picture
    bool _takePicture = false;
    bool _inLayer = false;
    Marks* _recording = nullptr; // the marks of the layer being drawn
    const PixelRect* _patching = nullptr; // the region of it being drawn again
    uint64_t _patches = 0;
    bool _layerCaching = true;
};

} // namespace sl
