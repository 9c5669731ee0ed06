#pragma once
// Image: a sprite from an atlas, drawn simple, sliced (9-slice) or filled. The render back end
// resolves atlas + sprite names; this is data only.
#include <string>

#include "platform/ui/Graphic.h"

namespace sl {

class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Origins by method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1;
    // radial: BottomLeft/Bottom 0, TopLeft/Left 1, TopRight/Top 2, BottomRight/Right 3.
    // Recoloured looks that the back end caches as separate textures.
    enum class Effect { None = 0, Grey = 1, SingleColor = 2, Hue = 3 };

    const std::string& atlas() const { return _atlas; }
    const std::string& sprite() const { return _sprite; }
    void setSprite(std::string atlas, std::string sprite) {
        _atlas = std::move(atlas);
        _sprite = std::move(sprite);
        setDirty();
    }
    void clearSprite() { setSprite("", ""); }
    bool hasSprite() const { return !_sprite.empty(); }

    Type type() const { return _type; }
    void setType(Type t) { _type = t; setDirty(); }
    FillMethod fillMethod() const { return _fillMethod; }
    void setFillMethod(FillMethod m) { _fillMethod = m; setDirty(); }
    int fillOrigin() const { return _fillOrigin; }
    void setFillOrigin(int o) { _fillOrigin = o; setDirty(); }
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float a) { _fillAmount = clamp01(a); setDirty(); }
    bool fillClockwise() const { return _fillClockwise; }
    void setFillClockwise(bool on) { _fillClockwise = on; setDirty(); }
    bool preserveAspect() const { return _preserveAspect; }
    void setPreserveAspect(bool on) { _preserveAspect = on; setDirty(); }
    bool fillCenter() const { return _fillCenter; }
    void setFillCenter(bool on) { _fillCenter = on; setDirty(); }

    Effect effect() const { return _effect; }
    void setEffect(Effect e) { _effect = e; setDirty(); }
    // For the hue effect: a turn of the colour wheel in [0, 1].
    float hue() const { return _hue; }
    void setHue(float h) { _hue = h; setDirty(); }

    // Native sprite size, filled in by the back end when it knows the sprite (0 until then).
    Vec2 nativeSize() const { return _nativeSize; }
    void setNativeSize(Vec2 s) { _nativeSize = s; }
    // Sizes the node to the sprite's native size (when known).
    void setNativeSizeOnNode();

private:
    std::string _atlas;
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    Effect _effect = Effect::None;
    float _hue = 0;
    Vec2 _nativeSize;
};

// RawImage: a whole texture, by name or by render-target id (the back end assigns ids).
class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    const std::string& texture() const { return _texture; }
    void setTexture(std::string name) { _texture = std::move(name); _renderTarget = -1; setDirty(); }
    int renderTarget() const { return _renderTarget; }
    void setRenderTarget(int id) { _renderTarget = id; _texture.clear(); setDirty(); }
    // Normalised part of the texture shown.
    Rect uvRect() const { return _uv; }
    void setUvRect(Rect r) { _uv = r; setDirty(); }

private:
    std::string _texture;
    int _renderTarget = -1;
    Rect _uv{0, 0, 1, 1};
};

} // namespace sl
