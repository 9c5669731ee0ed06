/*
 * Answers from the last known reachability and limits how often asking starts a new check.
 */
#include "foundation/core/NetworkUtil.h"

#include <chrono>

#include "platform/device/Reachability.h"

namespace sl {
namespace {

void refreshNowAndThen() {
    using Steady = std::chrono::steady_clock;
    static Steady::time_point last{};
    static bool asked = false;
    const auto now = Steady::now();
    // The flag lets the first call through whatever the steady clock reads; later calls within
    // three seconds of the last refresh start none.
    if (asked && now - last < std::chrono::seconds(3)) return;
    asked = true;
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
