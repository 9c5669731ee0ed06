/*
 * Holds a scene's root nodes in two lists, one that load empties and one that survives it, and
 * tracks which scene is current. The life-cycle passes flatten the live part of the tree into a
 * list of shared owners before calling hooks, so hooks may change the tree while the list is
 * walked. Each component is checked again just before its call. runUpdate has to precede
 * runLateUpdate for a new component, because only runUpdate sets _started.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace sl {

namespace {
Scene* g_current = nullptr;
// Kept to the end of the process: destroying it at exit would run components after the
// statics they use are gone.
std::unique_ptr<Scene>& defaultScene() {
    static auto* s = new std::unique_ptr<Scene>();
    return *s;
}
} // namespace

Scene::Scene() = default;

Scene::~Scene() {
    // Walks a copy, since destroying a root can take it out of the lists.
    for (auto& r : rootsSnapshot()) r->destroy();
    _roots.clear();
    _persistent.clear();
    if (g_current == this) g_current = nullptr;
    Graveyard::flush();
}

Scene& Scene::current() {
    if (g_current) return *g_current;
    auto& d = defaultScene();
    if (!d) d = std::make_unique<Scene>();
    return *d;
}

bool Scene::hasCurrent() { return g_current != nullptr; }

// Stores a plain pointer without ownership; a scene that dies while current clears it in its
// destructor.
void Scene::setCurrent(Scene* scene) { g_current = scene; }

Node* Scene::createRoot(std::string name) { return addRoot(Node::create(std::move(name))); }

Node* Scene::addRoot(std::shared_ptr<Node> node) {
    if (!node || !node->isAlive()) return nullptr;
    Node* raw = node.get();
    // The node parameter keeps the object alive while its former owner lets go.
    if (raw->_parent || raw->_scene) raw->detachFromParent();
    // The scene pointer and the list entry are set before the refresh, so hooks it runs find the
    // node already in place.
    raw->_scene = this;
    _roots.push_back(std::move(node));
    raw->refreshLive();
    return raw;
}

std::vector<Node*> Scene::roots() const {
    std::vector<Node*> out;
    out.reserve(_roots.size() + _persistent.size());
    for (auto& r : _roots) out.push_back(r.get());
    for (auto& r : _persistent) out.push_back(r.get());
    return out;
}

std::vector<std::shared_ptr<Node>> Scene::rootsSnapshot() const {
    std::vector<std::shared_ptr<Node>> out(_roots);
    out.insert(out.end(), _persistent.begin(), _persistent.end());
    return out;
}

void Scene::removeRoot(Node* node) {
    auto drop = [node](std::vector<std::shared_ptr<Node>>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [node](const auto& p) { return p.get() == node; }), v.end());
    };
    drop(_roots);
    drop(_persistent);
}

void Scene::dontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* r = node->root();
    if (r->_scene != this) return;
    auto it = std::find_if(_roots.begin(), _roots.end(), [r](const auto& p) { return p.get() == r; });
    // A root that is already persistent is not in _roots, so a repeated call adds no duplicate.
    if (it == _roots.end()) return;
    _persistent.push_back(*it);
    _roots.erase(it);
}

bool Scene::isPersistent(const Node* node) const {
    if (!node) return false;
    const Node* r = node;
    while (r->parent()) r = r->parent();
    return std::any_of(_persistent.begin(), _persistent.end(), [r](const auto& p) { return p.get() == r; });
}

void Scene::load(const std::function<void(Scene&)>& build) {
    auto old = _roots;
    for (auto& r : old) r->destroy();
    ++_loadCount;
    if (build) build(*this);
}

// "Canvas/Popup" splits at 6 into "Canvas" and "Popup"; without a slash the whole path is the
// root's name. When several roots share the name, a failed search below one moves on to the next.
Node* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Node* r : roots()) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Node* n = r->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

void Scene::setScreenSize(int width, int height) {
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
}

// Asks hasCurrent first, because current() would create the default scene just to remember it.
ScopedScene::ScopedScene() : _scene(std::make_unique<Scene>()), _previous(Scene::hasCurrent() ? &Scene::current() : nullptr) {
    Scene::setCurrent(_scene.get());
}

ScopedScene::~ScopedScene() {
    // Restored before the reset, so callbacks run by the teardown see the previous scene as
    // current.
    Scene::setCurrent(_previous);
    _scene.reset();
}

void LifeCycle::guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("[Engine] ") + what + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string("[Engine] ") + what + " failed: unknown exception");
    }
}

namespace {
void collectLive(Node* n, std::vector<std::shared_ptr<Component>>& out) {
    // Stopping here skips the whole subtree, so an inactive parent hides its active children.
    if (!n->isAlive() || !n->activeSelf() || n->isDestroying()) return;
    for (auto& c : n->components())
        if (c->isAlive() && c->enabled()) out.push_back(c);
    for (auto& ch : n->children()) collectLive(ch.get(), out);
}
} // namespace

std::vector<std::shared_ptr<Component>> LifeCycle::liveComponents(Scene& scene) {
    std::vector<std::shared_ptr<Component>> out;
    for (Node* r : scene.roots()) collectLive(r, out);
    return out;
}

void LifeCycle::runUpdate(Scene& scene) {
    auto comps = liveComponents(scene);
    // Every start of the frame runs before any update, as the screens expect.
    for (auto& c : comps) {
        if (c->_started || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a start that throws is not retried and the component still gets
        // its updates.
        c->_started = true;
        Component* raw = c.get();
        guarded("start", [raw] { raw->start(); });
    }
    for (auto& c : comps) {
        // A component that an earlier start disabled before its own turn is still unstarted and
        // waits for a later pass.
        if (!c->_started || !c->isActiveAndEnabled()) continue;
        Component* raw = c.get();
        guarded("update", [raw] { raw->update(); });
    }
}

void LifeCycle::runLateUpdate(Scene& scene) {
    for (auto& c : liveComponents(scene)) {
        if (!c->_started || !c->isActiveAndEnabled()) continue;
        Component* raw = c.get();
        guarded("lateUpdate", [raw] { raw->lateUpdate(); });
    }
}

} // namespace sl
