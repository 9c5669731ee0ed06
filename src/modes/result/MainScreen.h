#pragma once
// The main screen's operations as the result screens call them; a screen opened without a main
// screen (a test, a developer panel) only logs.
namespace sl {

class GameController;

namespace MainScreen {
void onHome(GameController* gc);
void hideMergeMain(GameController* gc);
void onClickDailyChallenge(GameController* gc);
} // namespace MainScreen

} // namespace sl
