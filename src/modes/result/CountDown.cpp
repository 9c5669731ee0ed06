/*
 * Adds up frame time from start() until the total is reached, then hides the node and runs the
 * callback from inside update().
 */
#include "modes/result/CountDown.h"

#include <cmath>

#include "platform/anim/Time.h"
#include "platform/scene/Node.h"

namespace sl {

void CountDown::start(int time, std::function<void()> callback) {
    if (_start) return;
    _totalTime = time;
    _callback = std::move(callback);
    _time = 0;
    _start = true;
    node()->setActive(true);
    if (timeLabel) timeLabel->setText(std::to_string(time));
}

void CountDown::stop() {
    _start = false;
    node()->setActive(false);
}

void CountDown::update() {
    if (!_start) return;
    const float dt = Time::deltaTime();
    _time += dt;
    if (_time >= static_cast<float>(_totalTime)) {
        // Cleared before the callback, since start() does nothing while the flag is set.
        _start = false;
        node()->setActive(false);
        // Taken first: the callback may start the countdown again.
        auto callback = _callback;
        if (callback) callback();
    }
    // Rounded up: of 5 seconds, 0.1 elapsed still shows 5 and 4.2 elapsed shows 1.
    if (timeLabel) timeLabel->setText(std::to_string(static_cast<int>(std::ceil(_totalTime - _time))));
    if (Node* spinner = countDownNode.get()) spinner->setLocalEulerZ(spinner->localEulerZ() - 360.f * dt);
}

} // namespace sl
