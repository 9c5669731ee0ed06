// The entry points of the game's modes, and the enter and leave animations every mode shares.
// Each entry point asks the main screen for its mode (IModeSource) and hands the board over to
// it; what differs between the modes (keys, difficulties, analytics, the win, the mistakes) is
// the mode's.
#include "board/IModeSource.h"
#include "board/MathController.h"
#include "platform/anim/Timers.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

namespace {

IModeSource* sourceOf(Component* gameController) { return dynamic_cast<IModeSource*>(gameController); }

void setCoverAlpha(Image* cover, float a) {
    Color c = cover->color();
    c.a = a;
    cover->setColor(c);
}

} // namespace

void MathController::setMode(std::shared_ptr<GameMode> mode) {
    _mode = mode ? std::move(mode) : std::make_shared<GameMode>();
    if (mistakeLabel) mistakeLabel->node()->setActive(_mode->showsMistakes());
}

int MathController::levelType() const { return _mode->levelType(); }

std::string MathController::getLogLevelId() const { return _mode->logLevelId(); }

void MathController::showBanner() { _mode->showBanner(); }

void MathController::settleWin() { _mode->settleWin(); }

// --- entering and leaving the board ---

void MathController::enterMode(Component* gameController, std::shared_ptr<GameMode> mode, const BoardEntry& entry) {
    _gameController = Ref<Component>(gameController);
    setMode(std::move(mode));
    // The mode may hand the board on to another while it starts.
    std::shared_ptr<GameMode> starting = _mode;
    starting->start(*this, entry);
}

void MathController::enterAnim() {
    _mode->hideHome(*this);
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
            if (self->_restoredSolved) {
                self->_restoredSolved = false;
                self->checkGameOver();
                return;
            }
            std::shared_ptr<GameMode> mode = self->_mode;
            mode->afterEnter(*self);
        };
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

void MathController::onClickBack() {
    _start = false;
    _mode->onLeave(*this);
    Ref<MathController> self(this);
    auto leave = [self] {
        if (!self) return;
        std::shared_ptr<GameMode> mode = self->_mode;
        mode->showHome(*self);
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

void MathController::startNewGame(Component* gameController, int difficult) {
    IModeSource* source = sourceOf(gameController);
    enterMode(gameController, source ? source->classicMode() : nullptr, {BoardEntry::Kind::New, difficult, {}});
}

void MathController::continueGame(Component* gameController, const std::string& gameKey) {
    IModeSource* source = sourceOf(gameController);
    enterMode(gameController, source ? source->classicMode() : nullptr, {BoardEntry::Kind::Continue, 1, gameKey});
}

void MathController::restartNewGame() {
    Component* gameController = _gameController.get();
    IModeSource* source = sourceOf(gameController);
    enterMode(gameController, source ? source->classicMode() : nullptr, {BoardEntry::Kind::Restart, 1, {}});
}

void MathController::startDailyChallenge(Component* gameController, const std::string& dailyKey, int64_t dateTime) {
    IModeSource* source = sourceOf(gameController);
    enterMode(gameController, source ? source->dailyChallengeMode(dailyKey, dateTime) : nullptr, {});
}

void MathController::startPostCardGame(Component* gameController, int activityId, const std::string& activityName,
                                       int page, int levelIndex, int difficult) {
    IModeSource* source = sourceOf(gameController);
    enterMode(gameController,
              source ? source->postCardMode(activityId, activityName, page, levelIndex, difficult) : nullptr, {});
}

void MathController::startEndlessGame(Component* gameController) {
    IModeSource* source = sourceOf(gameController);
    enterMode(gameController, source ? source->endlessMode() : nullptr, {});
}

void MathController::startGuide(Component* gameController) {
    IModeSource* source = sourceOf(gameController);
    enterMode(gameController, source ? source->tutorialMode() : nullptr, {});
}

} // namespace sl
