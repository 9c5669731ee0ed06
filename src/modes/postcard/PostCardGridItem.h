#pragma once
// PostCardGridItem: one level cell of a post card. Open, it shows its difficulty's colours; the
// selected cell breathes; a finished cell turns transparent and uncovers the picture below.
#include <array>

#include "platform/anim/Sequence.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace sl {

class PostCardItem;
class ResAsset;

class PostCardGridItem : public ComponentOf<PostCardGridItem> {
public:
    // Index 0 the selected cell, 1 to 4 by difficulty.
    static const std::array<Color, 5> difficultColor;

    Ref<Image> gridBack, lockImage;
    Ref<Node> rootNode;
    Ref<CanvasGroup> rootGroup;
    Ref<Button> button;

    // The pack's "GridItem" layout under `parent`; null (with the reason) when it cannot be built.
    static PostCardGridItem* createGridItem(const ResAsset& layout, Node* parent, std::string* why);
    void init(PostCardItem* controller, int difficult, float gridSize, int levelIndex);
    void setDifficult();
    void setSelect(bool select);
    void setFinish();
    bool isFinish() const { return _finish; }
    int getLevelIndex() const { return _levelIndex; }
    int getDifficult() const { return _difficult; }
    void onClick();
    void onDestroy() override;

    std::string typeName() const override { return "PostCardGridItem"; }

private:
    void setBack(int index);
    Ref<PostCardItem> _controller;
    int _difficult = 1;
    bool _finish = false;
    int _levelIndex = 0;
    Sequence breathSeq;
};

} // namespace sl
