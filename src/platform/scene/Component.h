#pragma once
// Component: behaviour attached to a Node. The node owns it (std::shared_ptr); hold Ref<T>
// anywhere else. Life-cycle hooks run only while the node is in a scene and active in the
// hierarchy and the component is enabled (awake: once, the first time the node is live).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace sl {

class Node;

// Maps the objects of a source tree to their copies while a tree is instantiated, so that
// references inside the tree point into the copy (references to outside objects stay).
class CloneMap {
public:
    void add(const Object* source, Object* copy) { _map[source] = copy; }
    template <class T> void remap(Ref<T>& ref) const {
        T* p = ref.get();
        if (!p) return;
        auto it = _map.find(static_cast<const Object*>(p));
        if (it != _map.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

class Component : public Object, public std::enable_shared_from_this<Component> {
public:
    ~Component() override = default;

    // The owning node; null once the component has been removed from it.
    Node* node() const { return _node; }
    Ref<Node> nodeRef() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return _started; }
    bool hasAwoken() const { return _awoken; }

    // Life cycle. Exceptions thrown here are caught and logged by the frame loop.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // A deep copy for Node::instantiate; null means "not copyable" (the copy skips it).
    virtual std::shared_ptr<Component> clone() const { return nullptr; }
    // Called on a copy once its whole tree is copied: point Ref members into the copy.
    virtual void remapRefs(const CloneMap& map) {}
    // Readable type name for logs and the layout registry.
    virtual std::string typeName() const;

    // Removes this component from its node at once (onDisable, onDestroy; Refs test false).
    void destroy();

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    // Copies settings, never identity or life-cycle state.
    Component(const Component& other) : Object(), std::enable_shared_from_this<Component>(), _enabled(other._enabled) {}

private:
    friend class Node;
    friend class LifeCycle;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false; // onEnable ran and onDisable has not
    bool _started = false;
    bool _destroying = false;
};

// Base for copyable components: `class Image : public ComponentOf<Image, Graphic>`.
template <class Self, class Base = Component> class ComponentOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
};

// Behaviour is the name the game's screens use for scripted components.
using Behaviour = Component;

} // namespace sl

#include "platform/scene/Node.h"

namespace sl {
template <class T> T* Component::getComponent() const { return _node ? _node->getComponent<T>() : nullptr; }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return _node ? _node->getComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return _node ? _node->getComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
} // namespace sl
