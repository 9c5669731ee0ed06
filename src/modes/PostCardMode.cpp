/*
 * Plays one post-card level: boardStart names the save and chooses between restoring and building,
 * and a filled board goes through winFilledBoard, which calls recordWin, recordFinished and
 * openResult in that order. The save key, the log id and the finished level are all read from the
 * activity's fields, so these must stay set until then. The delayed result step or leaving the
 * board clears them.
 */
#include "modes/PostCardMode.h"

#include "board/MathController.h"
#include "foundation/core/EventManager.h"
#include "modes/result/PostCardLevelCompleteController.h"
#include "modes/result/ResultItemMap.h"
#include "progress/activities/ActivityManager.h"
#include "progress/seams/Seams.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/anim/Timers.h"
#include "platform/core/Format.h"

namespace sl {

BoardStart PostCardMode::boardStart(const MathController& board, const BoardEntry&) {
    // Activity "Sea" with id 7, page 2, level 3 is saved under "Sea_7_2_3"; changing the pattern
    // would orphan the saves already on a device.
    BoardStart start{format("{0}_{1}_{2}_{3}", _activityName, _activityId, _page, _levelIndex), _difficult, false, true};
    start.restore = hasSave(board, start.gameKey);
    return start;
}

void PostCardMode::started(MathController& board, const BoardEntry&, bool isNew) {
    if (isNew) StatisticsManager::Instance().addStartLevels(2);
    Seams::analytics().log(
        PostCardPlayEvent{_activityId, _page, _levelIndex, _difficult, isNew, board.timeSecond(), board.mathInfo()});
}

std::string PostCardMode::logLevelId() const { return format("{0}_{1}_{2}", _activityId, _page, _levelIndex); }

void PostCardMode::forgetActivity() {
    _activityId = 0;
    _activityName.clear();
}

void PostCardMode::settleWin() {
    // Without a win waiting, the activity is still in play and must not be forgotten; the flag
    // also makes a second call do nothing.
    if (!_winSettling) return;
    _winSettling = false;
    forgetActivity();
}

void PostCardMode::onLeft(MathController&) {
    EventManager::Instance().TriggerEvent(EventManager::Keys::PostCardLevelExit);
    forgetActivity();
}

int PostCardMode::recordWin(MathController&, int, int) {
    StatisticsManager::Instance().addCompleteLevels();
    return 0;
}

void PostCardMode::recordFinished(MathController&) {
    // By id, not as the open one: the level that completes the last card, or one won just as
    // the window closed, still counts.
    if (ActivityBase* a = ActivityManager::Instance().findActivity(_activityId)) a->finishLevel(_page, _levelIndex);
}

void PostCardMode::openResult(MathController& board, int seconds, int difficult) {
    // Copied because settleWin sets _activityId to 0 before the win event is logged.
    const int id = _activityId, page = _page, level = _levelIndex;
    _winSettling = true;
    Ref<MathController> b(&board);
    Timers::after(&board, 0.1f, [b, seconds, difficult, id, page, level] {
        if (!b) return;
        PostCardLevelCompleteController::createAndPopup(b->screen(), b.get(), resultItemMapOf(*b), difficult, seconds,
                                                        Seams::activityPart().postCardBackground());
        b->settleWin();
        Seams::analytics().log(PostCardWinEvent{id, page, level, difficult, seconds});
    });
}

} // namespace sl
