#include "platform/anim/AnimationEvents.h"

#include <map>
#include <memory>

#include "platform/core/AppContext.h"
#include "platform/scene/Node.h"

namespace sl {

namespace {
struct Entry {
    bool (*is)(const Component&);
    std::function<bool(Component&)> call;
};
struct Table {
    std::map<std::string, std::vector<Entry>, std::less<>> byName;
};
std::map<std::string, std::vector<Entry>, std::less<>>& table() { return AppContext::current().get<Table>().byName; }
} // namespace

void AnimationEvents::add(std::string name, bool (*is)(const Component&), std::function<bool(Component&)> call) {
    table()[std::move(name)].push_back({is, std::move(call)});
}

bool AnimationEvents::answers(const Component& component, std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return false;
    for (const auto& e : it->second)
        if (e.is && e.is(component)) return true;
    return false;
}

bool AnimationEvents::has(std::string_view name) { return table().find(name) != table().end(); }

int AnimationEvents::dispatch(Node& node, std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return 0;
    // Copied because a called method may register more entries or clear the table while the loop
    // runs.
    const auto calls = it->second;
    const auto components = node.components(); // a method may add or remove components
    int taken = 0;
    for (const auto& c : components) {
        if (!c || !c->isAlive()) continue;
        for (const auto& e : calls)
            if (e.call(*c)) {
                // The first entry that takes the component ends its turn: with a base and a
                // derived type under one name, the one registered first is called.
                ++taken;
                break;
            }
        if (!node.isAlive()) break;
    }
    return taken;
}

} // namespace sl
