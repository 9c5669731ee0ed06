/*
 * Resizes a node to its sprite's native size, doing nothing while that size is unknown.
 */
#include "platform/ui/Image.h"

namespace sl {

void Image::setNativeSizeOnNode() {
    if (!node() || _nativeSize.x <= 0 || _nativeSize.y <= 0) return;
    node()->setSizeWithCurrentAnchors(Node::Axis::Horizontal, _nativeSize.x);
    node()->setSizeWithCurrentAnchors(Node::Axis::Vertical, _nativeSize.y);
}

} // namespace sl
