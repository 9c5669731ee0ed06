#pragma once
// Clip events call a method of a component on the animator's node by name. Which names a
// component type answers is registered here, in the app context, by the library's registration
// function (beside its component types):
//   AnimationEvents::registerMethod<UIPopupBase>("ShowOver", &UIPopupBase::ShowOver);
// A virtual method registered on a base class reaches every override.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Component;
class Node;

class AnimationEvents {
public:
    template <class T> static void registerMethod(std::string name, void (T::*method)()) {
        add(std::move(name), isA<T>, [method](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) {
                (t->*method)();
                return true;
            }
            return false;
        });
    }
    template <class T> static void registerMethod(std::string name, std::function<void(T&)> fn) {
        add(std::move(name), isA<T>, [fn = std::move(fn)](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) {
                fn(*t);
                return true;
            }
            return false;
        });
    }
    static bool has(std::string_view name);
    // Whether a method of this name is registered for the component's type (or a base).
    static bool answers(const Component& component, std::string_view name);

    // Calls the method on every component of the node that answers it (each component once);
    // how many took it.
    static int dispatch(Node& node, std::string_view name);

private:
    template <class T> static bool isA(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
    static void add(std::string name, bool (*is)(const Component&), std::function<bool(Component&)> call);
};

} // namespace sl
