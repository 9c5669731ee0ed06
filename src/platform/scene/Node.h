#pragma once
// Node: a named scene object with an active flag, ordered children (sibling order is draw and
// hit order, the last child on top), a rect transform and components.
//
// Ownership: a node owns its children and components (std::shared_ptr); a scene owns its roots.
// Everything else holds Ref<T>. destroy() takes effect at once (disable, onDestroy, leave the
// parent, every Ref tests false); the memory is kept until the frame's end (Graveyard::flush)
// so that a callback that destroys its own node can return safely.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Affine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace sl {

class Component;
class Scene;

class Node : public Object, public std::enable_shared_from_this<Node> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // A detached node; give it to a parent (addChild) or a scene (Scene::addRoot).
    static std::shared_ptr<Node> create(std::string name = "Node");
    // A node owned by `parent` (which must not be null).
    static Node* create(std::string name, Node* parent);
    ~Node() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return _tag == tag; }

    // --- activity ---
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // In a scene and active in the hierarchy: life-cycle hooks run.
    bool isLive() const;

    // --- hierarchy ---
    Node* parent() const { return _parent; }
    Node* root();
    Scene* scene() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Node* child(int index) const;
    const std::vector<std::shared_ptr<Node>>& children() const { return _children; }
    Node* firstChild() const { return _children.empty() ? nullptr : _children.front().get(); }
    Node* lastChild() const { return _children.empty() ? nullptr : _children.back().get(); }
    // Moves this node under `parent` (null: to the scene's roots, or detached if it has no
    // scene). worldPositionStays keeps the world position, rotation and scale.
    void setParent(Node* parent, bool worldPositionStays = true);
    // Takes ownership of a detached node (or moves an attached one).
    Node* addChild(std::shared_ptr<Node> child, bool worldPositionStays = false);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isLastChild() const;
    bool isChildOf(const Node* ancestor) const; // true for the node itself
    // "a/b/c" below this node; null if any step is missing. Empty path: this node.
    Node* find(std::string_view path) const;
    // The path from `ancestor` (exclusive) down to this node, "a/b/c".
    std::string pathFrom(const Node* ancestor) const;

    // --- rect transform (canvas units when under a canvas) ---
    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 anchoredPosition() const { return _anchoredPosition; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    Vec3 localScale() const { return _localScale; }
    // Kept as given (450 stays 450) so that turning tweens may go past a full turn.
    float localEulerZ() const { return _rotationZ; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    void setLocalScale(Vec3 v);
    void setLocalEulerZ(float degrees);
    // Sets sizeDelta so that the rect's size along the axis becomes `size`.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    // The size of the rect and the rect in local space (relative to the pivot).
    Vec2 size() const;
    Rect rect() const;

    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    // World space: the composition of every ancestor's transform.
    Vec3 position() const;
    void setPosition(Vec3 p);
    float eulerZ() const;     // sum of the chain's rotations
    void setEulerZ(float degrees);
    Vec3 lossyScale() const;  // product of the chain's scales
    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vec3, 4> worldCorners() const;
    // Identity transform: anchors and pivot at the centre, zero position and size, scale 1.
    void resetTransform();
    // Bumped by every change of this node's transform or of its children list; for caches.
    uint64_t transformVersion() const { return _version; }

    // --- components ---
    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (the layout registry); runs awake/onEnable if live.
    Component* attachComponent(std::shared_ptr<Component> component);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }

    // --- life ---
    // Immediate and idempotent; safe from inside this node's own callbacks.
    void destroy();
    bool isDestroying() const { return _destroying; }
    // Destroys the node at the end of the current frame (after the end-of-frame callbacks).
    void destroyAtEndOfFrame();
    static void flushDeferredDestroys();
    // A deep copy (nodes and copyable components), detached. References among the copied
    // objects point into the copy; listeners of events are not copied.
    static std::shared_ptr<Node> clone(const Node& source);
    // Building blocks of clone: the node alone, and attaching copies without waking them.
    static std::shared_ptr<Node> cloneShallow(const Node& source);
    void adoptClone(std::shared_ptr<Component> component);
    void adoptCloneChild(std::shared_ptr<Node> child);
    // A deep copy placed under `parent` (null: the source's scene roots).
    static Node* instantiate(const Node& source, Node* parent, bool worldPositionStays = false);

private:
    friend class Scene;
    friend class Component;
    friend class LifeCycle;
    explicit Node(std::string name);
    void detachFromParent();
    void refreshLive();
    void refreshLiveRec(bool parentLive);
    void markDirty();
    Vec2 parentSize() const;
    Vec2 parentPivot() const;
    Vec2 anchorReference() const;
    void removeComponent(Component* c);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroying = false;
    Node* _parent = nullptr;
    Scene* _scene = nullptr; // set on roots only
    std::vector<std::shared_ptr<Node>> _children;
    std::vector<std::shared_ptr<Component>> _components;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100, 100};
    float _localZ = 0;
    Vec3 _localScale{1, 1, 1};
    float _rotationZ = 0;
    uint64_t _version = 0;
};

// Keeps destroyed objects' memory until the end of the frame, so raw pointers held by the
// running callback stay valid. The frame driver flushes it.
class Graveyard {
public:
    static void keep(std::shared_ptr<void> object);
    static void flush();
    static size_t size();
};

} // namespace sl

#include "platform/scene/Component.h"

namespace sl {

template <class T> T* Node::getComponent() const {
    for (const auto& c : _components)
        if (c && c->isAlive())
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> Node::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (c && c->isAlive())
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Node::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeSelf) return;
    for (const auto& c : _components) {
        if (!c || !c->isAlive()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& ch : _children) {
        if (!ch->isAlive()) continue;
        ch->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

// Searches this node and its descendants, depth first; inactive nodes only when asked (the
// start node's own parents' activity is not looked at).
template <class T> T* Node::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> Node::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* Node::getComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent)
        if (T* t = n->getComponent<T>()) return t;
    return nullptr;
}

} // namespace sl
