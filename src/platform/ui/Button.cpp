/*
 * Handles a button's press, release and click. Pointer down and release work as a pair around
 * _pressed and the saved rest scale, while a click goes separately through click(), which does not
 * look at _pressed.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace sl {

bool Button::isInteractable() const {
    return _interactable && node() && CanvasGroup::effectiveInteractable(*node());
}

Image* Button::targetGraphic() const {
    if (Image* t = _target.get()) return t;
    return getComponent<Image>();
}

void Button::setTargetGraphic(Image* image) { _target = Ref<Image>(image); }

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    // Listeners may destroy this button's node; keep it while they run.
    auto keep = shared_from_this();
    _onClick.invoke();
}

void Button::onPointerDown(PointerEventData&) {
    // A second press must not get through: it would save the already shrunken scale as the rest
    // scale.
    if (!isInteractable() || _pressed) return;
    _pressed = true;
    if (_transition == Transition::Scale && node()) {
        _restScale = node()->localScale();
        node()->setLocalScale(_restScale.scale({_pressedScale, _pressedScale, 1}));
    }
}

void Button::release() {
    if (!_pressed) return;
    _pressed = false;
    if (_transition == Transition::Scale && node()) node()->setLocalScale(_restScale);
}

void Button::onPointerUp(PointerEventData&) { release(); }

void Button::onPointerClick(PointerEventData&) { click(); }

// A button disabled while held gets its scale back here, without waiting for a pointer up.
void Button::onDisable() { release(); }

void Button::remapRefs(const CloneMap& map) { map.remap(_target); }

} // namespace sl
