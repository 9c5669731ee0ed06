/*
 * Answers from the result Reachability already holds, and lets isNetworkConnected() also request a
 * new check, throttled per app context. getNetWorkType() requests none.
 */
#include "foundation/core/NetworkUtil.h"

#include <chrono>
#include <optional>

#include "platform/core/AppContext.h"
#include "platform/device/Reachability.h"

namespace sl {
namespace {

using Steady = std::chrono::steady_clock;

// When this context last asked for a check; none at first.
struct Throttle {
    std::optional<Steady::time_point> last;
};

void refreshNowAndThen() {
    auto& last = AppContext::current().get<Throttle>().last;
    const auto now = Steady::now();
    // An empty last lets the first call through. Calls at 0, 2 and 4 seconds refresh at 0 and 4.
    if (last && now - *last < std::chrono::seconds(3)) return;
    last = now;
    Reachability::refresh();
}

} // namespace

bool NetworkUtil::isNetworkConnected() {
    const bool up = Reachability::isConnected();
    refreshNowAndThen();
    return up;
}

std::string NetworkUtil::getNetWorkType() {
    switch (Reachability::kind()) {
    case NetworkKind::NoInternet: return "noInternet";
    case NetworkKind::Cellular: return "cellular";
    case NetworkKind::Wifi: return "wifi";
    default: return "unknow";
    }
}

} // namespace sl
