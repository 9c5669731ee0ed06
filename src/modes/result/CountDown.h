#pragma once
// The spinner that waits for a rewarded video: it shows the whole seconds left, turns once a
// second clockwise, hides itself when the time is over and then runs its callback.
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sl {

class CountDown : public ComponentOf<CountDown> {
public:
    Ref<Text> timeLabel;
    Ref<Node> countDownNode;

    // Ignored while running.
    void start(int time, std::function<void()> callback);
    // Stops and hides without running the callback.
    void stop();
    bool running() const { return _start; }
    float elapsed() const { return _time; }

    void update() override;
    std::string typeName() const override { return "CountDown"; }

private:
    float _time = 0;
    bool _start = false;
    int _totalTime = 0;
    std::function<void()> _callback;
};

} // namespace sl
