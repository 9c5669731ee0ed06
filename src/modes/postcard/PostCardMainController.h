#pragma once
// PostCardMainController: the home of one running activity, a pager of its post cards. The
// player picks a cell of an unlocked card and plays its level on the board; the screen is the
// screen that board comes from and goes back to: it waits open but hidden while the board
// plays, and comes back when the board is left or won. A completed card celebrates, its reward
// popup shows what the level that completed it granted, and the next card unlocks.
//
// Lifetime: a popup of the screen manager; its listeners and timers live as long as it does.
// It holds its activity by pointer: the manager keeps activities for the whole run.
#include <vector>

#include "board/IBoardScreen.h"
#include "foundation/ui/UIPopupBase.h"
#include "modes/postcard/PostCardHost.h"
#include "modes/ModeFactory.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PageView.h"
#include "platform/ui/Text.h"

namespace sl {

class ActivityBase;
class IEventParam;
class PostCardItem;

class PostCardMainController : public UIPopupBase, public IBoardScreen {
public:
    Ref<Text> titleLabel, timeLabel, imageLabel, buttonLabel;
    Ref<Node> imageNode;
    std::vector<Ref<Image>> pointList;
    Ref<PageView> scrollView;
    Ref<CanvasGroup> rootNode;
    Ref<HorizontalLayoutGroup> horizontalLayoutGroup;

    int curPage = 0;
    bool finishAllCards = false;
    bool closeFlag = false;
    bool animFlag = false;

    static PostCardMainController* createAndPopup(PostCardHostRef controller, ActivityBase* activity);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;

    void refreshPage(int page);
    void showPageUnlock(int page);
    void onClickPlay();
    void onClickInfo();
    void onClose();
    void fadeIn();
    void fadeOut(std::function<void()> callback);
    void changeOver() { animFlag = false; }
    void setButtonText(const char* key);

    ActivityBase* activity() const { return _activity; }
    const std::vector<Ref<PostCardItem>>& postCardItems() const { return _postCardItems; }

    // --- the screen its boards come from ---
    IModeSource& modes() override { return _modes; }
    void fadeOut(float seconds) override;
    void fadeIn(float seconds) override;
    void onHome() override;
    void hideMergeMain() override;

    std::string typeName() const override { return "PostCardMainController"; }

private:
    static constexpr float topBand = 300, bottomBand = 360; // design units above and below the pager
    void refreshUI();
    void fitPager();
    void checkPopInfo();
    void refreshTime();
    int highestUnlockedPage() const;
    void onLevelExit(IEventParam*);
    void onLevelComplete(IEventParam*);
    void hideBoard();

    PostCardHostRef _controller;
    ActivityBase* _activity = nullptr;
    std::vector<Ref<PostCardItem>> _postCardItems;
    ModeFactory _modes;
    bool _listening = false;
    bool _releaseInputOnHide = false;
};

} // namespace sl
