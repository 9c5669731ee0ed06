#pragma once
// The consent flow and the tracking gate, as start-up waits for them before the ads begin, and
// the privacy options that the settings offer.
#include <functional>

namespace sl {

class IConsent {
public:
    virtual ~IConsent() = default;

    // `done` runs once the consent flow has ended; some platforms answer more than once.
    virtual void init(std::function<void()> done) = 0;
    // `done` runs when the tracking gate has answered.
    virtual void checkTracking(std::function<void()> done) = 0;

    // Whether the settings must offer a privacy-options entry.
    virtual bool isPrivacyOptionsRequired() = 0;
    // Shows the privacy-options form; `done` runs once it has gone (or could not show).
    virtual void showPrivacyOptionsForm(std::function<void()> done) = 0;
};

} // namespace sl
