#pragma once
// Input: pointer and key events are queued as they arrive (from SDL or from a test) and are
// delivered at the input step of the next frame (Input::processFrame, run by the frame driver).
//
// Pointer events go to the topmost raycast target and then to the first component up the tree
// that handles them (see PointerEvents.h). Order: press -> release -> click; no click once a
// drag has begun; a drag begins after the pointer moved kDragThreshold screen pixels from the
// press. One pointer at a time: a second press during a gesture is ignored.
//
// The back key is "down" during the one frame in which it was pressed: every reader in that
// frame sees it, none in the next.
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Owner.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace sl {

class Scene;
class Component;

class Input {
public:
    static constexpr float kDragThreshold = 10.f;

    // A gesture's source is fixed at its press; tests press with a finger unless they say otherwise.
    static void queuePointerDown(Vec2 screen, PointerSource source = PointerSource::Touch);
    static void queuePointerMove(Vec2 screen);
    static void queuePointerUp(Vec2 screen);
    static void queueBackKey();
    // The app went to the background (true) or came back (false).
    static void queuePause(bool paused);

    // Delivers everything queued since the last frame. Called once per frame. Returns how many
    // events reached the game (a pointer moving with no press held reaches nothing).
    static int processFrame(Scene& scene);

    static bool backKeyDown();
    static bool isPointerDown();
    static Vec2 pointerPosition();
    // The data of the gesture under way (for handlers that poll); null between gestures.
    static const PointerEventData* currentGesture();

    // Pause listeners: called with true on pause and false on resume, skipped once the owner
    // is gone. Returns an id for removePauseListener.
    static int addPauseListener(Owner owner, std::function<void(bool paused)> fn);
    static void removePauseListener(int id);

    // Forgets queued events, the gesture, the back key and the listeners. For tests.
    static void reset();
};

// The full-screen touch blocker: while held (count above 0) pointer presses reach nothing.
// Holds are counted; a release below 0 is ignored.
class TouchBlocker {
public:
    static void hold();
    static void release();
    static int count();
    static bool isBlocking() { return count() > 0; }
    static void reset();
};

// The first active, enabled component of `node` or its ancestors implementing I, or null.
template <class I> I* findHandler(Node* node, Component** owner = nullptr);

} // namespace sl

#include "platform/scene/Node.h"

namespace sl {
template <class I> I* findHandler(Node* node, Component** owner) {
    for (Node* n = node; n; n = n->parent()) {
        for (auto& c : n->components()) {
            if (!c->isAlive() || !c->isActiveAndEnabled()) continue;
            if (I* h = dynamic_cast<I*>(c.get())) {
                if (owner) *owner = c.get();
                return h;
            }
        }
    }
    return nullptr;
}
} // namespace sl
