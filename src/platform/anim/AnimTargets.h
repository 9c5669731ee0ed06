#pragma once
// Hooks through which animator clips reach what the widgets own. The ui layer's CanvasGroup,
// Image and Text implement them; anim sits below ui and knows only these.
#include "platform/core/Math.h"

namespace sl {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float animAlpha() const = 0;
    virtual void setAnimAlpha(float alpha) = 0;
    // When a node holds several targets an alpha track drives the highest: a group fades its
    // whole subtree, so it wins over the node's own graphic.
    virtual int animAlphaPriority() const { return 0; }
};

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color animColor() const = 0;
    virtual void setAnimColor(Color color) = 0;
};

} // namespace sl
