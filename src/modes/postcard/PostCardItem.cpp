/*
 * Builds one card page from the activity's pack: a picture, a square grid of level cells and a
 * lock. Progress is read from the activity's record, never kept here: a refresh marks the recorded
 * cells finished, then selects the first cell still open. When a level just won leaves no cell
 * open, the page blocks input, celebrates and asks the main screen to show the reward. Creation
 * has to finish before a refresh, as the refresh walks the cells.
 */
#include "modes/postcard/PostCardItem.h"

#include "foundation/content/ResManager.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/EffectManager.h"
#include "foundation/ui/UILayoutBridge.h"
#include "foundation/ui/UIManager.h"
#include "modes/postcard/PostCardGridItem.h"
#include "modes/postcard/PostCardMainController.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "progress/activities/ActivityBase.h"

namespace sl {

PostCardItem* PostCardItem::createPostCardItem(PostCardMainController* controller, ActivityBase* activity, int page,
                                               Node* parent) {
    // The reason is set ahead of each step that may fail, so whichever step stops the build leaves
    // its own text for the log line at the end.
    std::string why = "the pack " + activity->getResPath() + " is missing";
    PostCardItem* item = nullptr;
    if (activity->isResExist()) {
        why = "no layout PostCardItem in " + activity->getResPath();
        ResAssetPtr layout = ResManager::Instance().LoadActivityPrefab(activity->getActivityName(), "PostCardItem");
        Node* n = layout ? instantiateLayout(*layout, parent, &why) : nullptr;
        item = n ? n->getComponent<PostCardItem>() : nullptr;
        if (n && !item) why = "the layout PostCardItem has no PostCardItem";
        if (item && !item->init(controller, activity, page, &why)) item = nullptr;
        // A page that failed halfway is destroyed, so no partly filled grid stays under the
        // parent.
        if (n && !item) n->destroy();
    }
    if (!item) Log::error(format("[PostCardItem] card {0} of {1} cannot be shown: {2}", page + 1, activity->getActivityName(), why));
    return item;
}

bool PostCardItem::init(PostCardMainController* controller, ActivityBase* activity, int page, std::string* why) {
    _controller = Ref<PostCardMainController>(controller);
    _activity = activity;
    _page = page;
    _pageView = Ref<PageViewPage>(node()->getComponent<PageViewPage>() ? node()->getComponent<PageViewPage>()
                                                                        : node()->addComponent<PageViewPage>());
    const SpriteRef picture = getSpriteByName(format("postcard_{0}", page + 1));
    if (Image* img = postCardImage.get(); img && !picture.empty()) img->setSprite(picture.atlas, picture.sprite);
    _gridCount = activity->getGridSize(page);
    // Checked before the division below, which needs at least one cell per side.
    if (_gridCount <= 0) {
        if (why) *why = "the card has no grid";
        return false;
    }
    // The cells share the fixed side of 825 equally: a card with 5 per side gets cells of 165, and
    // 25 cells in all.
    gridSize = static_cast<float>(viewSize) / static_cast<float>(_gridCount);
    GridLayoutGroup* grid = gridLayout.get();
    if (!grid) {
        if (why) *why = "the layout PostCardItem has no gridLayout";
        return false;
    }
    grid->cellSize = {gridSize, gridSize};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = _gridCount;
    ResAssetPtr cellLayout = ResManager::Instance().LoadActivityPrefab(activity->getActivityName(), "GridItem");
    if (!cellLayout) {
        if (why) *why = "no layout GridItem in " + activity->getResPath();
        return false;
    }
    for (int i = 0; i < _gridCount; ++i) {
        for (int j = 0; j < _gridCount; ++j) {
            // Cells are numbered row by row: with 5 per side, row 2 and column 3 give 2 * 5 + 3 =
            // 13. The same number picks the difficulty, is the level index the board receives, and
            // is the cell's place in _gridItems, which refreshLevel relies on.
            const int index = i * _gridCount + j;
            PostCardGridItem* cell = PostCardGridItem::createGridItem(*cellLayout, grid->node(), why);
            if (!cell) return false;
            cell->init(this, activity->getLevelDifficulty(page, index), gridSize, index);
            _gridItems.emplace_back(cell);
        }
    }
    refreshLock();
    // Passing false keeps a card that was already complete from celebrating again each time the
    // screen opens.
    refreshLevel(false);
    return true;
}

SpriteRef PostCardItem::getSpriteByName(const std::string& name) const {
    return _activity ? _activity->getSpriteByName(name) : SpriteRef{};
}

void PostCardItem::refreshLock() {
    if (Node* lock = lockNode.get()) lock->setActive(!_activity->isPageUnlock(_page));
}

// Finished cells are marked before the search for an open one, so the level just won cannot be
// selected again. With levels 0, 1 and 3 recorded, the selection lands on cell 2.
void PostCardItem::refreshLevel(bool completeLevel) {
    for (int index : _activity->getFinishLevelMapByPage(_page)) {
        // An index beyond the card has no cell.
        if (index < 0 || index >= static_cast<int>(_gridItems.size())) continue;
        if (PostCardGridItem* cell = _gridItems[static_cast<size_t>(index)].get()) cell->setFinish();
    }
    bool allFinished = true;
    for (const auto& cell : _gridItems) {
        if (cell && !cell->isFinish()) {
            setSelectGrid(cell.get());
            allFinished = false;
            break;
        }
    }
    // Clearing the selection stops the pulse of the cell that was won last.
    if (allFinished) setSelectGrid(nullptr);
    if (allFinished && completeLevel) playCompleteAnim();
}

// Input stays blocked for the whole sequence, 0.3 + 0.17 + 0.3 + 0.2 + 2 = 2.97 seconds, so the
// player cannot leave or start a level before the reward popup.
void PostCardItem::playCompleteAnim() {
    UIManager::Instance()->ForbidInteract(true);
    if (_controller) _controller->setButtonText("postcard_next");
    Ref<PostCardItem> self(this);
    Ref<PostCardMainController> controller = _controller;
    Sequence seq = Tweens::sequence(this);
    seq.appendInterval(0.3f)
        .appendCallback([controller] {
            if (controller) EffectManager::Instance()->showParticleEffect("lihua", controller->node(), Vec3{});
            AudioManager::Instance().playSound("postcard_complete");
        })
        .append(Tweens::scale(node(), 0.3f, 0.17f))
        .append(Tweens::scale(node(), 1.08f, 0.3f))
        .append(Tweens::scale(node(), 1.f, 0.2f))
        .appendInterval(2.f)
        .appendCallback([self, controller] {
            // Released before the check below, so the block ends even if the page or the screen is
            // gone by then.
            UIManager::Instance()->ForbidInteract(false);
            if (self && controller) controller->showPageUnlock(self->_page);
        });
    // The input block must be released even when the page goes first.
    seq.guaranteeCompletion();
}

void PostCardItem::setSelectGrid(PostCardGridItem* cell) {
    // Only a different old cell is reset; choosing the selected cell again just restarts its
    // pulse.
    if (PostCardGridItem* old = _selectGrid.get(); old && old != cell) old->setSelect(false);
    _selectGrid = Ref<PostCardGridItem>(cell);
    if (cell) cell->setSelect(true);
}

} // namespace sl
