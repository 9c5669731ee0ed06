/*
 * Keeps a tree of nodes with their rect transforms and components, and drives the components'
 * hooks as parts of the tree go live, stop or die. Parents own children by shared_ptr and children
 * point back with raw pointers. Transforms store local values; sizes, positions and matrices are
 * worked out on demand by walking up the parents. Changes such as setParent, addChild and
 * setActive end in refreshLive, which runs the hooks that are due. Since a hook may change the
 * tree, destroyed objects wait in the graveyard until it is flushed.
 */
#include "platform/scene/Node.h"

#include <algorithm>

#include "platform/core/AppContext.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace sl {

namespace {
// What died this frame, kept until no callback of the frame can still reach it.
struct Grave {
    std::vector<std::shared_ptr<void>> dead;
};
std::vector<std::shared_ptr<void>>& grave() { return AppContext::current().get<Grave>().dead; }
} // namespace

void Graveyard::keep(std::shared_ptr<void> object) {
    if (object) grave().push_back(std::move(object));
}

void Graveyard::flush() {
    // Destructors of the dead may not add more, but swap first so that they could.
    std::vector<std::shared_ptr<void>> dead;
    dead.swap(grave());
    dead.clear();
}

size_t Graveyard::size() { return grave().size(); }

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // Others may still hold a shared_ptr to a component or child, so the raw back pointers are
    // cleared rather than left dangling.
    for (auto& c : _components)
        if (c) c->_node = nullptr;
    for (auto& ch : _children)
        if (ch) ch->_parent = nullptr;
}

std::shared_ptr<Node> Node::create(std::string name) {
    return std::shared_ptr<Node>(new Node(std::move(name)));
}

Node* Node::create(std::string name, Node* parent) {
    auto n = create(std::move(name));
    if (!parent) {
        // Without a parent the node goes to the current scene rather than being lost.
        return Scene::current().addRoot(std::move(n));
    }
    return parent->addChild(std::move(n));
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf) return false;
    return true;
}

// Stricter than activeInHierarchy: the chain must also end in a scene and this node must not be
// dying. The hooks depend on this test, so a tree built outside a scene stays silent until it is
// added to one.
bool Node::isLive() const {
    if (_destroying || !isAlive()) return false;
    const Node* n = this;
    for (; n->_parent; n = n->_parent)
        if (!n->_activeSelf || n->_destroying) return false;
    return n->_activeSelf && n->_scene != nullptr;
}

void Node::setActive(bool active) {
    if (_activeSelf == active || _destroying) return;
    _activeSelf = active;
    markDirty();
    refreshLive();
}

Node* Node::root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return n;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return n->_scene;
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)].get();
}

void Node::detachFromParent() {
    // The parent's list may hold the last shared_ptr to this node, so erasing it without keep
    // could destroy the node in the middle of the method.
    std::shared_ptr<Node> keep = shared_from_this();
    if (_parent) {
        auto& v = _parent->_children;
        v.erase(std::remove_if(v.begin(), v.end(), [this](const auto& p) { return p.get() == this; }), v.end());
        _parent->markDirty();
        _parent = nullptr;
    } else if (_scene) {
        _scene->removeRoot(this);
        _scene = nullptr;
    }
}

void Node::setParent(Node* parent, bool worldPositionStays) {
    if (_destroying || parent == _parent) return;
    // isChildOf counts a node as its own child, so this also stops a node from becoming its own
    // parent.
    if (parent && parent->isChildOf(this)) {
        Log::error("[Node] setParent would make a cycle: " + _name);
        return;
    }
    const Vec3 worldPos = position();
    const float worldRot = eulerZ();
    const Vec3 worldScale = lossyScale();
    Scene* oldScene = scene();
    std::shared_ptr<Node> keep = shared_from_this();
    detachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(keep);
        parent->markDirty();
    } else if (oldScene) {
        oldScene->addRoot(keep);
    }
    if (worldPositionStays) {
        // Local values are worked back from the new parent: world rotation 90 under a parent at 30
        // becomes 60, and world scale 2 under a parent scale of 4 becomes 0.5. A zero parent scale
        // cannot be divided out, so the world scale is stored unchanged.
        const float parentRot = _parent ? _parent->eulerZ() : 0.f;
        const Vec3 ps = _parent ? _parent->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        _rotationZ = worldRot - parentRot;
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        setPosition(worldPos);
    }
    markDirty();
    refreshLive();
}

Node* Node::addChild(std::shared_ptr<Node> child, bool worldPositionStays) {
    if (!child) return nullptr;
    Node* raw = child.get();
    if (!raw->_parent && !raw->_scene) {
        // Detached: nothing else owns it, so take it as it is.
        if (isChildOf(raw)) return nullptr;
        if (worldPositionStays) {
            const Vec3 wp = raw->position();
            raw->_parent = this;
            _children.push_back(std::move(child));
            raw->setPosition(wp);
        } else {
            raw->_parent = this;
            _children.push_back(std::move(child));
        }
        markDirty();
        raw->refreshLive();
        return raw;
    }
    raw->setParent(this, worldPositionStays);
    return raw;
}

int Node::siblingIndex() const {
    if (_parent) {
        const auto& v = _parent->_children;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].get() == this) return static_cast<int>(i);
    } else if (_scene) {
        auto roots = _scene->roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!_parent) return;
    auto& v = _parent->_children;
    const int cur = siblingIndex();
    auto keep = v[static_cast<size_t>(cur)];
    v.erase(v.begin() + cur);
    // Clamped after the erase, so the index counts the list without this node: in A, B, C, moving
    // A to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, keep);
    _parent->markDirty();
}

void Node::setAsLastSibling() {
    if (_parent) setSiblingIndex(_parent->childCount());
}

bool Node::isLastChild() const { return _parent && _parent->lastChild() == this; }

bool Node::isChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->_parent)
        if (n == ancestor) return true;
    return false;
}

// Goes down one path part at a time and takes the first living child with that name, without
// trying a later namesake when the rest of the path fails. Empty parts are skipped, so "a//b/"
// finds the same node as "a/b", and an empty path gives this node.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    size_t pos = 0;
    while (cur && pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string_view part = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (!part.empty()) {
            const Node* next = nullptr;
            for (const auto& ch : cur->_children)
                if (ch->isAlive() && ch->_name == part) {
                    next = ch.get();
                    break;
                }
            cur = next;
        }
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return const_cast<Node*>(cur);
}

// The ancestor itself is left out: for root/a/b, b's path from root is "a/b". A null ancestor, or
// one that is not above this node, gives the path from the topmost node.
std::string Node::pathFrom(const Node* ancestor) const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && n != ancestor; n = n->_parent) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->_name;
    }
    return out;
}

// ---- rect transform ----

void Node::markDirty() { ++_version; }

Vec2 Node::parentSize() const { return _parent ? _parent->size() : Vec2{}; }
Vec2 Node::parentPivot() const { return _parent ? _parent->_pivot : Vec2{0.5f, 0.5f}; }

// The point in the parent's local space that anchoredPosition is measured from.
Vec2 Node::anchorReference() const {
    // For a 100 by 50 parent with its pivot in the middle, parentMin is (-50, -25), and anchors
    // both at (1, 1) put the reference at (50, 25). When the anchors are apart, this node's own
    // pivot picks the point between them.
    const Vec2 ps = parentSize();
    const Vec2 parentMin = Vec2{-ps.x * parentPivot().x, -ps.y * parentPivot().y};
    const Vec2 a = _anchorMin + (_anchorMax - _anchorMin).scale(_pivot);
    return parentMin + ps.scale(a);
}

// Anchors from 0 to 1 in a parent 200 wide with a size delta of -20 give 180. Without a parent the
// size is just _sizeDelta.
Vec2 Node::size() const {
    return parentSize().scale(_anchorMax - _anchorMin) + _sizeDelta;
}

Rect Node::rect() const {
    const Vec2 s = size();
    return {-s.x * _pivot.x, -s.y * _pivot.y, s.x, s.y};
}

Vec2 Node::offsetMin() const { return _anchoredPosition - _sizeDelta.scale(_pivot); }
Vec2 Node::offsetMax() const { return _anchoredPosition + _sizeDelta.scale(Vec2{1, 1} - _pivot); }

void Node::setAnchorMin(Vec2 v) { if (_anchorMin != v) { _anchorMin = v; markDirty(); } }
void Node::setAnchorMax(Vec2 v) { if (_anchorMax != v) { _anchorMax = v; markDirty(); } }
void Node::setAnchors(Vec2 min, Vec2 max) {
    if (_anchorMin == min && _anchorMax == max) return;
    _anchorMin = min;
    _anchorMax = max;
    markDirty();
}
void Node::setPivot(Vec2 v) { if (_pivot != v) { _pivot = v; markDirty(); } }
void Node::setAnchoredPosition(Vec2 v) { if (_anchoredPosition != v) { _anchoredPosition = v; markDirty(); } }
void Node::setSizeDelta(Vec2 v) { if (_sizeDelta != v) { _sizeDelta = v; markDirty(); } }
void Node::setLocalScale(Vec3 v) { if (_localScale != v) { _localScale = v; markDirty(); } }
void Node::setLocalEulerZ(float degrees) { if (_rotationZ != degrees) { _rotationZ = degrees; markDirty(); } }

// Moves the lower left corner and leaves offsetMax where it is. With pivot 0.5, size delta 100 and
// position 0, going from -50 to -30 gives size delta 80 and position 10, so the far edge stays at
// 50.
void Node::setOffsetMin(Vec2 v) {
    const Vec2 off = v - offsetMin();
    if (off == Vec2{}) return;
    _sizeDelta -= off;
    _anchoredPosition += off.scale(Vec2{1, 1} - _pivot);
    markDirty();
}

void Node::setOffsetMax(Vec2 v) {
    const Vec2 off = v - offsetMax();
    if (off == Vec2{}) return;
    _sizeDelta += off;
    _anchoredPosition += off.scale(_pivot);
    markDirty();
}

// Solves size() for the delta and leaves the anchors alone: for a width of 120 in a parent 200
// wide with anchors at 0.25 and 0.75, the span is 100 and the delta becomes 20.
void Node::setSizeWithCurrentAnchors(Axis axis, float s) {
    const int i = static_cast<int>(axis);
    const Vec2 ps = parentSize();
    const Vec2 was = _sizeDelta;
    if (i == 0) _sizeDelta.x = s - ps.x * (_anchorMax.x - _anchorMin.x);
    else _sizeDelta.y = s - ps.y * (_anchorMax.y - _anchorMin.y);
    if (_sizeDelta != was) markDirty();
}

// Derived on each call, so a change of the parent's size or pivot can move this node without any
// write to it.
Vec3 Node::localPosition() const { return Vec3{anchorReference() + _anchoredPosition, _localZ}; }

void Node::setLocalPosition(Vec3 p) {
    const Vec2 pos = p.xy() - anchorReference();
    if (pos == _anchoredPosition && p.z == _localZ) return;
    _anchoredPosition = pos;
    _localZ = p.z;
    markDirty();
}

Affine2 Node::localMatrix() const {
    return Affine2::trs(localPosition().xy(), _rotationZ, Vec2{_localScale.x, _localScale.y});
}

Affine2 Node::worldMatrix() const {
    Affine2 m = localMatrix();
    // Each parent is multiplied on the left, so a point goes through the node's own map first and
    // the root's last.
    for (const Node* n = _parent; n; n = n->_parent) m = n->localMatrix() * m;
    return m;
}

Vec3 Node::transformPoint(Vec3 local) const {
    const Vec2 xy = worldMatrix().apply(local.xy());
    float z = local.z;
    // Z is carried beside the 2D matrix. With _localZ 3 under a parent at 10 with z scale 2, a
    // local 0 becomes 3 and then 10 + 3 * 2 = 16.
    for (const Node* n = this; n; n = n->_parent) z = n->_localZ + z * n->_localScale.z;
    return {xy, z};
}

Vec3 Node::inverseTransformPoint(Vec3 world) const {
    const Vec2 xy = worldMatrix().inverse().apply(world.xy());
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->_parent) chain.push_back(n);
    float z = world.z;
    // Undone from the root down, the reverse of transformPoint: 16 becomes (16 - 10) / 2 = 3 and
    // then 0. A zero z scale gives 0 instead of a division by zero.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        z = (*it)->_localScale.z == 0 ? 0 : (z - (*it)->_localZ) / (*it)->_localScale.z;
    return {xy, z};
}

Vec3 Node::position() const {
    const Vec3 lp = localPosition();
    return _parent ? _parent->transformPoint(lp) : lp;
}

void Node::setPosition(Vec3 p) { setLocalPosition(_parent ? _parent->inverseTransformPoint(p) : p); }

float Node::eulerZ() const {
    float r = 0;
    for (const Node* n = this; n; n = n->_parent) r += n->_rotationZ;
    return r;
}

void Node::setEulerZ(float degrees) { setLocalEulerZ(degrees - (_parent ? _parent->eulerZ() : 0.f)); }

Vec3 Node::lossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Node* n = this; n; n = n->_parent) s = s.scale(n->_localScale);
    return s;
}

std::array<Vec3, 4> Node::worldCorners() const {
    const Rect r = rect();
    return {transformPoint({r.x, r.y, 0}), transformPoint({r.x, r.yMax(), 0}),
            transformPoint({r.xMax(), r.yMax(), 0}), transformPoint({r.xMax(), r.y, 0})};
}

void Node::resetTransform() {
    _anchorMin = _anchorMax = _pivot = {0.5f, 0.5f};
    _anchoredPosition = {};
    _sizeDelta = {};
    _localZ = 0;
    _localScale = {1, 1, 1};
    _rotationZ = 0;
    markDirty();
}

// ---- components and life cycle ----

Component* Node::attachComponent(std::shared_ptr<Component> component) {
    if (!component || _destroying) return nullptr;
    Component* raw = component.get();
    if (raw->_node) {
        Log::error("[Node] component already attached: " + raw->typeName());
        return nullptr;
    }
    // Set before any hook, so awake can already reach its node. Outside a live tree nothing more
    // happens here, and refreshLive runs the hooks later.
    raw->_node = this;
    _components.push_back(std::move(component));
    if (isLive()) {
        // A hook may destroy the component, so keep holds it and its state is tested again after
        // awake.
        std::shared_ptr<Component> keep = raw->shared_from_this();
        if (!raw->_awoken) {
            raw->_awoken = true;
            LifeCycle::guarded("awake", [raw] { raw->awake(); });
        }
        if (raw->isAlive() && raw->_enabled && !raw->_enabledState && isLive()) {
            raw->_enabledState = true;
            LifeCycle::guarded("onEnable", [raw] { raw->onEnable(); });
        }
    }
    return raw;
}

void Node::refreshLive() {
    const bool parentLive = _parent ? _parent->isLive() : (_scene != nullptr);
    refreshLiveRec(parentLive);
}

// Brings every component of the subtree in line with whether its node is live: awake and
// onEnable when it becomes live, onDisable when it stops. Walks snapshots, since a hook may
// change the tree.
void Node::refreshLiveRec(bool parentLive) {
    if (!isAlive()) return;
    const bool live = parentLive && _activeSelf && !_destroying;
    std::shared_ptr<Node> keepSelf = shared_from_this();
    auto comps = _components;
    for (auto& c : comps) {
        if (!c->isAlive() || c->_node != this) continue;
        if (live) {
            if (!c->_awoken) {
                // Set before the call, so a nested refresh from inside awake does not run it
                // twice.
                c->_awoken = true;
                Component* raw = c.get();
                LifeCycle::guarded("awake", [raw] { raw->awake(); });
            }
            if (c->isAlive() && c->_enabled && !c->_enabledState && isLive()) {
                c->_enabledState = true;
                Component* raw = c.get();
                LifeCycle::guarded("onEnable", [raw] { raw->onEnable(); });
            }
        } else if (c->_enabledState) {
            c->_enabledState = false;
            Component* raw = c.get();
            LifeCycle::guarded("onDisable", [raw] { raw->onDisable(); });
        }
    }
    // isLive is asked again for each child, as a hook of this node or of an earlier child may have
    // switched the node off.
    auto kids = _children;
    for (auto& ch : kids)
        if (ch->isAlive() && ch->_parent == this) ch->refreshLiveRec(live && isLive());
}

void Node::removeComponent(Component* c) {
    auto& v = _components;
    v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
}

namespace {
void collectSubtree(Node* n, std::vector<std::shared_ptr<Node>>& out) {
    out.push_back(n->shared_from_this());
    for (auto& ch : n->children()) collectSubtree(ch.get(), out);
}
} // namespace

void Node::destroy() {
    if (_destroying || !isAlive()) return;
    std::shared_ptr<Node> keep = shared_from_this();
    // Raw pointers held further up the stack stay valid until the graveyard is flushed. The
    // children stay in this node's list and are held along with it.
    Graveyard::keep(keep);
    std::vector<std::shared_ptr<Node>> subtree;
    collectSubtree(this, subtree);
    // Marked on the whole subtree before any hook runs, so a hook cannot attach components to it,
    // change its active state or reparent it, and a nested destroy returns at once.
    for (auto& n : subtree) n->_destroying = true;
    // Disable (children are reached through the walk), then onDestroy for whoever woke.
    for (auto& n : subtree) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(n->_components)) {
            if (!c->_enabledState) continue;
            c->_enabledState = false;
            Component* raw = c.get();
            LifeCycle::guarded("onDisable", [raw] { raw->onDisable(); });
        }
    }
    for (auto& n : subtree) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(n->_components)) {
            // Component::destroy may be running further up the stack, and then it calls onDestroy
            // itself.
            if (c->_destroying) continue;
            c->_destroying = true;
            if (c->_awoken) {
                Component* raw = c.get();
                LifeCycle::guarded("onDestroy", [raw] { raw->onDestroy(); });
            }
            c->markDestroyed();
        }
        n->markDestroyed();
    }
    // Comes last, so the hooks can still reach the parent and the scene.
    detachFromParent();
}

namespace {
struct DeferredDestroys {
    std::vector<Ref<Node>> nodes;
};
std::vector<Ref<Node>>& deferred() { return AppContext::current().get<DeferredDestroys>().nodes; }
} // namespace

void Node::destroyAtEndOfFrame() {
    // Queued as a Ref, so a node that dies before the flush, or was queued twice, is not destroyed
    // again.
    if (!_destroying && isAlive()) deferred().emplace_back(this);
}

void Node::flushDeferredDestroys() {
    // Destroying may queue more (an onDestroy asking for another); those go in the same pass.
    while (!deferred().empty()) {
        std::vector<Ref<Node>> now;
        // The batch is swapped out first because destroy can append to the queue, which would
        // upset a loop over it.
        now.swap(deferred());
        for (auto& r : now)
            if (Node* n = r.get()) n->destroy();
    }
}

namespace {
std::shared_ptr<Node> cloneRec(const Node& src, CloneMap& map, std::vector<Component*>& copies);
}

std::shared_ptr<Node> Node::clone(const Node& src) {
    CloneMap map;
    std::vector<Component*> copies;
    auto root = cloneRec(src, map, copies);
    // Waits until the whole tree is copied, since a reference may point to a node or component
    // that is copied later.
    for (Component* c : copies) c->remapRefs(map);
    return root;
}

std::shared_ptr<Node> Node::cloneShallow(const Node& src) {
    // Copies neither parent nor scene, so the result is detached and its components cannot go live
    // yet.
    auto n = create(src._name);
    n->_tag = src._tag;
    n->_activeSelf = src._activeSelf;
    n->_anchorMin = src._anchorMin;
    n->_anchorMax = src._anchorMax;
    n->_pivot = src._pivot;
    n->_anchoredPosition = src._anchoredPosition;
    n->_sizeDelta = src._sizeDelta;
    n->_localZ = src._localZ;
    n->_localScale = src._localScale;
    n->_rotationZ = src._rotationZ;
    return n;
}

// Links only, without the hooks of attachComponent: the tree is half built, so awake would meet
// missing children and references not yet remapped.
void Node::adoptClone(std::shared_ptr<Component> c) {
    c->_node = this;
    _components.push_back(std::move(c));
}

void Node::adoptCloneChild(std::shared_ptr<Node> child) {
    child->_parent = this;
    _children.push_back(std::move(child));
}

namespace {
std::shared_ptr<Node> cloneRec(const Node& src, CloneMap& map, std::vector<Component*>& copies) {
    auto n = Node::cloneShallow(src);
    map.add(&src, n.get());
    for (const auto& c : src.components()) {
        if (!c->isAlive()) continue;
        auto copy = c->clone();
        if (!copy) {
            Log::warning("[Node] instantiate skips a component that cannot be copied: " + c->typeName());
            continue;
        }
        map.add(c.get(), copy.get());
        copies.push_back(copy.get());
        n->adoptClone(std::move(copy));
    }
    for (const auto& ch : src.children()) {
        if (!ch->isAlive()) continue;
        n->adoptCloneChild(cloneRec(*ch, map, copies));
    }
    return n;
}
} // namespace

Node* Node::instantiate(const Node& source, Node* parent, bool worldPositionStays) {
    auto copy = clone(source);
    // The copy has no parent or scene yet, so addChild takes it as it is, and its refreshLive
    // wakes the components if this parent is live.
    if (parent) return parent->addChild(std::move(copy), worldPositionStays);
    Scene* s = source.scene();
    return (s ? *s : Scene::current()).addRoot(std::move(copy));
}

} // namespace sl
