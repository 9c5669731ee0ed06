#pragma once
// The content server's addresses. The origin is the setting "contentHost" (https), unless the
// command line gave another one for this run (kept in the app context).
#include <string>

namespace sl {

class HttpConstants {
public:
    // origin + "/sumlace_res/android/v6/"
    static std::string ResServerUrlBase();
    static std::string origin();
    // Empty: back to the setting.
    static void setOriginOverride(std::string origin);
};

} // namespace sl
