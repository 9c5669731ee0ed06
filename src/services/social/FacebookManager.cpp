/*
 * Reports readiness to the caller synchronously with code 1, and sends each retention day as an
 * app event named like "fb_mobile_d2_retention" before logging it.
 */
#include "services/social/FacebookManager.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/sdk/SdkServices.h"

namespace sl {

void FacebookManager::initFacebookSDK(const std::function<void(int)>& callback) {
    if (callback) callback(1);
}

void FacebookManager::logRetentionEvent(int day) {
    SdkServices::social().logAppEvent(format("fb_mobile_d{0}_retention", day), std::nullopt, {});
    Log::info(format("logRetentionEvent : {0}", day));
}

} // namespace sl
