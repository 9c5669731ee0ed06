/*
 * Switches single components on and off, destroys them, and makes type names readable. setEnabled
 * and destroy rely on _awoken and _enabledState to pair each onEnable with one onDisable.
 */
#include "platform/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/scene/Scene.h"
#include "platform/scene/TypeName.h"

namespace sl {

Ref<Node> Component::nodeRef() const { return Ref<Node>(_node); }

bool Component::isActiveAndEnabled() const { return _enabled && _node && _node->isLive() && isAlive(); }

void Component::setEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    if (!_node || _destroying) return;
    std::shared_ptr<Component> keep = shared_from_this();
    if (on && _node->isLive()) {
        if (!_awoken) {
            _awoken = true;
            LifeCycle::guarded("awake", [this] { awake(); });
        }
        // Tested again because awake may have destroyed or disabled this component. When the node
        // is not live, only _enabled changes and the hooks wait for Node::refreshLiveRec.
        if (isAlive() && _enabled && !_enabledState) {
            _enabledState = true;
            LifeCycle::guarded("onEnable", [this] { onEnable(); });
        }
    } else if (!on && _enabledState) {
        _enabledState = false;
        LifeCycle::guarded("onDisable", [this] { onDisable(); });
    }
}

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    char* dem = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && dem) ? dem : type.name();
    std::free(dem);
    // Drop namespaces (but not those of template arguments).
    const auto lt = out.find('<');
    // The search ends at the first '<', so "sl::ComponentOf<sl::Canvas>" becomes
    // "ComponentOf<sl::Canvas>".
    const auto pos = out.rfind("::", lt);
    return pos == std::string::npos ? out : out.substr(pos + 2);
}

std::string Component::typeName() const { return readableTypeName(typeid(*this)); }

void Component::destroy() {
    if (_destroying || !isAlive()) return;
    _destroying = true;
    std::shared_ptr<Component> keep = shared_from_this();
    // The graveyard holds the component past this call, so callers with a raw pointer do not lose
    // it when the node lets go.
    Graveyard::keep(keep);
    if (_enabledState) {
        _enabledState = false;
        LifeCycle::guarded("onDisable", [this] { onDisable(); });
    }
    // A component that never woke gets no onDestroy. The node is let go only afterwards, so the
    // hook can still use it.
    if (_awoken) LifeCycle::guarded("onDestroy", [this] { onDestroy(); });
    markDestroyed();
    if (_node) _node->removeComponent(this);
    _node = nullptr;
}

} // namespace sl
