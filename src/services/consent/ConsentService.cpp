/*
 * Forwards each consent call to the GdprManager singleton, to its static privacy calls or to
 * ATTrackingCheck. The class holds no state, so one instance answers like another.
 */
#include "services/consent/ConsentService.h"

#include "services/consent/GdprManager.h"

namespace sl {

void ConsentService::init(std::function<void()> done) { GdprManager::Instance().Init(std::move(done)); }
void ConsentService::checkTracking(std::function<void()> done) { ATTrackingCheck::CheckATT(done); }
bool ConsentService::isPrivacyOptionsRequired() { return GdprManager::IsPrivacyOptionsRequired(); }
void ConsentService::showPrivacyOptionsForm(std::function<void()> done) {
    GdprManager::ShowPrivacyOptionsForm(std::move(done));
}

} // namespace sl
