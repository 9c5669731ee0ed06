/*
 * Turns a pack asset into a node tree, using an already parsed layout as it is and parsing raw
 * bytes otherwise.
 */
#include "foundation/ui/UILayoutBridge.h"

#include "platform/layout/LayoutAsset.h"

namespace sl {

Node* instantiateLayout(const ResAsset& asset, Node* parent, std::string* error) {
    std::shared_ptr<LayoutAsset> layout;
    if (asset.native) layout = asset.as<LayoutAsset>();
    else if (asset.type == "layout" || asset.type.empty()) layout = LayoutAsset::parse(asset.bytes, asset.name, ComponentRegistry::global(), error);
    if (!layout) {
        // A message from the parser is kept; this one fills in when nothing was parsed.
        if (error && error->empty()) *error = "asset " + asset.name + " is not a layout";
        return nullptr;
    }
    Node* n = layout->instantiate(parent);
    if (!n && error && error->empty()) *error = "layout " + asset.name + " could not be instantiated";
    return n;
}

} // namespace sl
