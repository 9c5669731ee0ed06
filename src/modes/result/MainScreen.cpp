/*
 * Forwards three result-screen actions to the given GameController and turns a null controller
 * into a logged warning, so that callers need no null test of their own.
 */
#include "modes/result/MainScreen.h"

#include "modes/game/GameController.h"
#include "platform/core/Log.h"

namespace sl::MainScreen {

void onHome(GameController* gc) {
    if (gc) gc->onHome();
    else Log::warning("[Result] onHome: no main screen");
}

void hideMergeMain(GameController* gc) {
    if (gc) gc->hideMergeMain();
    else Log::warning("[Result] hideMergeMain: no main screen");
}

void onClickDailyChallenge(GameController* gc) {
    if (gc) gc->onClickDailyChallenge();
    else Log::warning("[Result] onClickDailyChallenge: no main screen");
}

} // namespace sl::MainScreen
