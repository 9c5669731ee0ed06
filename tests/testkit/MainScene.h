#pragma once
// The game's main scene layout, from the source tree, instantiated as a root and fitted to a
// screen: what the screen tests hang their screens in.
#include <string>

#include "platform/layout/LayoutAsset.h"
#include "platform/scene/Canvas.h"

namespace sl::test {

// Null, with the reason in *error, when the layout does not load.
inline Node* instantiateMainScene(ComponentRegistry& reg, int screenWidth, int screenHeight, std::string* error) {
    auto scene = LayoutAsset::load(std::string(SUMLACE_SOURCE_DIR) + "/assets/layouts/main_scene.json", reg, error);
    Node* root = scene ? scene->instantiate(nullptr) : nullptr;
    if (!root) return nullptr;
    if (Canvas* canvas = root->getComponent<Canvas>()) canvas->fitScreen(screenWidth, screenHeight);
    return root;
}

} // namespace sl::test
