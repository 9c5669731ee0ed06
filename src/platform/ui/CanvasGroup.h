#pragma once
// CanvasGroup: alpha, interactable and blocksRaycasts for a whole subtree. Alpha multiplies
// down the tree; a group that does not block raycasts lets hits through to what lies below.
#include "platform/anim/AnimTargets.h"
#include "platform/scene/Component.h"

namespace sl {

class CanvasGroup : public ComponentOf<CanvasGroup>, public IAlphaTarget {
public:
    float alpha() const { return _alpha; }
    void setAlpha(float a) { _alpha = clamp01(a); }
    bool interactable() const { return _interactable; }
    void setInteractable(bool on) { _interactable = on; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void setBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    // A group that ignores its parents' groups.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void setIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    float animAlpha() const override { return _alpha; }
    void setAnimAlpha(float a) override { setAlpha(a); }
    int animAlphaPriority() const override { return 1; }

    // Product of the enabled groups from the node up (stopping at one that ignores parents).
    static float effectiveAlpha(const Node& node);
    static bool effectiveInteractable(const Node& node);
    static bool effectiveBlocksRaycasts(const Node& node);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace sl
