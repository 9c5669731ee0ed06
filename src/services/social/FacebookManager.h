#pragma once
// The social-network bridge, as far as the main screen and the retention check call it so far:
// the SDK counts as initialised at once, and retention app events go to the social stand-in.
#include <functional>

#include "foundation/core/Singleton.h"

namespace sl {

class FacebookManager : public Singleton<FacebookManager> {
public:
    // callback(1): ready; it runs before the call returns.
    void initFacebookSDK(const std::function<void(int)>& callback);
    void logRetentionEvent(int day);

private:
    friend class Singleton<FacebookManager>;
    FacebookManager() = default;
};

} // namespace sl
