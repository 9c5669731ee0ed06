/*
 * Points at targets with a hand or an arrow, and passes touches on a mask to what lies beneath it.
 * Show places one pointer at a converted canvas position, while ShowDrag and
 * showHandGuideTwoNumber build endless hand loops in _animSeq and handSeq. Those loops begin with
 * a callback that resets the pose and use fixed start values, so each round looks the same.
 * GuideArrowMask raycasts at the pointer position and calls the handlers it finds itself.
 */
#include "foundation/ui/guide/GuideArrowController.h"

#include "foundation/ui/UIAnimBridge.h"
#include "foundation/ui/UITween.h"
#include "foundation/ui/guide/GuideMaskBase.h"
#include "platform/anim/Tweens.h"
#include "platform/input/Raycaster.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace sl {

Canvas* GuideArrowController::canvas() {
    // Cached once found; a failed lookup is tried again on the next call.
    if (!_canvas && node()) _canvas = Ref<Canvas>(node()->getComponentInParent<Canvas>());
    return _canvas.get();
}

void GuideArrowController::Init() {
    handSeq.kill();
    if (node()) node()->setActive(false);
}

void GuideArrowController::Hide() { Init(); }

void GuideArrowController::setHandAlpha(float a) {
    if (Image* h = handImage.get()) h->setAlpha(a);
}

// Shows the hand when handOrArrow is true, the arrow otherwise, and hides the other. The offset is
// added after the conversion, so it is in canvas units, not world units.
void GuideArrowController::place(Vec3 world, bool handOrArrow, Vec2 offset) {
    if (node()) node()->setActive(true);
    Image* hand = handImage.get();
    if (hand && hand->node()) hand->node()->setActive(handOrArrow);
    if (arrow) arrow->setActive(!handOrArrow);
    Node* chosen = handOrArrow ? handNode.get() : arrow.get();
    if (chosen) chosen->setLocalPosition(Vec3(WorldToCanvasPos(canvas(), world) + offset, 0));
    if (hand && hand->node()) {
        hand->node()->setLocalScale({0, 0, 0});
        // The hand's own animation grows it from nothing.
        if (auto* a = hand->node()->getComponent<Animator>()) a->setEnabled(true);
    }
}

void GuideArrowController::Show(Node* target, bool handOrArrow, Vec2 offset) {
    if (node()) node()->setLocalScale({1, 1, 1});
    // A null target puts the pointer at the world origin plus the offset.
    place(target ? target->position() : Vec3{}, handOrArrow, offset);
}

void GuideArrowController::Show(Vec2 worldPos, bool handOrArrow, Vec2 offset, float scale) {
    if (scale != 1.f && handNode) handNode->setLocalScale({scale, scale, 1});
    place(Vec3(worldPos, 0), handOrArrow, offset);
}

void GuideArrowController::ShowDrag(Node* target1, Node* target2, float scale, bool enableAnim) {
    // The old loop never ends by itself and would go on driving the same hand beside the new one.
    _animSeq.kill();
    if (node()) node()->setActive(true);
    Image* hand = handImage.get();
    Node* handRoot = handNode.get();
    if (hand && hand->node()) {
        hand->node()->setActive(true);
        hand->node()->setLocalScale({1, 1, 1});
        if (auto* a = hand->node()->getComponent<Animator>()) a->setEnabled(enableAnim);
    }
    if (arrow) arrow->setActive(false);
    if (!handRoot || !target1 || !target2) return;
    // Both ends are converted once, so targets that move later are not followed.
    const Vec3 from(WorldToCanvasPos(canvas(), target1->position()), 0);
    const Vec3 to(WorldToCanvasPos(canvas(), target2->position()), 0);
    const Vec3 s{scale, scale, 1}, pressed{0.9f * scale, 0.9f * scale, 1};
    Ref<Node> root(handRoot);
    Ref<GuideArrowController> self(this);
    auto setScale = [root](Vec3 v) {
        if (root) root->setLocalScale(v);
    };
    auto setPos = [root](Vec3 v) {
        if (root) root->setLocalPosition(v);
    };
    auto setAlpha = [self](float a) {
        if (self) self->setHandAlpha(a);
    };
    // Each loop starts from the same pose, so every step has a fixed start.
    _animSeq = uitween::sequence(Owner(this));
    _animSeq.appendCallback([=] {
        setScale(s);
        setPos(from);
        setAlpha(0);
    });
    // One round lasts 2 s: 0.3 pressing down while fading in, 1 dragging, 0.2 releasing while
    // fading out, 0.5 pausing.
    _animSeq.append(Tweens::fromTo<Vec3>(Owner(handRoot), s, pressed, 0.3f, setScale))
        .join(Tweens::fromTo<float>(Owner(handRoot), 0.f, 1.f, 0.2f, setAlpha))
        .append(Tweens::fromTo<Vec3>(Owner(handRoot), from, to, 1.f, setPos))
        .append(Tweens::fromTo<Vec3>(Owner(handRoot), pressed, s, 0.2f, setScale))
        .join(Tweens::fromTo<float>(Owner(handRoot), 1.f, 0.f, 0.2f, setAlpha))
        .appendInterval(0.5f);
    _animSeq.setLoops(-1);
    // Set here as well, so the hand is in its start pose before the sequence takes its first step.
    setScale(s);
    setPos(from);
    setAlpha(0);
}

// Moves the hand to pos1, taps, moves to pos2, taps and fades out, over and over. Both positions
// are in world space, unlike the canvas positions ShowDrag uses.
void GuideArrowController::showHandGuideTwoNumber(Vec3 pos1, Vec3 pos2) {
    Node* self = node();
    Node* handRoot = handNode.get();
    Image* hand = handImage.get();
    if (!self || !handRoot) return;
    self->setActive(true);
    self->setAsLastSibling();
    // Killed before the pose is reset, or the old loop could write over it.
    handSeq.kill();
    setHandAlpha(0);
    handRoot->setLocalPosition({0, 0, 0});
    Ref<GuideArrowController> me(this);
    Ref<Node> root(handRoot);
    Node* handImg = hand ? hand->node() : nullptr;
    auto setAlpha = [me](float a) {
        if (me) me->setHandAlpha(a);
    };
    auto setWorld = [root](Vec3 p) {
        if (root) root->setPosition(p);
    };
    // Read after the local position is zeroed, so this is the world point of the hand's rest
    // place, where every round starts.
    const Vec3 start = handRoot->position();
    // Appends one tap of 1.3 s: 0.4 down, 0.25 up, 0.65 still. It scales the image node while the
    // moves act on handRoot. Without an image node nothing is appended, not even the pause.
    auto tap = [&](Sequence& seq) {
        if (!handImg) return;
        Ref<Node> img(handImg);
        auto setScale = [img](Vec3 v) {
            if (img) img->setLocalScale(v);
        };
        seq.append(Tweens::fromTo<Vec3>(Owner(handImg), {1, 1, 1}, {0.9f, 0.9f, 1}, 0.4f, setScale))
            .append(Tweens::fromTo<Vec3>(Owner(handImg), {0.9f, 0.9f, 1}, {1, 1, 1}, 0.25f, setScale))
            .appendInterval(0.65f);
    };
    handSeq = uitween::sequence(Owner(this));
    handSeq.appendCallback([=] {
        setAlpha(0);
        setWorld(start);
    });
    handSeq.appendInterval(0.3f)
        .append(Tweens::fromTo<Vec3>(Owner(handRoot), start, pos1, 0.4f, setWorld))
        .join(Tweens::fromTo<float>(Owner(handRoot), 0.f, 1.f, 0.4f, setAlpha));
    tap(handSeq);
    handSeq.appendInterval(0.3f).append(Tweens::fromTo<Vec3>(Owner(handRoot), pos1, pos2, 0.3f, setWorld));
    tap(handSeq);
    // With both taps a round takes 9.4 s, the last 5 of them with the hand invisible.
    handSeq.append(Tweens::fromTo<float>(Owner(handRoot), 1.f, 0.f, 0.5f, setAlpha)).appendInterval(5.f);
    handSeq.setLoops(-1);
}

// Calls the handler on every matching component of every node under the pointer, not just the
// topmost one. Disabled components are passed over.
template <class I, class F> void GuideArrowMask::PassEvent(PointerEventData& e, F call) {
    Node* self = node();
    if (!self) return;
    Scene* scene = self->scene();
    if (!scene && self->root()) scene = self->root()->scene();
    if (!scene) return;
    Node* hitSelf = e.pointerCurrentRaycast.get();
    for (Node* n : Raycaster::raycastAll(*scene, e.position)) {
        // Sending the event back to the mask would bring it here again without end.
        if (n == hitSelf || n == self) continue;
        // Only the node's own handlers, as a direct send would reach them.
        for (const auto& c : n->components())
            if (c->isAlive() && c->isActiveAndEnabled())
                if (I* h = dynamic_cast<I*>(c.get())) call(*h);
    }
}

void GuideArrowMask::onPointerDown(PointerEventData& e) {
    // Taken out before the call so it fires once, and a new one set from inside it is kept for the
    // next press. It runs before the nodes below get the event.
    auto touch = std::move(_onTouch);
    _onTouch = nullptr;
    if (touch) touch();
    PassEvent<IPointerDownHandler>(e, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
}

void GuideArrowMask::onPointerUp(PointerEventData& e) {
    PassEvent<IPointerUpHandler>(e, [&](IPointerUpHandler& h) { h.onPointerUp(e); });
}

void GuideArrowMask::onPointerClick(PointerEventData& e) {
    // There is no separate submit event here: the click is what a button answers.
    PassEvent<IPointerClickHandler>(e, [&](IPointerClickHandler& h) { h.onPointerClick(e); });
}

} // namespace sl
