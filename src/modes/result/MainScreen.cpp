/*
 * Forwards calls to the board's screen; a null pointer is allowed and just logs a warning, so a
 * result screen's leaving sequence can still reach its Close.
 */
#include "modes/result/MainScreen.h"

#include "board/IBoardScreen.h"
#include "platform/core/Log.h"

namespace sl::MainScreen {

void onHome(IBoardScreen* gc) {
    if (gc) gc->onHome();
    else Log::warning("[Result] onHome: no main screen");
}

void hideMergeMain(IBoardScreen* gc) {
    if (gc) gc->hideMergeMain();
    else Log::warning("[Result] hideMergeMain: no main screen");
}

void onClickDailyChallenge(IBoardScreen* gc) {
    if (gc) gc->onClickDailyChallenge();
    else Log::warning("[Result] onClickDailyChallenge: no main screen");
}

} // namespace sl::MainScreen
