#pragma once
// The consent flow and the tracking gate, as start-up waits for them before the ads begin.
#include <functional>

namespace sl {

class IConsent {
public:
    virtual ~IConsent() = default;

    // `done` runs once the consent flow has ended; some platforms answer more than once.
    virtual void init(std::function<void()> done) = 0;
    // `done` runs when the tracking gate has answered.
    virtual void checkTracking(std::function<void()> done) = 0;
};

} // namespace sl
