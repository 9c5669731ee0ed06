#pragma once
// The game-over popup: a revive for a rewarded video (three mistakes on a daily board, or the
// last life of an endless run) or giving up. The back key does nothing here.
#include <functional>
#include <string>

#include "modes/result/VideoWaitPopup.h"
#include "platform/ui/Text.h"

namespace sl {

class FailedController : public VideoWaitPopup {
public:
    static constexpr int DailyChallenge = 1;
    static constexpr int Endless = 2;

    Ref<Text> contentLabel, btnLabel;

    // failType 1 daily challenge, 2 endless; callback gets true after a watched video, false
    // when the player gives up. It is answered once.
    static FailedController* createAndPopup(int failType, std::function<void(bool revive)> callback);

    void Open(const UIArgs& args) override;
    void onClickAd();
    void onRestart();

    int failType() const { return _failType; }
    std::string typeName() const override { return "FailedController"; }

protected:
    RewardKind rewardKind() const override;

private:
    void answer(bool revive);

    std::function<void(bool)> _callback;
    int _failType = DailyChallenge;
    bool _answered = false;
};

} // namespace sl
