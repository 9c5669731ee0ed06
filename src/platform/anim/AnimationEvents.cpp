#include "platform/anim/AnimationEvents.h"

#include <map>
#include <memory>

#include "platform/scene/Node.h"

namespace sl {

namespace {
std::map<std::string, std::vector<std::function<bool(Component&)>>, std::less<>>& table() {
    static std::map<std::string, std::vector<std::function<bool(Component&)>>, std::less<>> t;
    return t;
}
} // namespace

void AnimationEvents::add(std::string name, std::function<bool(Component&)> call) {
    table()[std::move(name)].push_back(std::move(call));
}

bool AnimationEvents::has(std::string_view name) { return table().find(name) != table().end(); }

int AnimationEvents::dispatch(Node& node, std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return 0;
    const auto calls = it->second;
    const auto components = node.components(); // a method may add or remove components
    int taken = 0;
    for (const auto& c : components) {
        if (!c || !c->isAlive()) continue;
        for (const auto& call : calls)
            if (call(*c)) {
                ++taken;
                break;
            }
        if (!node.isAlive()) break;
    }
    return taken;
}

void AnimationEvents::clear() { table().clear(); }

} // namespace sl
