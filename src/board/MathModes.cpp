// The one way onto the board and the start sequence every mode shares; the named entry points
// that forward to it; the enter and leave animations. What differs between the modes (keys,
// difficulties, analytics, the win, the mistakes) is the mode's.
#include "board/MathController.h"
#include "platform/anim/Timers.h"
#include "platform/core/Log.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

namespace {

void setCoverAlpha(Image* cover, float a) {
    Color c = cover->color();
    c.a = a;
    cover->setColor(c);
}

// A null screen gives a null source, which the entry points turn into a null mode; enterBoard then
// logs it and starts nothing.
IModeSource* modesOf(const BoardScreenRef& screen) { return screen ? &screen->modes() : nullptr; }

} // namespace

// Refusing null here keeps a mode that is already set in place, which matters because the
// forwarding methods below use _mode without a test.
void MathController::setMode(std::shared_ptr<GameMode> mode) {
    if (!mode) {
        Log::error("[MathController] a board was given no mode; it keeps the one it has");
        return;
    }
    _mode = std::move(mode);
    if (mistakeLabel) mistakeLabel->node()->setActive(_mode->showsMistakes());
}

int MathController::levelType() const { return _mode->levelType(); }

std::string MathController::getLogLevelId() const { return _mode->logLevelId(); }

void MathController::showBanner() { _mode->showBanner(); }

void MathController::settleWin() { _mode->settleWin(); }

// --- entering and leaving the board ---

void MathController::enterBoard(std::shared_ptr<GameMode> mode, const BoardEntry& entry, BoardScreenRef screen) {
    // Tested before _screen is replaced, so a refused start leaves the current screen and mode as
    // they were.
    if (!mode) {
        Log::error("[MathController] a board was started with no mode; nothing is played");
        return;
    }
    _screen = std::move(screen);
    setMode(std::move(mode));
    // The mode may hand the board on to another while it starts.
    std::shared_ptr<GameMode> starting = _mode;
    // The tutorial lays out its own fixed board, so it skips boardStart, the enter animation and
    // the restore; the true tells its mode that the board is a new one.
    if (starting->isTutorial()) {
        showGuideBoard();
        starting->started(*this, entry, true);
        return;
    }
    startBoard(entry);
}

// The mode first decides how to start, then the board is emptied, filled and labelled, and started
// comes last, when the mode can rely on a complete board. The local pointer keeps this mode alive
// through all of it, even if the board is handed to another.
void MathController::startBoard(const BoardEntry& entry) {
    std::shared_ptr<GameMode> mode = _mode;
    const BoardStart start = mode->boardStart(*this, entry);
    if (start.enterAnim) enterAnim();
    _gameKey = start.gameKey;
    _difficult = start.difficult;
    init();
    // With an enter animation the banner waits until the cover has faded; without one nothing else
    // in this start would show it.
    if (!start.enterAnim) showBanner();
    if (start.restore) {
        recoverFromLocal(_gameKey);
    } else {
        generateNewMap();
        refreshDifficult();
    }
    if (mode->showsClock()) refreshTime();
    if (isEndless()) {
        if (endlessNode) endlessNode->setActive(true);
        if (endlessTitleNode) endlessTitleNode->setActive(true);
        refreshLife();
        refreshEndlessScore();
    }
    if (mode->showsMistakes()) refreshMistake();
    // The last argument is true for a newly generated board and false for a restored one.
    mode->started(*this, entry, !start.restore);
}

void MathController::enterAnim() {
    if (IBoardScreen* from = _screen.get()) from->fadeOut(0.3f);
    Ref<MathController> self(this);
    // Owned by the board's node: init, which follows, cancels the board's own timers.
    Timers::after(node(), 0.3f, [self] {
        if (!self) return;
        self->node()->setActive(true);
        Image* cover = self->screenImage.get();
        auto ended = [self] {
            if (!self) return;
            if (self->screenImage) self->screenImage->node()->setActive(false);
            self->showBanner();
            // A board restored already solved goes straight to the game-over check and skips
            // afterEnter. The flag is cleared first, so one restore leads to one check.
            if (self->_restoredSolved) {
                self->_restoredSolved = false;
                self->checkGameOver();
                return;
            }
            std::shared_ptr<GameMode> mode = self->_mode;
            mode->afterEnter(*self);
        };
        // Without a cover there is no fade to wait for, and the closing steps run at once.
        if (!cover) {
            ended();
            return;
        }
        cover->node()->setActive(true);
        setCoverAlpha(cover, 1.f);
        WidgetTweens::fade(cover, 0.f, 0.5f).onComplete(ended);
    });
}

void MathController::onClickSetting() {
    onClickPause();
    Ref<MathController> self(this);
    auto resume = [self] {
        if (self) self->onClickResume();
    };
    _mode->openSettings(resume);
}

void MathController::onClickTheme() {
    if (Node* anchor = themeNode.get()) _mode->openThemeTip(anchor->position());
}

// Leaving has two stages: onLeave runs at once, while the board is still up, and onLeft only after
// the cover has closed over 0.3 s and the board's node is off. Clearing _start first makes the
// hint button ignore taps during the fade.
void MathController::onClickBack() {
    _start = false;
    // A judgement under way ends here, and with it the block on touches.
    _submitSequence.cancel();
    _mode->onLeave(*this);
    Ref<MathController> self(this);
    auto leave = [self] {
        if (!self) return;
        // Held locally because onLeft may start something that replaces _mode while the call is
        // still running.
        std::shared_ptr<GameMode> mode = self->_mode;
        if (IBoardScreen* from = self->_screen.get()) from->fadeIn(0.5f);
        if (self->screenImage) self->screenImage->node()->setActive(false);
        self->node()->setActive(false);
        mode->onLeft(*self);
    };
    Image* cover = screenImage.get();
    if (!cover) {
        leave();
        return;
    }
    cover->node()->setActive(true);
    setCoverAlpha(cover, 0.f);
    WidgetTweens::fade(cover, 1.f, 0.3f).onComplete(leave);
}

// --- the entry points ---

void MathController::startNewGame(BoardScreenRef gameController, int difficult) {
    IModeSource* modes = modesOf(gameController);
    enterBoard(modes ? modes->classicMode() : nullptr, {BoardEntry::Kind::New, difficult, {}}, gameController);
}

// The 1 only fills the entry's difficulty field; the board plays at the difficulty that boardStart
// returns.
void MathController::continueGame(BoardScreenRef gameController, const std::string& gameKey) {
    IModeSource* modes = modesOf(gameController);
    enterBoard(modes ? modes->classicMode() : nullptr, {BoardEntry::Kind::Continue, 1, gameKey}, gameController);
}

// Replays whatever mode the board has now, not just the classic one, on the same screen.
// enterBoard takes both by value, so moving them back into the members they came from is harmless.
void MathController::restartNewGame() { enterBoard(_mode, {BoardEntry::Kind::Restart, 1, {}}, _screen); }

// The key and date go into the mode itself, so the entry stays at its defaults; the postcard game
// below passes its page and level the same way.
void MathController::startDailyChallenge(BoardScreenRef gameController, const std::string& dailyKey, int64_t dateTime) {
    IModeSource* modes = modesOf(gameController);
    enterBoard(modes ? modes->dailyChallengeMode(dailyKey, dateTime) : nullptr, {}, gameController);
}

void MathController::startPostCardGame(BoardScreenRef gameController, int activityId, const std::string& activityName,
                                       int page, int levelIndex, int difficult) {
    IModeSource* modes = modesOf(gameController);
    enterBoard(modes ? modes->postCardMode(activityId, activityName, page, levelIndex, difficult) : nullptr, {},
               gameController);
}

void MathController::startEndlessGame(BoardScreenRef gameController) {
    IModeSource* modes = modesOf(gameController);
    enterBoard(modes ? modes->endlessMode() : nullptr, {}, gameController);
}

void MathController::startGuide(BoardScreenRef gameController) {
    IModeSource* modes = modesOf(gameController);
    enterBoard(modes ? modes->tutorialMode() : nullptr, {}, gameController);
}

} // namespace sl
