#pragma once
// Shown when the player asks for a hint with none left and no video ready: the video button
// (which waits for a video as the game-over popup does) or closing. Closing in any other way
// than through a ready video runs the close action, once.
#include <functional>
#include <string>

#include "modes/result/VideoWaitPopup.h"

namespace sl {

class NoAdController : public VideoWaitPopup {
public:
    using Action = std::function<void()>;

    // callback: the player asked for a video that is ready; closeCallback: the popup went
    // away without one.
    static NoAdController* createAndPopup(Action callback, Action closeCallback);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;
    void onClickAd();
    void onClose();

    std::string typeName() const override { return "NoAdController"; }

protected:
    RewardKind rewardKind() const override;

private:
    Action _callback, _closeCallback;
    bool _tookVideo = false; // the video path was taken; the popup is closing
};

} // namespace sl
