/*
 * Starts analytics and forwards game records: a record that yields events has each one sent
 * through LogManager in order, while one that yields none only writes its log line.
 */
#include "services/analytics/AnalyticsService.h"

#include "platform/core/Log.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"

namespace sl {

void AnalyticsService::init() { FirebaseManager::Instance().Init(); }
void AnalyticsService::checkRetentionEvent() { LogManager::Instance().checkRetentionEvent(); }

void AnalyticsService::log(const LogEvent& record) {
    const std::vector<AnalyticsEvent> events = record.events();
    if (events.empty()) Log::info(record.line());
    for (const AnalyticsEvent& e : events) LogManager::Instance().send(e);
}

} // namespace sl
