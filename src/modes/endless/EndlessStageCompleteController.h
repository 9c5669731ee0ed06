#pragma once
// A cleared endless stage. At opening it records the clear, in one write: the stage's points,
// the level count, both saves of the stage removed, the stage advanced and the next one counted
// as started; the app may end at any instant after and the stage is neither lost nor cleared
// twice. Next works from 1.2 s on (when the interstitial is asked for, pressed or not), once.
// The back key does nothing here.
#include <functional>

#include "foundation/ui/UIPopupBase.h"
#include "platform/ui/Text.h"
#include "rules/MathInfo.h"

namespace sl {

class EndlessStageCompleteController : public UIPopupBase {
public:
    static constexpr float kNextDelay = 1.2f;

    Ref<Text> stageLabel, scoreLabel;

    // `points`: what the stage's submit scored, counted with the clear.
    static EndlessStageCompleteController* createAndPopup(std::function<void()> callback, int timeSecond,
                                                          int difficult, int usedHintCount,
                                                          const board::MathInfo& mathInfo, int points = 0);

    void Open(const UIArgs& args) override;
    void ShowOver() override;
    void onClickNext();
    bool clickFlag() const { return _clickFlag; }

    std::string typeName() const override { return "EndlessStageCompleteController"; }

private:
    std::function<void()> _callback;
    bool _clickFlag = false;
    bool _nextDone = false;
    int _timeSecond = 0, _difficult = 0, _usedHintCount = 0;
    board::MathInfo _mathInfo;
};

} // namespace sl
