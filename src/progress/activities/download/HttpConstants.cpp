/*
 * Builds the base address for content from the server's origin and the app version; an origin set
 * for this run goes before the stored setting.
 */
#include "progress/activities/download/HttpConstants.h"

#include "foundation/core/Config.h"
#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"

namespace sl {
namespace {
struct OriginOverride {
    std::string origin;
};
std::string& originOverride() { return AppContext::current().get<OriginOverride>().origin; }
} // namespace

std::string HttpConstants::origin() {
    // Slashes at the end are cut because ResServerUrlBase() adds its own.
    std::string o = originOverride().empty() ? AppSettings::getString("contentHost") : originOverride();
    while (!o.empty() && o.back() == '/') o.pop_back();
    return o;
}

std::string HttpConstants::ResServerUrlBase() {
    return origin() + "/sumlace_res/android/v" + std::to_string(Config::AppVersion) + "/";
}

void HttpConstants::setOriginOverride(std::string origin) { originOverride() = std::move(origin); }

} // namespace sl
