#pragma once
// Scene: the loaded roots plus the roots kept across scene loads. One scene is "current" (the
// explicit engine context): new root objects and searches go there. Tests make their own and
// set it current; nothing in a node or component constructor reaches for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.h"

namespace sl {

class Scene {
public:
    Scene();
    ~Scene(); // destroys every root
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The current scene; a default one is made on first use if none was set.
    static Scene& current();
    static bool hasCurrent();
    // nullptr drops back to the default scene.
    static void setCurrent(Scene* scene);

    Node* createRoot(std::string name);
    Node* addRoot(std::shared_ptr<Node> node);
    // Roots in order: the loaded ones, then the persistent ones.
    std::vector<Node*> roots() const;
    std::vector<std::shared_ptr<Node>> rootsSnapshot() const;

    // Keeps the root of `node` across scene loads.
    void dontDestroyOnLoad(Node* node);
    bool isPersistent(const Node* node) const;
    // Destroys every root that is not persistent, then lets `build` fill the new scene.
    void load(const std::function<void(Scene&)>& build = {});
    int loadCount() const { return _loadCount; }

    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Node* r : roots()) {
            auto part = r->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (Node* r : roots())
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The first root (loaded roots first) with this name, or a path below it ("Canvas/Popup").
    Node* find(std::string_view path) const;

    // Screen size in pixels; the canvas reads it.
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    void setScreenSize(int width, int height);

private:
    friend class Node;
    void removeRoot(Node* node);
    std::vector<std::shared_ptr<Node>> _roots;
    std::vector<std::shared_ptr<Node>> _persistent;
    int _loadCount = 0;
    int _screenWidth = 540;
    int _screenHeight = 960;
};

// Makes a scene current for its lifetime and restores the previous one; for tests.
class ScopedScene {
public:
    ScopedScene();
    ~ScopedScene();
    Scene& scene() { return *_scene; }
    Scene* operator->() { return _scene.get(); }

private:
    std::unique_ptr<Scene> _scene;
    Scene* _previous;
};

// The component life-cycle passes the frame driver runs over the current scene. Every call is
// guarded: an exception is logged with its message and the pass goes on.
class LifeCycle {
public:
    // start for components not yet started, then update, over a snapshot of the tree.
    static void runUpdate(Scene& scene);
    static void runLateUpdate(Scene& scene);
    // Runs fn, logging an exception as "[Engine] <what> failed: <message>".
    static void guarded(const char* what, const std::function<void()>& fn);

private:
    static std::vector<std::shared_ptr<Component>> liveComponents(Scene& scene);
};

} // namespace sl
