/*
 * Gives a graphic its private material, its colour faded by canvas groups, and its default hit
 * area.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"

namespace sl {

Material& Graphic::ownMaterial(const std::string& shader) {
    // The shader name is used only when there is no material yet.
    if (!_material) _material = std::make_shared<Material>(shader);
    else if (_material.use_count() > 1) _material = std::make_shared<Material>(*_material);
    setDirty();
    return *_material;
}

Color Graphic::effectiveColor() const {
    Color c = _color;
    if (node()) c.a *= CanvasGroup::effectiveAlpha(*node());
    return c;
}

Rect Graphic::hitRect() const { return node() ? node()->rect() : Rect{}; }

} // namespace sl
