#pragma once
// Pointer event data and the handler interfaces that components implement to receive them.
// The input system (platform/input) delivers each event to the first component up the tree
// from the hit node that implements the matching interface and is active and enabled.
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace sl {

class Node;

// A finger covers what it drags, a mouse pointer does not: some handlers place things
// differently for each.
enum class PointerSource { Touch, Mouse };

struct PointerEventData {
    Vec2 position;        // screen pixels, origin bottom-left
    Vec2 pressPosition;   // where the press went down
    Vec2 delta;           // movement since the last event of this gesture
    Ref<Node> pointerEnter;          // topmost raycast target under the pointer now
    Ref<Node> pointerCurrentRaycast; // same as pointerEnter; the name the board reads
    Ref<Node> pointerPressRaycast;   // the target hit by the press
    Ref<Node> pointerPress;          // the node whose handler took the press
    Ref<Node> pointerDrag;           // the node whose handler takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    bool mouse = false; // the gesture comes from a mouse, not a finger
    int clickCount = 0;
    bool used = false;
    void use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};

} // namespace sl
