#pragma once
// The component registry: layout type name -> factory, property setters, reference fields
// (bound by path once the tree is built) and methods that buttons, toggles and clip events may
// call by name. Filled by explicit registration functions, one per library, called at start
// (registerEngineComponents for the engine's widgets); nothing registers itself.
//
//   reg.add<NoticeController>("UIPopupBase")
//      .field("contentLabel", &NoticeController::contentLabel)   // Ref<Text>: the Text on that path
//      .method("onClickYes", &NoticeController::onClickYes)
//      .property("backAlpha", &NoticeController::backAlpha);
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Json.h"
#include "platform/layout/LayoutValue.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeName.h"

namespace sl {

// The argument a method gets: a toggle's new state, or a clip event's parameters.
struct MethodArg {
    bool flag = false;
    int intValue = 0;
    float floatValue = 0;
    std::string text;
};

class ComponentRegistry;

struct ComponentType {
    using Factory = std::function<std::shared_ptr<Component>()>;
    using Getter = std::function<Component*(Node&)>;
    using Cast = std::function<bool(const Component&)>;
    using Setter = std::function<void(Component&, const Json&)>;          // throws LayoutError
    using Binder = std::function<void(Component&, const std::vector<Node*>&)>; // throws LayoutError
    using Method = std::function<void(Component&, const MethodArg&)>;
    // Hooks a callback to one of the component's events (a button's onClick).
    using Event = std::function<void(Component&, std::function<void(const MethodArg&)>)>;
    // Runs once the component's fields and events are bound (the registry outlives the tree).
    using Built = std::function<void(Component&, const ComponentRegistry&)>;

    struct Field {
        Binder bind;
        bool list = false;      // takes an array of paths
        bool required = false;
    };

    std::string name;
    std::string base; // a registered type whose properties, fields and methods also apply
    Factory create;   // null for abstract bases
    Getter get;       // the component of this type on a node (by dynamic type)
    Cast is;          // whether a component is of this type
    std::map<std::string, Setter> properties;
    // Properties that refine another one (alpha over color): set after the rest, whatever
    // their place in the file, whose members come in name order.
    std::set<std::string> appliedLast;
    std::map<std::string, Field> fields;
    std::map<std::string, Method> methods;
    std::map<std::string, Event> events;
    Built built;
};

class ComponentRegistry;

template <class T> class TypeBuilder {
public:
    TypeBuilder(ComponentRegistry& reg, ComponentType& type) : _reg(reg), _type(type) {}

    // A plain value member (int, float, bool, std::string, Vec2, Vec3, Color, an enum).
    template <class C, class M> TypeBuilder& property(const std::string& name, M C::*member) {
        _type.properties[name] = [member, name](Component& c, const Json& v) {
            read(dynamic_cast<C&>(c).*member, v, name);
        };
        return *this;
    }
    // A value through a setter function: fn(T&, const Json&) (throw LayoutError on bad input).
    template <class F> TypeBuilder& setter(const std::string& name, F fn) {
        _type.properties[name] = [fn](Component& c, const Json& v) { fn(dynamic_cast<T&>(c), v); };
        return *this;
    }
    // Marks a property as set after every other one of the component.
    TypeBuilder& appliedLast(const std::string& name) {
        _type.appliedLast.insert(name);
        return *this;
    }
    // A reference member: Ref<Node> takes the node at the path; Ref<X> the X on it;
    // std::vector<Ref<...>> takes an array of paths.
    template <class C, class M> TypeBuilder& field(const std::string& name, M C::*member, bool required = false) {
        ComponentType::Field f;
        f.required = required;
        f.list = IsVector<M>::value;
        f.bind = [member, name](Component& c, const std::vector<Node*>& nodes) {
            bindMember(dynamic_cast<C&>(c).*member, nodes, name);
        };
        _type.fields[name] = std::move(f);
        return *this;
    }
    // A reference through a function: fn(T&, Node*) (throw LayoutError when the node lacks what
    // is needed).
    template <class F> TypeBuilder& fieldWith(const std::string& name, F fn, bool required = false) {
        ComponentType::Field f;
        f.required = required;
        f.bind = [fn](Component& c, const std::vector<Node*>& nodes) { fn(dynamic_cast<T&>(c), nodes.front()); };
        _type.fields[name] = std::move(f);
        return *this;
    }
    // An event that layouts may hook methods to: fn(T&, std::function<void(const MethodArg&)>).
    template <class F> TypeBuilder& event(const std::string& name, F fn) {
        _type.events[name] = [fn](Component& c, std::function<void(const MethodArg&)> cb) {
            fn(dynamic_cast<T&>(c), std::move(cb));
        };
        return *this;
    }
    // A last step once the layout has bound the component: fn(T&, const ComponentRegistry&).
    template <class F> TypeBuilder& onBuilt(F fn) {
        _type.built = [fn](Component& c, const ComponentRegistry& reg) { fn(dynamic_cast<T&>(c), reg); };
        return *this;
    }
    // A method that buttons, toggles or clip events call: void(), void(bool) or void(const MethodArg&).
    template <class C, class R> TypeBuilder& method(const std::string& name, R (C::*fn)()) {
        _type.methods[name] = [fn](Component& c, const MethodArg&) { (dynamic_cast<C&>(c).*fn)(); };
        return *this;
    }
    template <class C, class R, class A> TypeBuilder& method(const std::string& name, R (C::*fn)(A)) {
        _type.methods[name] = [fn](Component& c, const MethodArg& arg) {
            C& self = dynamic_cast<C&>(c);
            using D = std::decay_t<A>;
            if constexpr (std::is_same_v<D, bool>) (self.*fn)(arg.flag);
            else if constexpr (std::is_same_v<D, int>) (self.*fn)(arg.intValue);
            else if constexpr (std::is_same_v<D, float>) (self.*fn)(arg.floatValue);
            else if constexpr (std::is_same_v<D, std::string>) (self.*fn)(arg.text);
            else (self.*fn)(arg);
        };
        return *this;
    }

private:
    template <class V> struct IsVector : std::false_type {};
    template <class V> struct IsVector<std::vector<V>> : std::true_type {};
    template <class V> struct IsRef : std::false_type {};
    template <class V> struct IsRef<Ref<V>> : std::true_type { using type = V; };

    template <class V> static void read(V& out, const Json& v, const std::string& name) {
        using namespace layoutvalue;
        if constexpr (std::is_same_v<V, bool>) out = readBool(v, name);
        else if constexpr (std::is_same_v<V, int>) out = readInt(v, name);
        else if constexpr (std::is_same_v<V, float>) out = readFloat(v, name);
        else if constexpr (std::is_same_v<V, std::string>) out = readString(v, name);
        else if constexpr (std::is_same_v<V, Vec2>) out = readVec2(v, name);
        else if constexpr (std::is_same_v<V, Vec3>) out = readVec3(v, name);
        else if constexpr (std::is_same_v<V, Color>) out = readColor(v, name);
        else if constexpr (std::is_enum_v<V>) out = static_cast<V>(readInt(v, name));
        else static_assert(sizeof(V) == 0, "unsupported property type");
    }

    template <class R> static void bindOne(R& out, Node* n, const std::string& name) {
        using X = typename IsRef<R>::type;
        if constexpr (std::is_same_v<X, Node>) {
            out = Ref<Node>(n);
        } else {
            X* x = n->getComponent<X>();
            if (!x) throw LayoutError("field " + name + ": node " + n->name() + " has no " + typeNameOf<X>());
            out = Ref<X>(x);
        }
    }
    template <class M> static void bindMember(M& out, const std::vector<Node*>& nodes, const std::string& name) {
        if constexpr (IsVector<M>::value) {
            out.clear();
            for (Node* n : nodes) {
                typename M::value_type r;
                bindOne(r, n, name);
                out.push_back(r);
            }
        } else {
            bindOne(out, nodes.front(), name);
        }
    }

    ComponentRegistry& _reg;
    ComponentType& _type;
};

class ComponentRegistry {
public:
    // The current app context's registry, which the game fills at start; tests may build their own.
    static ComponentRegistry& global();

    // Registers T under its class name ("NoticeController"), optionally below a base type.
    template <class T> TypeBuilder<T> add(const std::string& base = "") { return add<T>(typeNameOf<T>(), base); }
    template <class T> TypeBuilder<T> add(const std::string& name, const std::string& base) {
        ComponentType& t = _types[name];
        t.name = name;
        t.base = base;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        else
            t.create = nullptr;
        t.get = [](Node& n) -> Component* { return n.getComponent<T>(); };
        t.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return TypeBuilder<T>(*this, t);
    }

    const ComponentType* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // Walks the type and its bases for a property setter, a field or a method.
    const ComponentType::Setter* findProperty(const std::string& type, const std::string& name) const;
    // Whether the type or a base marks the property as set after the others.
    bool isAppliedLast(const std::string& type, const std::string& name) const;
    const ComponentType::Field* findField(const std::string& type, const std::string& name) const;
    const ComponentType::Method* findMethod(const std::string& type, const std::string& name) const;
    const ComponentType::Event* findEvent(const std::string& type, const std::string& name) const;
    // The nearest built hook along the type and its bases, or null.
    const ComponentType::Built* findBuilt(const std::string& type) const;
    // Every required field of the type and its bases.
    std::vector<std::string> requiredFields(const std::string& type) const;

    // Calls a registered method on a live component by its dynamic type name (clip events).
    // False when the component is gone or the method is unknown.
    bool invoke(Component& component, const std::string& method, const MethodArg& arg = {}) const;

    void clear() { _types.clear(); }

private:
    std::map<std::string, ComponentType> _types;
};

} // namespace sl
