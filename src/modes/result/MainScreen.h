#pragma once
// The board's screen's operations as the result screens call them; a result screen opened
// without one (a test, a developer panel) only logs.
namespace sl {

class IBoardScreen;

namespace MainScreen {
void onHome(IBoardScreen* gc);
void hideMergeMain(IBoardScreen* gc);
void onClickDailyChallenge(IBoardScreen* gc);
} // namespace MainScreen

} // namespace sl
