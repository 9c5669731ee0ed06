/*
 * Turns queued pointer, back-key and pause events into handler calls, with its state held in the
 * current AppContext. processFrame takes the whole queue and runs it in order: a press raycasts
 * the scene and fixes the press, click and drag components of the gesture, moves may turn it into
 * a drag, and the release ends it. Components are held by Ref and looked up again before a call,
 * so one that has gone or been disabled is skipped.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <optional>

#include "platform/core/AppContext.h"
#include "platform/input/Raycaster.h"
#include "platform/scene/Scene.h"

namespace sl {

namespace {

enum class Kind { Down, Move, Up, Back, Pause };
struct Queued {
    Kind kind;
    Vec2 pos;
    bool flag = false;
};

// The component that took a step of the gesture; checked before each later call.
struct Target {
    Ref<Component> comp;
    // The returned shared_ptr keeps the component alive through the call, even if its handler
    // takes it out of the tree.
    std::shared_ptr<Component> lock() const {
        Component* c = comp.get();
        if (!c || !c->isActiveAndEnabled()) return nullptr;
        return c->shared_from_this();
    }
};

struct Gesture {
    PointerEventData data;
    Target press; // handles down/up
    Target click;
    Target drag;  // the drag handler's component (IDragHandler)
    bool upSent = false;
};

struct PauseListener {
    int id;
    Owner owner;
    std::shared_ptr<std::function<void(bool)>> fn;
};

struct State {
    std::vector<Queued> queue;
    std::optional<Gesture> gesture;
    bool backDown = false;
    Vec2 pointer;
    std::vector<PauseListener> pauseListeners;
    int nextId = 0;
    int blockCount = 0;
};

State& st() { return AppContext::current().get<State>(); }

// Searches from the hit node upwards, so press, click and drag may land on three different
// components. A null hit gives an empty target, which send skips.
template <class I> Target targetOf(Node* hit) {
    Component* owner = nullptr;
    if (findHandler<I>(hit, &owner)) return {Ref<Component>(owner)};
    return {};
}

template <class I, class F> void send(const Target& t, const char* what, F&& call) {
    auto keep = t.lock();
    if (!keep) return;
    // The target may have been found through another interface: a drag target is chosen by
    // IDragHandler and need not implement IBeginDragHandler, in which case nothing is called.
    if (I* h = dynamic_cast<I*>(keep.get())) LifeCycle::guarded(what, [&] { call(*h); });
}

void handleDown(Scene& scene, Vec2 p, bool mouse) {
    State& s = st();
    s.pointer = p;
    if (s.gesture) return; // one pointer at a time
    // The blocker is checked only at the press, so a gesture that began before hold() still gets
    // its moves and release.
    if (s.blockCount > 0) return;
    Node* hit = Raycaster::raycast(scene, p);
    Gesture g;
    g.data.position = p;
    g.data.pressPosition = p;
    g.data.pointerEnter = Ref<Node>(hit);
    g.data.pointerCurrentRaycast = Ref<Node>(hit);
    g.data.pointerPressRaycast = Ref<Node>(hit);
    g.data.eligibleForClick = true;
    g.data.mouse = mouse;
    // Stored before the hit check: a press on empty space is a gesture too, so isPointerDown is
    // true and a second press is ignored until the release.
    s.gesture = std::move(g);
    if (!hit) return;
    Gesture& gs = *s.gesture;
    gs.press = targetOf<IPointerDownHandler>(hit);
    gs.click = targetOf<IPointerClickHandler>(hit);
    gs.drag = targetOf<IDragHandler>(hit);
    if (auto c = gs.press.lock()) gs.data.pointerPress = c->nodeRef();
    else if (auto cc = gs.click.lock()) gs.data.pointerPress = cc->nodeRef();
    if (auto d = gs.drag.lock()) gs.data.pointerDrag = d->nodeRef();
    send<IPointerDownHandler>(gs.press, "onPointerDown", [&](auto& h) { h.onPointerDown(gs.data); });
    // The press handler may have called Input::reset, which destroys the gesture that gs refers
    // to.
    if (!s.gesture) return;
    send<IInitializePotentialDragHandler>(gs.drag, "onInitializePotentialDrag",
                                          [&](auto& h) { h.onInitializePotentialDrag(gs.data); });
}

void handleMove(Scene& scene, Vec2 p) {
    State& s = st();
    const Vec2 before = s.pointer;
    s.pointer = p;
    if (!s.gesture) return;
    Gesture& g = *s.gesture;
    g.data.delta = p - before;
    g.data.position = p;
    Node* hit = Raycaster::raycast(scene, p);
    g.data.pointerEnter = Ref<Node>(hit);
    g.data.pointerCurrentRaycast = Ref<Node>(hit);
    // The distance is measured from the press, not from the last move: a press at (100,100) and a
    // move to (106,108) is exactly 10 pixels and starts the drag. Without a live drag target the
    // gesture stays a possible click however far it moves.
    if (!g.data.dragging && g.drag.lock() && Vec2::distance(p, g.data.pressPosition) >= Input::kDragThreshold) {
        g.data.dragging = true;
        g.data.eligibleForClick = false;
        // A press handler that is not the dragger hears the release now.
        if (g.press.comp.get() && !g.press.comp.same(g.drag.comp.get())) {
            // Keeps handleUp from sending this handler a second onPointerUp.
            g.upSent = true;
            send<IPointerUpHandler>(g.press, "onPointerUp", [&](auto& h) { h.onPointerUp(g.data); });
        }
        send<IBeginDragHandler>(g.drag, "onBeginDrag", [&](auto& h) { h.onBeginDrag(g.data); });
    }
    if (g.data.dragging) send<IDragHandler>(g.drag, "onDrag", [&](auto& h) { h.onDrag(g.data); });
}

void handleUp(Scene& scene, Vec2 p) {
    State& s = st();
    if (!s.gesture) {
        s.pointer = p;
        return;
    }
    // A release at a new position counts as a move first, so a jump past the threshold becomes a
    // drag and not a click.
    if (p.x != s.pointer.x || p.y != s.pointer.y) handleMove(scene, p);
    if (!s.gesture) return;
    Gesture g = std::move(*s.gesture);
    // The gesture is moved out before the handlers run, so during onPointerUp, onPointerClick and
    // onEndDrag isPointerDown is already false and currentGesture is null.
    s.gesture.reset();
    g.data.position = p;
    Node* hit = Raycaster::raycast(scene, p);
    g.data.pointerEnter = Ref<Node>(hit);
    g.data.pointerCurrentRaycast = Ref<Node>(hit);
    if (!g.upSent) send<IPointerUpHandler>(g.press, "onPointerUp", [&](auto& h) { h.onPointerUp(g.data); });
    // A click needs the release over the same click handler that the press found.
    if (g.data.eligibleForClick && g.click.comp.get()) {
        Target now = targetOf<IPointerClickHandler>(hit);
        // Components are compared, not hit nodes: pressing a button's label and releasing on its
        // icon still clicks when both lead up to the same handler.
        if (now.comp.same(g.click.comp.get())) {
            g.data.clickCount = 1;
            send<IPointerClickHandler>(g.click, "onPointerClick", [&](auto& h) { h.onPointerClick(g.data); });
        }
    }
    if (g.data.dragging) send<IEndDragHandler>(g.drag, "onEndDrag", [&](auto& h) { h.onEndDrag(g.data); });
}

void handlePause(bool paused) {
    // A copy is walked because a listener may add or remove listeners, which would invalidate
    // iteration over the live vector. The copy shares the callables, so one removed during its own
    // call stays alive until it returns.
    auto snapshot = st().pauseListeners;
    for (auto& l : snapshot) {
        if (!l.owner.alive()) continue;
        auto fn = l.fn;
        LifeCycle::guarded("pause listener", [&] { (*fn)(paused); });
    }
}

} // namespace

void Input::queuePointerDown(Vec2 p, PointerSource source) {
    st().queue.push_back({Kind::Down, p, source == PointerSource::Mouse});
}
void Input::queuePointerMove(Vec2 p) { st().queue.push_back({Kind::Move, p}); }
void Input::queuePointerUp(Vec2 p) { st().queue.push_back({Kind::Up, p}); }
void Input::queueBackKey() { st().queue.push_back({Kind::Back, {}}); }
void Input::queuePause(bool paused) { st().queue.push_back({Kind::Pause, {}, paused}); }

int Input::processFrame(Scene& scene) {
    State& s = st();
    s.backDown = false;
    std::vector<Queued> events;
    // Events that a handler queues during this loop land in the emptied queue and wait for the
    // next frame.
    events.swap(s.queue);
    int delivered = 0;
    for (const auto& e : events) {
        // Judged before the event is handled: an unblocked move, press, move, release returns 3,
        // since the first move finds no gesture.
        if (e.kind != Kind::Move || s.gesture) ++delivered;
        switch (e.kind) {
        case Kind::Down: handleDown(scene, e.pos, e.flag); break;
        case Kind::Move: handleMove(scene, e.pos); break;
        case Kind::Up: handleUp(scene, e.pos); break;
        case Kind::Back: s.backDown = true; break;
        case Kind::Pause: handlePause(e.flag); break;
        }
    }
    return delivered;
}

bool Input::backKeyDown() { return st().backDown; }
bool Input::isPointerDown() { return st().gesture.has_value(); }
Vec2 Input::pointerPosition() { return st().pointer; }
const PointerEventData* Input::currentGesture() { return st().gesture ? &st().gesture->data : nullptr; }

int Input::addPauseListener(Owner owner, std::function<void(bool)> fn) {
    State& s = st();
    s.pauseListeners.push_back({++s.nextId, owner, std::make_shared<std::function<void(bool)>>(std::move(fn))});
    return s.nextId;
}

void Input::removePauseListener(int id) {
    std::erase_if(st().pauseListeners, [id](const PauseListener& l) { return l.id == id; });
}

// nextId is left running, so an id handed out before the reset cannot remove a listener added
// after it.
void Input::reset() {
    State& s = st();
    s.queue.clear();
    s.gesture.reset();
    s.backDown = false;
    s.pointer = {};
    s.pauseListeners.clear();
    s.blockCount = 0;
}

void TouchBlocker::hold() { ++st().blockCount; }
// Clamping keeps an extra release from cancelling a later hold: from 0, release then hold gives 1,
// not 0.
void TouchBlocker::release() { st().blockCount = std::max(0, st().blockCount - 1); }
int TouchBlocker::count() { return st().blockCount; }
void TouchBlocker::reset() { st().blockCount = 0; }

} // namespace sl
