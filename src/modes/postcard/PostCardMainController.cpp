/*
 * Runs the pager of post cards and the round trip to the board. Opening builds a page per card,
 * moves to the highest unlocked one and starts a one-second clock for the time label. The play
 * button acts on curPage, which the pager updates as pages come into view. Starting a level blocks
 * input until the board hides this screen; the exit and complete events bring it back. After a win
 * the page is refreshed from the activity's record, and a finished card leads through
 * showPageUnlock to the next card or, after the last, to the completion popup on closing.
 */
#include "modes/postcard/PostCardMainController.h"

#include <algorithm>

#include "board/MathController.h"
#include "foundation/core/DeviceHelper.h"
#include "foundation/core/EventManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPathHelper.h"
#include "modes/postcard/PostCardGridItem.h"
#include "modes/postcard/PostCardItem.h"
#include "modes/postcard/PostCardCompleteController.h"
#include "modes/postcard/PostCardDesController.h"
#include "modes/postcard/PostCardUnlockController.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/ui/WidgetTweens.h"
#include "progress/activities/ActivityBase.h"
#include "progress/seams/Seams.h"

namespace sl {

PostCardMainController* PostCardMainController::createAndPopup(PostCardHostRef controller, ActivityBase* activity) {
    if (!activity) return nullptr;
    activity->bindAtlas();
    UIPathHelper::setUIPath("PostCardMainController", activity->getUIPrefabPath());
    return UIManager::Instance()->OpenPopup<PostCardMainController>({controller, activity});
}

void PostCardMainController::Open(const UIArgs& args) {
    backAlpha = 0;
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    _controller = argAt<PostCardHostRef>(args, 0);
    _activity = argAt<ActivityBase*>(args, 1);
    if (!_activity) return;
    // Starting at 0.8 gives fadeIn a short way to go up to full alpha.
    if (CanvasGroup* g = rootNode.get()) g->setAlpha(0.8f);
    fadeIn();
    EventManager::Instance().AddListener(EventManager::Keys::PostCardLevelExit, this, &PostCardMainController::onLevelExit);
    EventManager::Instance().AddListener(EventManager::Keys::PostCardLevelComplete, this,
                                         &PostCardMainController::onLevelComplete);
    // Set only once both listeners are in place, so DestroySelf removes them just when they were
    // added; an opening without an activity returns before this point.
    _listening = true;
    refreshTime();
    Ref<PostCardMainController> self(this);
    Timers::every(this, 1.f, [self] {
        if (self) self->refreshTime();
    });
    refreshUI();
    checkPopInfo();
}

void PostCardMainController::DestroySelf() {
    if (isDestroyedScreen()) return;
    if (_listening) {
        EventManager::Instance().RemoveListener(EventManager::Keys::PostCardLevelExit, this, &PostCardMainController::onLevelExit);
        EventManager::Instance().RemoveListener(EventManager::Keys::PostCardLevelComplete, this,
                                                &PostCardMainController::onLevelComplete);
        _listening = false;
    }
    UIPopupBase::DestroySelf();
}

void PostCardMainController::refreshTime() {
    if (Text* t = timeLabel.get()) t->setText(_activity->getLeftTimeInStr());
}

// Returns the last unlocked page, or 0 when none is unlocked. With pages 0 and 1 open out of four
// the result is 1.
int PostCardMainController::highestUnlockedPage() const {
    int page = 0;
    for (int p = 0; p < _activity->getPageCount(); ++p)
        if (_activity->isPageUnlock(p)) page = p;
    return page;
}

// The pager keeps its square pages and shrinks into the height a short screen (a tablet's)
// leaves between the title band and the buttons.
void PostCardMainController::fitPager() {
    PageView* pager = scrollView.get();
    if (!pager) return;
    const float room = node()->size().y - (topBand + bottomBand);
    const float side = pager->node()->size().x;
    if (side <= 0) return;
    // The pager shrinks to half at most and is never enlarged. A height of 1500 leaves 1500 - 660
    // = 840; with a page side of 1000 the scale is 0.84, and the pager moves to x = -420 and y =
    // (360 - 300) / 2 = 30, up by half the difference between the bands.
    const float scale = std::clamp(room / side, 0.5f, 1.f);
    pager->node()->setLocalScale({scale, scale, 1});
    pager->node()->setAnchoredPosition({-side / 2 * scale, (bottomBand - topBand) / 2});
}

void PostCardMainController::refreshUI() {
    fitPager();
    PageView* pager = scrollView.get();
    for (int p = 0; p < _activity->getPageCount(); ++p) {
        Node* parent = pager && pager->content() ? pager->content() : node();
        PostCardItem* item = PostCardItem::createPostCardItem(this, _activity, p, parent);
        // A page that could not be built is stored as null, so the position in this list stays
        // equal to the page number that other methods look up.
        _postCardItems.emplace_back(item);
        if (!item || !pager) continue;
        pager->addPage(item->node());
        Ref<PostCardMainController> self(this);
        const int page = p;
        if (PageViewPage* pv = item->node()->getComponent<PageViewPage>()) {
            // The two signals do different work: about to show switches the labels and indicators
            // early, while shown lets the next button accept another press.
            pv->onAboutToShow().add([self, page] {
                if (self) self->refreshPage(page);
            });
            pv->onShownChanged().add([self](bool shown) {
                if (self && shown) self->changeOver();
            });
        }
    }
    curPage = highestUnlockedPage();
    if (curPage != 0 && pager) {
        Ref<PageView> view = scrollView;
        const int page = curPage;
        // The jump comes slightly later, but refreshPage below already sets the labels for the
        // target page; page 0 needs no jump.
        Timers::after(this, 0.02f, [view, page] {
            if (view) view->jumpToPage(page);
        });
    }
    refreshPage(curPage);
    if (Text* t = titleLabel.get()) t->setText(TableManager::getActivityNameByKey(_activity->getActivityName()));
    if (DeviceHelper::Instance()->IsPad())
        if (HorizontalLayoutGroup* g = horizontalLayoutGroup.get()) g->spacing = 0;
}

// The description opens by itself half a second after the screen unless popInfo is 1. It is
// reported as shown only when the timer fires, so a screen closed sooner leaves it due.
void PostCardMainController::checkPopInfo() {
    ActivityData* data = _activity->getActivityData();
    if (!data || data->popInfo == 1) return;
    ActivityBase* activity = _activity;
    Ref<PostCardMainController> self(this);
    Timers::after(this, 0.5f, [self, activity] {
        if (!self) return;
        PostCardDesController::createAndPopup(activity);
        activity->finishShowInfo();
    });
}

void PostCardMainController::setButtonText(const char* key) {
    if (Text* t = buttonLabel.get()) t->setText(LocaleManager::L(key));
}

void PostCardMainController::refreshPage(int page) {
    curPage = page;
    for (size_t i = 0; i < pointList.size(); ++i) {
        // A layout may carry more indicators than the activity has cards.
        if (Image* img = pointList[i].get()) img->node()->setActive(static_cast<int>(i) < _activity->getPageCount());
        const SpriteRef s = _activity->getSpriteByName(static_cast<int>(i) == curPage ? "activity_point1" : "activity_point2");
        if (Image* img = pointList[i].get(); img && !s.empty()) img->setSprite(s.atlas, s.sprite);
    }
    // A locked page has no progress badge, and its button leads back to a playable card.
    if (!_activity->isPageUnlock(page)) {
        if (Node* badge = imageNode.get()) badge->setActive(false);
        setButtonText("postcard_active");
        return;
    }
    if (Node* badge = imageNode.get()) badge->setActive(true);
    const int done = _activity->getFinishLevelByPage(page);
    const int total = _activity->getTotalLevelByPage(page);
    if (Text* t = imageLabel.get()) t->setText(format("{0}/{1}", done, total));
    // With 3 of 25 levels done the badge reads 3/25 and the button offers play; at 25/25 it offers
    // the next card.
    setButtonText(done < total ? "common_play" : "postcard_next");
}

// One button, three cases, tested in this order: a locked card scrolls to the highest unlocked
// page, an unfinished card starts its selected level, and a finished card moves on to the next
// page.
void PostCardMainController::onClickPlay() {
    const int pages = _activity->getPageCount();
    if (pages == 0) return;
    if (!_activity->isPageUnlock(curPage)) {
        if (PageView* pager = scrollView.get()) pager->scrollToPage(highestUnlockedPage());
        return;
    }
    if (!_activity->isPageFinish(curPage)) {
        PostCardItem* item = curPage < static_cast<int>(_postCardItems.size()) ? _postCardItems[static_cast<size_t>(curPage)].get() : nullptr;
        PostCardGridItem* cell = item ? item->getSelectGrid() : nullptr;
        if (!cell) return;
        // The callback is empty: the start of the level below does not hang on the outcome of the
        // ad check.
        Seams::ads().checkShowInterstitial([] {}, "activity_start", false);
        MathController* board = _controller ? _controller->postCardBoard() : nullptr;
        if (!board) return;
        // Input is blocked only after the cell and the board are known to exist, since the early
        // returns above would leave it blocked. The flag tells fadeOut(float) that this screen
        // owns the block and has to release it.
        UIManager::Instance()->ForbidInteract(true);
        _releaseInputOnHide = true;
        board->startPostCardGame(this, _activity->getActivityId(), _activity->getActivityName(), curPage,
                                 cell->getLevelIndex(), cell->getDifficult());
        return;
    }
    // Further presses are ignored until the pager reports a page as shown, which clears the flag
    // through changeOver.
    if (animFlag) return;
    animFlag = true;
    // The last card wraps to the first: with 4 pages, page 3 leads to (3 + 1) % 4 = 0.
    if (PageView* pager = scrollView.get()) pager->scrollToPage((curPage + 1) % pages);
    else animFlag = false;
}

void PostCardMainController::onClickInfo() { PostCardDesController::createAndPopup(_activity); }

void PostCardMainController::onClose() {
    if (closeFlag) return;
    // Set before the fade starts, so a second press during it cannot close the screen twice.
    closeFlag = true;
    Ref<PostCardMainController> self(this);
    fadeOut([self] {
        if (!self) return;
        // Both values are copied before Close, because the screen may not be usable after it and
        // the completion popup still needs them.
        const bool all = self->finishAllCards;
        ActivityBase* activity = self->_activity;
        self->Close();
        if (all) PostCardCompleteController::createAndPopup(activity);
    });
}

// The callback runs after the node is hidden, either when the short fade ends or at once when the
// layout has no CanvasGroup.
void PostCardMainController::fadeOut(std::function<void()> callback) {
    HideMask();
    CanvasGroup* g = rootNode.get();
    Ref<PostCardMainController> self(this);
    auto hide = [self, callback = std::move(callback)] {
        if (!self) return;
        self->node()->setActive(false);
        if (callback) callback();
    };
    if (!g) {
        hide();
        return;
    }
    // A fade still running from fadeIn would pull the alpha the other way.
    Tweens::kill(g);
    WidgetTweens::fade(g, 0.95f, 0.08f).onComplete(hide);
}

void PostCardMainController::fadeIn() {
    node()->setActive(true);
    if (CanvasGroup* g = rootNode.get()) {
        Tweens::kill(g);
        WidgetTweens::fade(g, 1.f, 0.3f);
    }
}

// The board comes in: this screen hides, and the input the play button blocked is released.
void PostCardMainController::fadeOut(float) {
    Ref<PostCardMainController> self(this);
    fadeOut([self] {
        // Without the flag, hiding for another reason would release an input block that this
        // screen did not set.
        if (!self || !self->_releaseInputOnHide) return;
        self->_releaseInputOnHide = false;
        UIManager::Instance()->ForbidInteract(false);
    });
}

void PostCardMainController::fadeIn(float) { fadeIn(); }

void PostCardMainController::hideBoard() {
    Seams::ads().hideBanner();
    if (MathController* board = _controller ? _controller->postCardBoard() : nullptr) board->node()->setActive(false);
}

void PostCardMainController::onHome() {
    // The board is hidden before this screen is activated, and no fade is played on the way back.
    hideBoard();
    node()->setActive(true);
}

void PostCardMainController::hideMergeMain() {
    hideBoard();
    node()->setActive(true);
}

void PostCardMainController::onLevelExit(IEventParam*) { fadeIn(); }

// The activity's record must already hold the won level when this event arrives, as both refreshes
// below read their numbers from it. Alpha is set straight to full, unlike a plain exit, which
// fades in.
void PostCardMainController::onLevelComplete(IEventParam*) {
    node()->setActive(true);
    if (CanvasGroup* g = rootNode.get()) g->setAlpha(1.f);
    if (curPage >= 0 && curPage < static_cast<int>(_postCardItems.size()))
        if (PostCardItem* item = _postCardItems[static_cast<size_t>(curPage)].get()) item->refreshLevel(true);
    refreshPage(curPage);
}

// The next card's lock is refreshed right after the popup call, while the scroll to that card
// waits for the popup's callback. With 4 pages, finishing page 2 refreshes page 3; finishing page
// 3 sets finishAllCards, which onClose reads.
void PostCardMainController::showPageUnlock(int page) {
    if (page < 0 || page >= _activity->getPageCount()) return;
    Ref<PostCardMainController> self(this);
    PostCardUnlockController::createAndPopup(this, _activity, page, [self] {
        if (!self) return;
        if (PageView* pager = self->scrollView.get()) pager->scrollToPage(self->highestUnlockedPage());
    });
    if (page + 1 < _activity->getPageCount()) {
        if (PostCardItem* next = _postCardItems[static_cast<size_t>(page + 1)].get()) next->refreshLock();
    } else {
        finishAllCards = true;
    }
}

} // namespace sl
