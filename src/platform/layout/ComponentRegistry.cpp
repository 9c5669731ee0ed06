/*
 * Answers lookups by type and member name from the registered types, and calls methods by name.
 * Most lookups start at the given type and climb its base names until one level has the member, so
 * a type's own registration hides that of its base. An unknown type or member gives null or false,
 * not an exception.
 */
#include "platform/layout/ComponentRegistry.h"

#include <set>

#include "platform/core/AppContext.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace sl {

ComponentRegistry& ComponentRegistry::global() { return AppContext::current().get<ComponentRegistry>(); }

// The pointer leads into the map and survives later registrations, but not clear().
const ComponentType* ComponentRegistry::find(const std::string& name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

namespace {
// Follows the base chain, guarding against a loop in the registrations.
template <class F> auto walk(const ComponentRegistry& reg, const std::string& type, F&& f) -> decltype(f(*reg.find(type))) {
    std::set<std::string> seen;
    // Ends at a base that is not registered or at a name already seen. If A has base B and B has
    // base A, the walk visits A and B, then stops when A comes up again.
    for (const ComponentType* t = reg.find(type); t && seen.insert(t->name).second; t = reg.find(t->base))
        if (auto r = f(*t)) return r;
    return nullptr;
}
} // namespace

const ComponentType::Setter* ComponentRegistry::findProperty(const std::string& type, const std::string& name) const {
    return walk(*this, type, [&](const ComponentType& t) -> const ComponentType::Setter* {
        auto it = t.properties.find(name);
        return it == t.properties.end() ? nullptr : &it->second;
    });
}

// Loops by itself because walk ends in nullptr, which does not fit a bool. A mark at any level
// counts, even when a derived type registers its own setter for that name.
bool ComponentRegistry::isAppliedLast(const std::string& type, const std::string& name) const {
    std::set<std::string> seen;
    for (const ComponentType* t = find(type); t && seen.insert(t->name).second; t = find(t->base))
        if (t->appliedLast.count(name)) return true;
    return false;
}

const ComponentType::Field* ComponentRegistry::findField(const std::string& type, const std::string& name) const {
    return walk(*this, type, [&](const ComponentType& t) -> const ComponentType::Field* {
        auto it = t.fields.find(name);
        return it == t.fields.end() ? nullptr : &it->second;
    });
}

const ComponentType::Method* ComponentRegistry::findMethod(const std::string& type, const std::string& name) const {
    return walk(*this, type, [&](const ComponentType& t) -> const ComponentType::Method* {
        auto it = t.methods.find(name);
        return it == t.methods.end() ? nullptr : &it->second;
    });
}

const ComponentType::Event* ComponentRegistry::findEvent(const std::string& type, const std::string& name) const {
    return walk(*this, type, [&](const ComponentType& t) -> const ComponentType::Event* {
        auto it = t.events.find(name);
        return it == t.events.end() ? nullptr : &it->second;
    });
}

// Gives just the nearest hook; a base's hook is hidden, not run in addition.
const ComponentType::Built* ComponentRegistry::findBuilt(const std::string& type) const {
    return walk(*this, type, [&](const ComponentType& t) -> const ComponentType::Built* {
        return t.built ? &t.built : nullptr;
    });
}

// Collects from every level, the type's own fields first, and by name within a level. A field
// required at two levels is listed twice.
std::vector<std::string> ComponentRegistry::requiredFields(const std::string& type) const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const ComponentType* t = find(type); t && seen.insert(t->name).second; t = find(t->base))
        for (auto& [name, f] : t->fields)
            if (f.required) out.push_back(name);
    return out;
}

bool ComponentRegistry::invoke(Component& c, const std::string& method, const MethodArg& arg) const {
    if (!c.isAlive()) return false;
    const ComponentType::Method* m = findMethod(c.typeName(), method);
    if (!m) return false;
    // Keeps the component alive until the call returns, in case the method removes it from its
    // node.
    auto keep = c.shared_from_this();
    LifeCycle::guarded(method.c_str(), [&] { (*m)(c, arg); });
    // True means the method was found and called; an exception in it is caught by the guard and
    // does not change the result.
    return true;
}

} // namespace sl
