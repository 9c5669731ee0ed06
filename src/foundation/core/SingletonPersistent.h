#pragma once
// Base of the managers that are components of a scene object and survive scene loads.
// Instance(): the registered live one; else the first live T in the loaded scenes; else a new
// scene object named after the class with a T added. The creation step (awake) registers the
// first one and keeps its object across scene loads, and destroys the object of any later
// copy at once, before it reaches its other steps. Derived classes that override awake() call
// SingletonPersistent<T>::awake() where their own steps need it.
#include "platform/core/AppContext.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeName.h"

namespace sl {

template <class T> class SingletonPersistent : public Component {
public:
    static T* Instance() {
        if (T* t = registered().get()) return t;
        if (T* found = Scene::current().findObjectOfType<T>()) {
            registered() = Ref<T>(found);
            return found;
        }
        Node* n = Scene::current().createRoot(typeNameOf<T>());
        T* made = n->addComponent<T>();
        // The creation step registers it; should a subclass skip that step, register here.
        if (!registered() && made->isAlive()) {
            registered() = Ref<T>(made);
            Scene::current().dontDestroyOnLoad(n);
        }
        return registered().get();
    }
    static bool InstanceExists() { return static_cast<bool>(registered()); }
    static void DestroySelf() {
        if (T* t = registered().get()) {
            if (Node* n = t->node()) n->destroy();
        }
        registered().reset();
    }

    void awake() override {
        T* self = static_cast<T*>(this);
        T* current = registered().get();
        if (!current) {
            registered() = Ref<T>(self);
            if (Node* n = node()) {
                if (Scene* s = n->scene()) s->dontDestroyOnLoad(n);
            }
        } else if (current != self) {
            if (Node* n = node()) n->destroy();
        }
    }

protected:
    SingletonPersistent() = default;

private:
    // The registration lives in the current app context, beside the scene it points into.
    struct Registration {
        Ref<T> ref;
    };
    static Ref<T>& registered() { return AppContext::current().get<Registration>().ref; }
};

} // namespace sl
