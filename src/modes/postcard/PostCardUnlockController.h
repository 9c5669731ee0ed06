#pragma once
// The card-complete reward popup: the card's picture and the hints it brought. The hints were
// granted, and the card entered among the completed cards, by the level that completed it;
// this popup only shows them. The close button waits for the animation; the back key does not.
// When it is destroyed it runs its callback (the main screen turns to the unlocked card).
#include <functional>

#include "foundation/ui/UIPopupBase.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class ActivityBase;
class PostCardMainController;

class PostCardUnlockController : public UIPopupBase {
public:
    Ref<Text> countLabel;
    Ref<Image> postCardImage, tipImage;
    Ref<Node> countNode;

    static PostCardUnlockController* createAndPopup(PostCardMainController* controller, ActivityBase* activity, int page,
                                                    std::function<void()> callback);
    void Open(const UIArgs& args) override;
    void ShowOver() override;
    void DestroySelf() override;
    void onClose();
    bool canClose() const { return _clickFlag; }

    std::string typeName() const override { return "PostCardUnlockController"; }

private:
    Ref<PostCardMainController> _controller;
    ActivityBase* _activity = nullptr;
    std::function<void()> _callback;
    bool _clickFlag = false;
};

} // namespace sl
