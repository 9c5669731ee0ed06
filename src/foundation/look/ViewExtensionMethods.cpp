/*
 * Offers null-tolerant shortcuts for changing nodes, widgets and buttons. Setters for one axis
 * read the whole vector, replace one part and write it back. Colour helpers take channels from 0
 * to 255 and divide them to the 0-1 range the widgets use.
 */
#include "foundation/look/ViewExtensionMethods.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

// Resets values relative to the parent; of the rotation only the z angle is cleared.
void ViewExtensionMethods::Reset(Node* t) {
    if (!t) return;
    t->setLocalPosition(Vec3(0, 0, 0));
    t->setLocalScale(Vec3(1, 1, 1));
    t->setLocalEulerZ(0);
}
// Keeps z at 1, unlike setLocalScale below, which scales all three axes.
void ViewExtensionMethods::SetScale2d(Node* t, float s) {
    if (t) t->setLocalScale(Vec3(s, s, 1));
}
void ViewExtensionMethods::setLocalScale(Node* t, float s) {
    if (t) t->setLocalScale(Vec3(s, s, s));
}
void ViewExtensionMethods::SetLocalPosition(Node* t, Vec3 p) {
    if (t) t->setLocalPosition(p);
}
void ViewExtensionMethods::SetLocalPosition(Node* t, float x, float y, float z) { SetLocalPosition(t, Vec3(x, y, z)); }
// The local setters work relative to the parent; the SetPosition ones below use position()
// instead, so the two families are not interchangeable on a moved or scaled parent.
void ViewExtensionMethods::SetLocalPositionX(Node* t, float x) {
    if (!t) return;
    Vec3 p = t->localPosition();
    p.x = x;
    t->setLocalPosition(p);
}
void ViewExtensionMethods::SetLocalPositionY(Node* t, float y) {
    if (!t) return;
    Vec3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
}
void ViewExtensionMethods::SetLocalPositionZ(Node* t, float z) {
    if (!t) return;
    Vec3 p = t->localPosition();
    p.z = z;
    t->setLocalPosition(p);
}
void ViewExtensionMethods::SetPositionX(Node* t, float x) {
    if (!t) return;
    Vec3 p = t->position();
    p.x = x;
    t->setPosition(p);
}
void ViewExtensionMethods::SetPositionY(Node* t, float y) {
    if (!t) return;
    Vec3 p = t->position();
    p.y = y;
    t->setPosition(p);
}
void ViewExtensionMethods::SetPositionZ(Node* t, float z) {
    if (!t) return;
    Vec3 p = t->position();
    p.z = z;
    t->setPosition(p);
}
void ViewExtensionMethods::setLocalRotationZ(Node* t, float z) {
    if (t) t->setLocalEulerZ(z);
}
void ViewExtensionMethods::setRotationZ(Node* t, float z) {
    if (t) t->setEulerZ(z);
}
// A null node gives 0, which looks the same as an unrotated one.
float ViewExtensionMethods::getRotationZ(const Node* t) { return t ? t->eulerZ() : 0.f; }

// An alpha of 51 becomes 0.2; passing a value already in 0-1 would leave the graphic almost
// invisible.
void ViewExtensionMethods::setAlpha(Graphic* g, float alpha) {
    if (g) g->setAlpha(alpha / 255.f);
}
// Alpha is forced to 1, so call setAlpha afterwards if the graphic should be translucent.
void ViewExtensionMethods::setColor(Graphic* graphic, float r, float g, float b) {
    if (graphic) graphic->setColor(Color(r / 255.f, g / 255.f, b / 255.f, 1));
}
void ViewExtensionMethods::setOutlineAlpha(Text* label, float alpha) {
    if (!label || !label->hasOutline()) return;
    label->setOutlineColor(label->outlineColor().withAlpha(alpha / 255.f));
}
void ViewExtensionMethods::setOutlineColor(Text* label, float r, float g, float b) {
    if (!label || !label->hasOutline()) return;
    // The present alpha is carried over, so recolouring does not undo an earlier setOutlineAlpha.
    label->setOutlineColor(Color(r / 255.f, g / 255.f, b / 255.f, label->outlineColor().a));
}
void ViewExtensionMethods::setShadowAlpha(Text* label, float alpha) {
    if (!label || !label->hasShadow()) return;
    label->setShadowColor(label->shadowColor().withAlpha(alpha / 255.f));
}

void ViewExtensionMethods::ChangeButtonSprite(Button* button, const std::string& atlas, const std::string& spriteName) {
    if (!button) return;
    Image* image = button->targetGraphic();
    auto a = AtlasRegistry::get(atlas);
    // A missing atlas and a missing sprite give the same message. The check comes before the image
    // is tested, so a wrong name is logged even for a button without an image.
    if (!a || !a->has(spriteName)) {
        Log::error("spriteName is not found : " + spriteName);
        return;
    }
    if (image) image->setSprite(atlas, spriteName);
}

void ViewExtensionMethods::removeAllChildren(Node* t) {
    if (!t) return;
    // Destruction waits for the end of the frame, so the list is not cut down while the loop walks
    // it, and the old children still exist for the rest of this frame.
    for (const auto& child : t->children()) child->destroyAtEndOfFrame();
}

} // namespace sl
