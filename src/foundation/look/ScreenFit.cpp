/*
 * Fits cameras and nodes to the screen's shape, once at awake or start, except for BandFit, which
 * fits on every lateUpdate. The camera adapters write to the ScreenCamera of their own node,
 * adding one when it is absent; the others move or scale the node itself.
 */
#include "foundation/look/ScreenFit.h"

#include <algorithm>

#include "foundation/core/DeviceHelper.h"
#include "platform/device/DeviceInfo.h"
#include "platform/scene/Node.h"

namespace sl {
namespace {
ScreenCamera& cameraOn(Component& c) {
    Node* n = c.node();
    if (auto* cam = n->getComponent<ScreenCamera>()) return *cam;
    return *n->addComponent<ScreenCamera>();
}
} // namespace

void CameraAdapter::fit(int w, int h, ScreenCamera& camera, float& scaleRatio) {
    if (w <= 0 || h <= 0) return;
    const float sw = static_cast<float>(w), sh = static_cast<float>(h);
    float aspect = sw / sh;
    if (sh / sw > MaxHWAspectRatioHeight / MaxHWAspectRatioWidth) {
        // e is the share of the height beyond 2436:1125. On 1125x2700 it is 264/2700, about 0.098,
        // so the viewport starts at 0.049 and is 0.902 high.
        const float e = (sh - sw / MaxHWAspectRatioWidth * MaxHWAspectRatioHeight) / sh;
        camera.viewport = Rect(0, e / 2, 1, 1 - e);
        aspect = MaxHWAspectRatioWidth / MaxHWAspectRatioHeight;
    }
    // At aspect 0.462 the design height shows only 7.87 of the 9.6 units of width, so the size
    // grows to about 10.39 and the ratio falls to 0.82. A wide enough screen leaves both values as
    // they were.
    if (DevWidth > DevHeight * aspect) {
        camera.orthographicSize = DevWidth / (2 * aspect);
        scaleRatio = (DevHeight / 2) / camera.orthographicSize;
    }
}

void CameraAdapter::awake() {
    if (!node()) return;
    const ScreenInfo s = DeviceInfo::screen();
    fit(s.width, s.height, cameraOn(*this), _scaleRatio);
}

void MainCameraAdapter::awake() {
    if (!node()) return;
    const float height = DeviceHelper::Instance()->getUIScreenSize().y;
    cameraOn(*this).orthographicSize = std::max(height, 1704.f) * 0.005f;
}

void PadAdapter::start() {
    if (node() && DeviceHelper::Instance()->IsPad()) node()->setLocalScale(Vec3(PadScale, PadScale, 1));
}

void BandFit::lateUpdate() {
    Node* self = node();
    Node* band = self ? self->parent() : nullptr;
    if (!band) return;
    const Rect room = band->rect();
    float bottom = room.y;
    for (const Ref<Node>& card : cards)
        if (card && card->parent() == band && card->activeSelf())
            bottom = std::max(bottom, card->localPosition().y + card->rect().yMax() * card->localScale().y);
    bottom += gap;
    const float top = room.yMax() - gap;
    const Rect own = self->rect();
    if (own.height <= 0 || own.width <= 0) return;
    float most = 1;
    if (auto* pad = self->getComponent<PadAdapter>(); pad && DeviceHelper::Instance()->IsPad()) most = pad->PadScale;
    // With bottom -76, top 176 and an own height of 300 the scale is 252/300 = 0.84, if the width
    // and most allow it. Cards that fill the band make the room negative, which the clamp turns
    // into 0 instead of a mirrored node.
    const float scale = std::max(0.f, std::min({most, (top - bottom) / own.height, room.width / own.width}));
    const float middle = (bottom + top) * 0.5f;
    const Vec3 p = self->localPosition();
    self->setLocalScale({scale, scale, 1});
    // Subtracting the scaled centre puts the middle of the rect, not the pivot, at the middle of
    // the room.
    self->setLocalPosition({p.x, middle - own.center().y * scale, p.z});
}

void SafeAreaAdapter::awake() {
    if (!node() || direction == 0) return;
    Vec3 p = node()->localPosition();
    p.y += DeviceHelper::Instance()->getSafeAreaOffset(direction).y;
    node()->setLocalPosition(p);
}

} // namespace sl
