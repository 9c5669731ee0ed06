/*
 * Looks up each web address in AppSettings on every call and keeps no copy, using a key spelled
 * the same as the method.
 */
#include "foundation/core/Config.h"

#include "platform/core/AppSettings.h"

namespace sl {

std::string Config::privacyUrl() { return AppSettings::getString("privacyUrl"); }
std::string Config::termsUrl() { return AppSettings::getString("termsUrl"); }
std::string Config::googleplayUrl() { return AppSettings::getString("googleplayUrl"); }
std::string Config::appstoreUrl() { return AppSettings::getString("appstoreUrl"); }
std::string Config::fbHomePageUrl() { return AppSettings::getString("fbHomePageUrl"); }

} // namespace sl
