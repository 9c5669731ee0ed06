/*
 * Plays a judged submit step by step: run() blocks touches, next() shows a step and re-arms its
 * timer, and once the steps run out the touches are freed and the end reported.
 */
#include "board/EndlessSubmitSequence.h"

#include "foundation/ui/UIManager.h"
#include "platform/scene/Object.h"

namespace sl {

void EndlessSubmitSequence::block(bool on) {
    // Acting on a change alone keeps one run to one count of the block, however often cancel()
    // follows.
    if (_blocked == on) return;
    _blocked = on;
    if (UIManager::InstanceExists()) UIManager::Instance()->ForbidInteract(on);
}

void EndlessSubmitSequence::run(const Object* owner, board::SubmitJudgement judgement, Step onStep, End onEnd) {
    cancel();
    _owner = owner;
    _judgement = std::move(judgement);
    _onStep = std::move(onStep);
    _onEnd = std::move(onEnd);
    _index = 0;
    block(true);
    next();
}

void EndlessSubmitSequence::next() {
    if (_index < _judgement.steps.size()) {
        const size_t k = _index++;
        if (_onStep) _onStep(_judgement.steps[k], static_cast<int>(k));
        // The step may have cancelled the sequence (the board left).
        if (!_blocked) return;
        _timer = Timers::after(Owner(_owner), kStepTime, [this] { next(); });
        return;
    }
    block(false);
    // The members are emptied before `end` runs, so `end` may call run() again without losing the
    // new callbacks.
    End end = std::move(_onEnd);
    _onStep = nullptr;
    _onEnd = nullptr;
    const board::SubmitJudgement judgement = std::move(_judgement);
    if (end) end(judgement);
}

void EndlessSubmitSequence::cancel() {
    _timer.cancel();
    _timer = {};
    _onStep = nullptr;
    _onEnd = nullptr;
    block(false);
}

} // namespace sl
