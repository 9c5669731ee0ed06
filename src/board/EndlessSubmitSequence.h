#pragma once
// The submit of an endless stage played out: one judged equation every 0.2 s (a step, then a
// 0.2 s wait, for each), with every touch blocked from the first step until the last wait is
// over, then one count of the block released and the end reported. Its timers are attached to
// the board, which cancels the sequence as it leaves or starts again; cancelling releases the
// block it holds, once.
#include <functional>

#include "platform/anim/Timers.h"
#include "rules/EndlessSubmit.h"

namespace sl {

class Object;

class EndlessSubmitSequence {
public:
    static constexpr float kStepTime = 0.2f;

    using Step = std::function<void(const board::SubmitStep& step, int index)>;
    using End = std::function<void(const board::SubmitJudgement& judgement)>;

    EndlessSubmitSequence() = default;
    // A copied board (a layout instantiated) starts with no submit under way.
    EndlessSubmitSequence(const EndlessSubmitSequence&) {}
    EndlessSubmitSequence& operator=(const EndlessSubmitSequence&) {
        cancel();
        return *this;
    }
    ~EndlessSubmitSequence() { cancel(); }

    // Starts the steps on `owner`'s timers; a sequence still running is cancelled first.
    void run(const Object* owner, board::SubmitJudgement judgement, Step onStep, End onEnd);
    // Stops the steps to come and releases the block; nothing more is reported.
    void cancel();
    bool running() const { return _blocked; }

private:
    void next();
    void block(bool on);

    const Object* _owner = nullptr;
    board::SubmitJudgement _judgement;
    Step _onStep;
    End _onEnd;
    size_t _index = 0;
    bool _blocked = false;
    TimerHandle _timer;
};

} // namespace sl
