/*
 * Turns layout JSON into a checked asset and builds node trees from it on demand. Parsing tests
 * size, nesting, syntax and tree shape, then does a trial build; instantiating repeats that build
 * on the stored JSON. A build has two phases: nodes are created with their components and property
 * values, and then fields, events and built hooks are bound, because a path may point at a node
 * that comes later in the JSON. Errors inside a build travel as exceptions, and the public
 * functions turn them into a log line and a null result.
 */
#include "platform/layout/LayoutAsset.h"

#include <set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace sl {

namespace {

using namespace layoutvalue;

// A node level costs two JSON levels (object + children).
constexpr json::Limits kLayoutLimits{"layout", LayoutAsset::kMaxBytes, 2 * LayoutAsset::kMaxDepth + 8};

// Keys that Builder handles itself; other keys of a component are looked up as properties. A new
// structural key must be added here, or addComponent will reject it as an unknown property.
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields", "events"};
// A closed list: a misspelt key such as "childs" fails the load instead of silently dropping a
// subtree.
const std::set<std::string> kNodeKeys = {"name", "active", "tag", "rect", "components", "children"};

// Checks the shape of the tree: every key known, counts and depth within bounds.
void checkShape(const Json& n, int depth, int& count, const std::string& path) {
    if (!n.is_object()) throw LayoutError("node at " + (path.empty() ? std::string("root") : path) + " is not an object");
    // The root has depth 0, so with a limit of 64 a node at depth 64 passes and one at 65 is
    // refused. Testing before the descent also bounds the recursion here and in buildNode.
    if (depth > LayoutAsset::kMaxDepth) throw LayoutError("tree deeper than " + std::to_string(LayoutAsset::kMaxDepth) + " levels");
    // count is one counter shared by the whole recursion, not a count per branch: node 5000 passes
    // and node 5001 throws.
    if (++count > LayoutAsset::kMaxNodes) throw LayoutError("tree has more than " + std::to_string(LayoutAsset::kMaxNodes) + " nodes");
    if (!n.contains("name")) throw LayoutError("node at " + (path.empty() ? std::string("root") : path) + " has no name");
    const std::string name = readString(n["name"], "node name");
    // Names are joined with "/" to form paths, so a name that is empty or contains a slash could
    // not be addressed. Duplicate names among siblings are not rejected here.
    if (name.empty() || name.find('/') != std::string::npos) throw LayoutError("bad node name \"" + name + "\"");
    const std::string here = path.empty() ? name : path + "/" + name;
    for (auto it = n.begin(); it != n.end(); ++it)
        if (!kNodeKeys.count(it.key())) throw LayoutError("node " + here + ": unknown key \"" + it.key() + "\"");
    // Just the array itself is tested; the entries are checked by addComponent during the trial
    // build.
    if (n.contains("components") && !n["components"].is_array()) throw LayoutError("node " + here + ": components must be an array");
    if (n.contains("children")) {
        if (!n["children"].is_array()) throw LayoutError("node " + here + ": children must be an array");
        for (const auto& ch : n["children"]) checkShape(ch, depth + 1, count, here);
    }
}

// where is a label for error messages. Keys that are absent leave the node's own defaults in
// place.
void applyRect(Node& node, const Json& r, const std::string& where) {
    if (!r.is_object()) throw LayoutError(where + ": rect must be an object");
    // offsetMin and offsetMax pass through this loop without effect, so that they are not taken
    // for unknown keys, and are applied after it.
    for (auto it = r.begin(); it != r.end(); ++it) {
        const std::string& k = it.key();
        const std::string what = where + " rect." + k;
        const Json& v = it.value();
        if (k == "anchorMin") node.setAnchorMin(readVec2(v, what));
        else if (k == "anchorMax") node.setAnchorMax(readVec2(v, what));
        else if (k == "pivot") node.setPivot(readVec2(v, what));
        else if (k == "anchoredPosition") node.setAnchoredPosition(readVec2(v, what));
        else if (k == "sizeDelta") node.setSizeDelta(readVec2(v, what));
        else if (k == "scale") node.setLocalScale(readVec3(v, what, 1));
        else if (k == "rotation") node.setLocalEulerZ(readFloat(v, what));
        else if (k == "z") { auto p = node.localPosition(); p.z = readFloat(v, what); node.setLocalPosition(p); }
        else if (k != "offsetMin" && k != "offsetMax") throw LayoutError(what + ": unknown rect key");
    }
    // Offsets last: they depend on the anchors and pivot.
    if (r.contains("offsetMin")) node.setOffsetMin(readVec2(r["offsetMin"], where + " rect.offsetMin"));
    if (r.contains("offsetMax")) node.setOffsetMax(readVec2(r["offsetMax"], where + " rect.offsetMax"));
}

// A component waiting for the second phase. comp points to a component attached to the tree being
// built, and json points into the document given to build(), so both must stay alive until binding
// is done.
struct Pending {
    Component* comp;
    std::string type;
    const Json* json;
    std::string where;
};

// Good for one build: _root and _pending are not reset, so callers make a new Builder for each
// tree.
class Builder {
public:
    explicit Builder(const ComponentRegistry& reg) : _reg(reg) {}

    // If something throws, the local shared_ptr goes out of scope with the exception, and the
    // caller gets no half-built tree.
    std::shared_ptr<Node> build(const Json& root) {
        auto node = buildNode(root, "");
        // Must be set before the loop below, as resolve() starts from it.
        _root = node.get();
        // Binding follows creation order: a node's components as listed, then those of its
        // children, depth first.
        for (auto& p : _pending) bind(p);
        return node;
    }

private:
    // Expects JSON that passed checkShape: "name" is read without testing that it exists or is a
    // string.
    std::shared_ptr<Node> buildNode(const Json& j, const std::string& parentPath) {
        const std::string name = j["name"].get<std::string>();
        const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
        auto node = Node::create(name);
        if (j.contains("active")) node->setActive(readBool(j["active"], where + " active"));
        if (j.contains("tag")) node->setTag(readString(j["tag"], where + " tag"));
        if (j.contains("rect")) applyRect(*node, j["rect"], where);
        if (j.contains("components"))
            for (const auto& c : j["components"]) addComponent(*node, c, where);
        if (j.contains("children"))
            for (const auto& ch : j["children"]) node->addChild(buildNode(ch, where));
        return node;
    }

    void addComponent(Node& node, const Json& c, const std::string& nodeWhere) {
        if (!c.is_object()) throw LayoutError(nodeWhere + ": a component is not an object");
        if (!c.contains("type")) throw LayoutError(nodeWhere + ": a component has no type");
        const std::string type = readString(c["type"], nodeWhere + " component type");
        const std::string where = nodeWhere + " " + type;
        const ComponentType* t = _reg.find(type);
        if (!t) throw LayoutError(where + ": unknown component type");
        // A type can be registered without a create function; it is then found by name but cannot
        // be listed as a component.
        if (!t->create) throw LayoutError(where + ": type cannot be created");
        auto comp = t->create();
        // Two passes over the same keys. For an Image with alpha and color, the first pass sets
        // color and skips alpha, and the second sets alpha alone.
        for (const bool last : {false, true})
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (kComponentKeys.count(it.key()) || _reg.isAppliedLast(type, it.key()) != last) continue;
                const auto* set = _reg.findProperty(type, it.key());
                if (!set) throw LayoutError(where + ": unknown property \"" + it.key() + "\"");
                (*set)(*comp, it.value());
            }
        // Applied before the component is attached, so a disabled component is already disabled
        // when it joins its node.
        if (c.contains("enabled")) comp->setEnabled(readBool(c["enabled"], where + " enabled"));
        // Attached after the setters have run, so a property setter must not rely on the component
        // having a node. Work that needs the node or its neighbours belongs in a field binder or
        // built hook.
        Component* raw = node.attachComponent(comp);
        _pending.push_back({raw, type, &c, where});
    }

    // Paths start at the layout's root, not at the component's node, and leave out the root's
    // name: under a root "Popup" the label is "Panel/Label". "." is accepted as another spelling
    // of the root.
    Node* resolve(const Json& path, const std::string& what) const {
        const std::string p = readString(path, what);
        Node* n = _root->find(p == "." ? "" : p);
        if (!n) throw LayoutError(what + ": no node at path \"" + p + "\"");
        return n;
    }

    // The order is fields, required fields, events, then the built hook, so the hook finds the
    // component fully wired.
    void bind(const Pending& p) {
        const Json& c = *p.json;
        std::set<std::string> given;
        if (c.contains("fields")) {
            const Json& f = c["fields"];
            if (!f.is_object()) throw LayoutError(p.where + ": fields must be an object");
            for (auto it = f.begin(); it != f.end(); ++it) {
                const std::string what = p.where + " field " + it.key();
                const auto* field = _reg.findField(p.type, it.key());
                if (!field) throw LayoutError(p.where + ": unknown field \"" + it.key() + "\"");
                std::vector<Node*> nodes;
                // A list field needs an array even for one path. An empty array is accepted,
                // reaches the binder as an empty vector and counts as given.
                if (field->list) {
                    if (!it.value().is_array()) throw LayoutError(what + " must be an array of paths");
                    for (const auto& e : it.value()) nodes.push_back(resolve(e, what));
                } else {
                    nodes.push_back(resolve(it.value(), what));
                }
                field->bind(*p.comp, nodes);
                given.insert(it.key());
            }
        }
        // Outside the test for "fields", so a component that omits that object altogether still
        // fails if its type requires one.
        for (const auto& req : _reg.requiredFields(p.type))
            if (!given.count(req)) throw LayoutError(p.where + ": missing required field \"" + req + "\"");
        if (c.contains("events")) {
            const Json& ev = c["events"];
            if (!ev.is_object()) throw LayoutError(p.where + ": events must be an object");
            for (auto it = ev.begin(); it != ev.end(); ++it) {
                const auto* hook = _reg.findEvent(p.type, it.key());
                if (!hook) throw LayoutError(p.where + ": unknown event \"" + it.key() + "\"");
                if (!it.value().is_array()) throw LayoutError(p.where + " event " + it.key() + " must be an array");
                // Handlers are added in array order; an empty array adds none.
                for (const auto& h : it.value()) bindHandler(p, it.key(), *hook, h);
            }
        }
        if (const auto* built = _reg.findBuilt(p.type)) (*built)(*p.comp, _reg);
    }

    void bindHandler(const Pending& p, const std::string& event, const ComponentType::Event& hook, const Json& h) {
        const std::string what = p.where + " event " + event;
        if (!h.is_object() || !h.contains("component") || !h.contains("method"))
            throw LayoutError(what + ": a handler needs component and method");
        // Without "target" the handler is looked for on the root node, not on the node that raises
        // the event.
        Node* target = resolve(h.contains("target") ? h["target"] : Json(""), what);
        const std::string type = readString(h["component"], what + " component");
        const std::string method = readString(h["method"], what + " method");
        const ComponentType* t = _reg.find(type);
        if (!t) throw LayoutError(what + ": unknown component type " + type);
        const auto* m = _reg.findMethod(type, method);
        if (!m) throw LayoutError(what + ": unknown method " + type + "." + method);
        // The component must already be on the target node. The first phase has attached them all,
        // so the target may come later in the JSON than the sender.
        Component* comp = t->get(*target);
        if (!comp) throw LayoutError(what + ": node " + target->name() + " has no " + type);
        MethodArg fixed;
        bool hasArg = h.contains("arg");
        if (hasArg) {
            const Json& a = h["arg"];
            // Integers are tested before numbers in general, since an integer is both. An arg of 3
            // sets intValue 3 and floatValue 3.0, while 1.5 sets just floatValue. A null arg
            // counts as present and is refused.
            if (a.is_boolean()) fixed.flag = a.get<bool>();
            else if (a.is_number_integer()) fixed.intValue = readInt(a, what), fixed.floatValue = static_cast<float>(fixed.intValue);
            else if (a.is_number()) fixed.floatValue = readFloat(a, what);
            else if (a.is_string()) fixed.text = a.get<std::string>();
            else throw LayoutError(what + ": arg must be a number, string or boolean");
        }
        // The target may be destroyed before the sender, so the handler keeps a Ref and does
        // nothing once that yields null.
        Ref<Component> ref(comp);
        ComponentType::Method call = *m;
        // Everything is captured by value, so the handler keeps no pointer into the JSON or to
        // this Builder, both of which may be gone when the event fires.
        hook(*p.comp, [ref, call, fixed, hasArg, method](const MethodArg& live) {
            Component* c = ref.get();
            if (!c) return;
            // Holds the target for the length of the call, because the method may destroy its own
            // component.
            auto keep = c->shared_from_this();
            // A fixed argument replaces the live one completely: with "arg": 1 on a toggle's
            // onValueChanged, the method sees intValue 1 and not the new state in flag.
            call(*c, hasArg ? fixed : live);
        });
    }

    const ComponentRegistry& _reg;
    Node* _root = nullptr;
    std::vector<Pending> _pending;
};

// error receives the reason without the asset's name, and is left untouched when nothing fails.
void fail(const std::string& name, const std::string& why, std::string* error) {
    Log::error("[Layout] " + name + ": " + why);
    if (error) *error = why;
}

} // namespace

std::shared_ptr<LayoutAsset> LayoutAsset::parse(std::string_view text, const std::string& name,
                                                const ComponentRegistry& registry, std::string* error) {
    if (text.size() > kMaxBytes) {
        fail(name, "file larger than " + std::to_string(kMaxBytes) + " bytes", error);
        return nullptr;
    }
    // Done on the raw text, before the parser has to descend into it. The limit is in JSON levels,
    // 2 * 64 + 8 = 136, while the message speaks of node levels.
    if (json::nestsDeeper(text, kLayoutLimits.maxDepth)) {
        fail(name, "tree deeper than " + std::to_string(kMaxDepth) + " levels", error);
        return nullptr;
    }
    std::string perr;
    auto json = json::parse(text, kLayoutLimits, &perr);
    if (!json) {
        fail(name, "not valid JSON: " + perr, error);
        return nullptr;
    }
    // The constructor is private, which rules out make_shared. The asset keeps the registry's
    // address, so the registry must outlive it.
    std::shared_ptr<LayoutAsset> asset(new LayoutAsset(name, std::move(*json), registry));
    try {
        int count = 0;
        // Must come before the trial build, which relies on the names and bounds checked here.
        checkShape(asset->_json, 0, count, "");
        asset->_nodeCount = count;
        // A trial build checks types, values, paths and methods once, so that instantiating
        // a parsed asset cannot fail half way.
        Builder(registry).build(asset->_json);
    } catch (const std::exception& e) {
        // Catches more than LayoutError, so an exception from the JSON library or a setter also
        // ends as a null result. The asset is dropped with it.
        fail(name, e.what(), error);
        return nullptr;
    }
    return asset;
}

std::shared_ptr<LayoutAsset> LayoutAsset::load(const std::filesystem::path& file, const ComponentRegistry& registry,
                                               std::string* error) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing out of load().
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        fail(file.string(), "cannot read the file", error);
        return nullptr;
    }
    if (size > kMaxBytes) {
        fail(file.string(), "file larger than " + std::to_string(kMaxBytes) + " bytes", error);
        return nullptr;
    }
    // The limit is passed again because the size read above may be out of date by now.
    auto text = files::readText(file, kMaxBytes);
    if (!text) {
        fail(file.string(), "cannot read the file", error);
        return nullptr;
    }
    // The asset is named after the file without folder or extension: "layouts/popup.json" becomes
    // "popup". Messages from parse() therefore show the short name, those above the full path.
    return parse(*text, file.stem().string(), registry, error);
}

std::shared_ptr<Node> LayoutAsset::instantiateDetached(std::string* error) const {
    try {
        // A fresh Builder per call gives independent trees; _json is read and not changed.
        return Builder(*_reg).build(_json);
    } catch (const std::exception& e) {
        // Only a registry changed since the parse can get here.
        fail(_name, e.what(), error);
        return nullptr;
    }
}

// The returned pointer does not own the node, which belongs to the parent or the scene. On failure
// the reason goes to the log alone, since no error string is passed on.
Node* LayoutAsset::instantiate(Node* parent) const {
    auto n = instantiateDetached();
    if (!n) return nullptr;
    if (parent) return parent->addChild(std::move(n));
    return Scene::current().addRoot(std::move(n));
}

} // namespace sl
