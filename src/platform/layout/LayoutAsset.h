#pragma once
// LayoutAsset: a node tree read from JSON, checked once and instantiated many times.
//
// A node: {"name": "Panel", "active": true, "tag": "Grid",
//          "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//                   "anchoredPosition": [0, 0], "sizeDelta": [100, 100], "offsetMin": [0, 0],
//                   "offsetMax": [0, 0], "scale": [1, 1, 1], "rotation": 0, "z": 0},
//          "components": [{"type": "Image", "enabled": true, <properties>,
//                          "fields": {"contentLabel": "Panel/Label", "pointList": ["A", "B"]},
//                          "events": {"onClick": [{"target": "", "component": "NoticeController",
//                                                  "method": "onClickYes", "arg": 1}]}}],
//          "children": [ ...nodes... ]}
// Paths are relative to the layout's root node ("" is the root itself).
//
// Layouts from downloaded packs are untrusted: an unknown type, property, event or method, a
// bad path, a missing required field, a value of the wrong kind, a tree past kMaxNodes nodes
// or kMaxDepth levels, or malformed JSON fails the load with one log line and yields nothing.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace sl {

class LayoutAsset {
public:
    static constexpr int kMaxNodes = 5000;
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxBytes = 8u << 20;

    // Null (with one "[Layout] ..." log line, and the reason in *error if given) on failure.
    static std::shared_ptr<LayoutAsset> parse(std::string_view text, const std::string& name,
                                              const ComponentRegistry& registry = ComponentRegistry::global(),
                                              std::string* error = nullptr);
    static std::shared_ptr<LayoutAsset> load(const std::filesystem::path& file,
                                             const ComponentRegistry& registry = ComponentRegistry::global(),
                                             std::string* error = nullptr);

    // A new instance under `parent` (null: a root of the current scene). Components wake once
    // the whole tree is built and bound. Null on failure (logged).
    Node* instantiate(Node* parent) const;
    // A new detached instance; its components wake when it joins a scene.
    std::shared_ptr<Node> instantiateDetached(std::string* error = nullptr) const;

    const std::string& name() const { return _name; }
    int nodeCount() const { return _nodeCount; }
    const Json& json() const { return _json; }

private:
    LayoutAsset(std::string name, Json json, const ComponentRegistry& reg) : _name(std::move(name)), _json(std::move(json)), _reg(&reg) {}
    std::string _name;
    Json _json;
    const ComponentRegistry* _reg;
    int _nodeCount = 0;
};

} // namespace sl
