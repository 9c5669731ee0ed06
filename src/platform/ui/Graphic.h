#pragma once
// Graphic: the base of everything drawn (Image, RawImage, Text): a colour, whether it takes
// pointer hits, and an optional material. Hits ignore alpha: a fully transparent raycast
// target still catches the pointer.
#include <memory>

#include "platform/anim/AnimTargets.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Material.h"

namespace sl {

class Graphic : public Component, public IAlphaTarget, public IColorTarget {
public:
    Color color() const { return _color; }
    void setColor(Color c) { _color = c; setDirty(); }
    float alpha() const { return _color.a; }
    void setAlpha(float a) { _color.a = a; setDirty(); }
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool on) { _raycastTarget = on; }

    // Null: the default material of the widget.
    const std::shared_ptr<Material>& material() const { return _material; }
    void setMaterial(std::shared_ptr<Material> m) { _material = std::move(m); setDirty(); }
    // Makes a private material (copy of the shared one, or a new one) so parameters set
    // here do not leak into other widgets.
    Material& ownMaterial(const std::string& shader = "");

    // Colour with every ancestor CanvasGroup's alpha multiplied in.
    Color effectiveColor() const;
    // The rectangle that takes hits, in the node's local space.
    virtual Rect hitRect() const;

    // Animator alpha and colour tracks.
    float animAlpha() const override { return _color.a; }
    void setAnimAlpha(float a) override { setAlpha(a); }
    Color animColor() const override { return _color; }
    void setAnimColor(Color c) override { setColor(c); }

    // For draw caches: bumped whenever something visible changes.
    uint64_t dirtyVersion() const { return _dirty; }
    void setDirty() { ++_dirty; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color _color = Color::white();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    uint64_t _dirty = 0;
};

} // namespace sl
