/*
 * Unpacks each event record into the plain arguments of a LogManager call, while init goes to
 * FirebaseManager. The events hold named fields but the reporters take long runs of ints, so the
 * order in each call has to follow the reporter's signature.
 */
#include "services/analytics/AnalyticsService.h"

#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"

namespace sl {

namespace {
LogManager& logs() { return LogManager::Instance(); }
} // namespace

void AnalyticsService::init() { FirebaseManager::Instance().Init(); }
void AnalyticsService::checkRetentionEvent() { logs().checkRetentionEvent(); }

void AnalyticsService::log(const LevelEnterEvent& e) {
    // The address of e.info is good only while the event lives, that is, during this call.
    logs().logLevelEnter(e.levelId, e.difficult, e.levelType, e.enterType, e.seconds, &e.info);
}

void AnalyticsService::log(const LevelCompleteEvent& e) {
    // Seconds come before the difficulty here, the other way round from the enter event.
    logs().logLevelComplete(e.levelId, e.levelType, e.seconds, e.difficult, e.difficultLevel, e.hints, &e.info);
}

void AnalyticsService::log(const DailyChallengeEnterEvent& e) {
    logs().logDailyChallengeEnter(e.dayKey, e.difficult, e.enterType, e.seconds, &e.info);
}

void AnalyticsService::log(const PostCardPlayEvent& e) {
    logs().logPostCardPlay(e.activityId, e.page, e.level, e.difficult, e.isNew ? 1 : 0, e.seconds, &e.info);
}

void AnalyticsService::log(const PostCardWinEvent& e) {
    logs().logPostCardWin(e.activityId, e.page, e.level, e.difficult, e.seconds);
}

void AnalyticsService::log(const ItemChangeEvent& e) {
    logs().logItemChange(e.itemType, e.reason, e.leftNum, e.changeNum, e.param);
}

void AnalyticsService::log(const CustomEvent& e) { logs().logCustomEvent(e.name); }

} // namespace sl
