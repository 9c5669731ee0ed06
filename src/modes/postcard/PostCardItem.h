#pragma once
// PostCardItem: one page of the post-card main screen: the card's picture under its grid of
// level cells, and the lock shown while the card before it is unfinished.
#include <string>
#include <vector>

#include "foundation/look/SpriteRef.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PageView.h"

namespace sl {

class ActivityBase;
class PostCardGridItem;
class PostCardMainController;

class PostCardItem : public ComponentOf<PostCardItem> {
public:
    static constexpr int viewSize = 825; // side of the grid area

    Ref<Image> postCardImage;
    Ref<Node> lockNode;
    Ref<GridLayoutGroup> gridLayout;

    // The page under `parent`, or null (with the reason logged) when the activity's pack or its
    // "PostCardItem" or "GridItem" layout is missing or refused.
    static PostCardItem* createPostCardItem(PostCardMainController* controller, ActivityBase* activity, int page,
                                            Node* parent);
    // False when a cell cannot be built.
    bool init(PostCardMainController* controller, ActivityBase* activity, int page, std::string* why);
    void refreshLock();
    // Marks the record's levels finished and selects the first open cell; a card completed now
    // (`completeLevel`) celebrates and then opens its reward.
    void refreshLevel(bool completeLevel);
    void setSelectGrid(PostCardGridItem* cell);
    PostCardGridItem* getSelectGrid() const { return _selectGrid.get(); }
    SpriteRef getSpriteByName(const std::string& name) const;
    const std::vector<Ref<PostCardGridItem>>& gridItems() const { return _gridItems; }
    int page() const { return _page; }

    std::string typeName() const override { return "PostCardItem"; }

private:
    void playCompleteAnim();

    ActivityBase* _activity = nullptr; // the manager keeps activities for the whole run
    int _page = 0;
    Ref<PostCardMainController> _controller;
    float gridSize = 0;
    Ref<PostCardGridItem> _selectGrid;
    Ref<PageViewPage> _pageView;
    int _gridCount = 0;
    std::vector<Ref<PostCardGridItem>> _gridItems;
};

} // namespace sl
