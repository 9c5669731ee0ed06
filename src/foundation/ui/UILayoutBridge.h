#pragma once
// Builds a screen's node tree from a layout asset taken out of a pack.
#include <string>

#include "foundation/content/ResAsset.h"

namespace sl {

class Node;

// A new instance under parent, or null with the reason in *error. A layout asset that no load
// hook has parsed yet is parsed here, with the same checks.
Node* instantiateLayout(const ResAsset& asset, Node* parent, std::string* error);

} // namespace sl
