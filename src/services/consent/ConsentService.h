#pragma once
// The consent seam over GdprManager, its privacy options and the tracking gate.
#include "progress/seams/IConsent.h"

namespace sl {

class ConsentService : public IConsent {
public:
    void init(std::function<void()> done) override;
    void checkTracking(std::function<void()> done) override;
    bool isPrivacyOptionsRequired() override;
    void showPrivacyOptionsForm(std::function<void()> done) override;
};

} // namespace sl
