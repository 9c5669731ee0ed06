#pragma once
// Is a network up? The answer of the platform's last reachability check; asking also starts a
// fresh check in the background (at most one every few seconds), so the next answer is current.
#include <string>

namespace sl {

class NetworkUtil {
public:
    static bool isNetworkConnected();
    // "noInternet", "cellular", "wifi", else "unknow".
    static std::string getNetWorkType();
};

} // namespace sl
