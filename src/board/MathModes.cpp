// The modes won by filling the board (classic, daily challenge, post-card level), the entry of
// the endless run and the first-run board: each entry point with its save key and analytics
// call, the enter and leave animations, the daily mistakes and what a win records.
// Managers above the board are reached through GameHooks.
#include "board/BoardHooks.h"
#include "board/MathController.h"
#include "board/game/GameController.h"
#include "board/game/GameHooks.h"
#include "board/popups/RetryConfirmController.h"
#include "board/result/NoAdController.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/Util.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "platform/anim/Timers.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

namespace {

GameHooks& hooks() { return GameHooks::get(); }

const std::vector<int> DAILY_DIFFICULTY_VALUES = {1, 2, 3, 4};
const std::vector<int> DAILY_DIFFICULTY_WEIGHTS = {1, 2, 5, 2};

// Six patterns of five stages, in the order A B C D E F, B C D E F, C D E F, D E F, E F, F.
const std::vector<int>& endlessStageDifficulty() {
    static const std::vector<int> table = [] {
        const int patterns[6][5] = {{1, 1, 1, 1, 2}, {1, 1, 1, 2, 2}, {1, 1, 2, 2, 3},
                                    {1, 1, 2, 3, 3}, {1, 1, 2, 3, 4}, {1, 2, 3, 4, 4}};
        std::vector<int> t;
        for (int from = 0; from < 6; ++from)
            for (int p = from; p < 6; ++p) t.insert(t.end(), patterns[p], patterns[p] + 5);
        return t;
    }();
    return table;
}

GameController* asGame(const Ref<Component>& c) { return dynamic_cast<GameController*>(c.get()); }

void setCoverAlpha(Image* cover, float a) {
    Color c = cover->color();
    c.a = a;
    cover->setColor(c);
}

} // namespace

void installBoardModeHooks() {
    BoardHooks& b = BoardHooks::get();
    b.onWin = [](MathController& board) { board.onModeWin(); };
    b.refreshMistake = [](MathController& board) { board.refreshModeMistake(); };
    b.confirmRetry = [](std::function<void(bool)> answer) {
        if (UIManager::InstanceExists()) RetryConfirmController::createAndPopup(std::move(answer));
        else if (answer) answer(true);
    };
    b.openNoAd = [](std::function<void()> callback, std::function<void()> closeCallback) {
        // A popup that cannot open must not leave the board paused.
        if (UIManager::InstanceExists() && NoAdController::createAndPopup(callback, closeCallback)) return;
        if (closeCallback) closeCallback();
    };
}

int MathController::getEndlessDifficult(int stage) {
    const auto& t = endlessStageDifficulty();
    const int n = static_cast<int>(t.size());
    return t[static_cast<size_t>(std::max(0, stage - 1) % n)];
}

int MathController::levelType() const {
    if (_isEndless) return 3;
    if (_postCard) return 2;
    if (_dailyChallenge) return 1;
    return 0;
}

std::string MathController::getLogLevelId() const {
    const int type = levelType();
    if (type == 0 || type == 3) return std::to_string(hooks().startLevelsByType ? hooks().startLevelsByType(type) : 0);
    if (_dailyChallenge) return _dailyKey;
    if (type == 2) return format("{0}_{1}_{2}", _activityId, _page, _levelIndex);
    return {};
}

void MathController::showBanner() {
    const int level = hooks().curLevel ? hooks().curLevel() : 0;
    if (level > 5)
        if (auto& fn = hooks().showBanner) fn();
}

// --- entering and leaving the board ---

void MathController::enterAnim() {
    if (GameController* gc = asGame(_gameController)) gc->fadeOut(0.3f);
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
            if (self->_isEndless && !GuideUtil::IsGuideFinished(GuideStep::GuideEndless)) {
                if (auto& fn = hooks().openEndlessDes) fn();
                GuideUtil::SetGuideFinished(GuideStep::GuideEndless);
            }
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
    if (auto& open = hooks().openBoardSettings) open(resume);
    else resume();
}

void MathController::onClickBack() {
    _start = false;
    if (_dailyChallenge) EventManager::Instance().TriggerEvent(EventManager::Keys::DailyChallengeGoHome);
    if (auto& fn = hooks().hideBanner) fn();
    Ref<MathController> self(this);
    auto leave = [self] {
        if (!self) return;
        if (GameController* gc = asGame(self->_gameController)) gc->fadeIn(0.5f);
        if (self->screenImage) self->screenImage->node()->setActive(false);
        self->node()->setActive(false);
        if (self->_postCard) {
            EventManager::Instance().TriggerEvent(EventManager::Keys::PostCardLevelExit);
            self->_activityId = 0;
            self->_activityName.clear();
        }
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

// --- classic ---

void MathController::startNewGame(Component* gameController, int difficult) {
    _gameController = Ref<Component>(gameController);
    _difficult = difficult;
    _gameKey = GameController::normalLevelKey;
    enterAnim();
    init(gameController);
    generateNewMap();
    refreshTime();
    if (auto& fn = hooks().classicLevelEnter) fn(difficult);
    if (auto& fn = hooks().logLevelEnter) fn(getLogLevelId(), difficult, 0, "Play", 0, _mathInfo);
}

void MathController::continueGame(Component* gameController, const std::string& gameKey) {
    _gameController = Ref<Component>(gameController);
    _gameKey = gameKey;
    enterAnim();
    init(gameController);
    recoverFromLocal(gameKey);
    refreshTime();
    if (auto& fn = hooks().logLevelEnter)
        fn(getLogLevelId(), _difficult, 0, _timeSecond > 0 ? "Continue" : "Play", _timeSecond, _mathInfo);
}

void MathController::restartNewGame() {
    init(_gameController.get());
    showBanner();
    generateNewMap();
    refreshTime();
    if (auto& fn = hooks().classicLevelEnter) fn(_difficult);
    if (auto& fn = hooks().logLevelEnter) fn(getLogLevelId(), _difficult, 0, "Play", 0, _mathInfo);
}

// --- daily challenge ---

void MathController::startDailyChallenge(Component* gameController, const std::string& dailyKey, int64_t dateTime) {
    _gameController = Ref<Component>(gameController);
    enterAnim();
    init(gameController);
    _dateTime = dateTime;
    setDailyChallenge(true, dailyKey);
    _gameKey = std::string(DAILY_MAP_KEY) + dailyKey;
    std::string enterType;
    if (LocalStorage::GetString(_gameKey).empty()) {
        _difficult = Util::getRandomValueWithWeight(DAILY_DIFFICULTY_VALUES, DAILY_DIFFICULTY_WEIGHTS);
        LocalStorage::SetInt(dailyKey, _difficult);
        generateNewMap();
        refreshDifficult();
        if (auto& fn = hooks().dailyLevelEnter) fn();
        enterType = "Play";
    } else {
        // A save that proves unreadable starts a new board at the day's drawn difficulty.
        _difficult = LocalStorage::GetInt(dailyKey, _difficult);
        recoverFromLocal(_gameKey);
        enterType = "Continue";
    }
    refreshTime();
    if (mistakeLabel) mistakeLabel->node()->setActive(true);
    refreshMistake();
    if (auto& fn = hooks().logDailyChallengeEnter) fn(_dailyKey, _difficult, enterType, _timeSecond, _mathInfo);
}

void MathController::refreshModeMistake() {
    if (!_dailyChallenge) return;
    const bool over = isWon() || _restoredSolved;
    if (mistakeLabel)
        mistakeLabel->setText(format("{0}:{1}/{2}", LocaleManager::L(EnumTextKey::common_mistake), mistakeCount(),
                                     mistakeLimit));
    if (mistakeCount() < mistakeLimit || _failedOpen || over) return;
    _failedOpen = true;
    Ref<MathController> self(this);
    auto answer = [self](bool revive) {
        if (!self) return;
        self->_failedOpen = false;
        if (revive) {
            self->_state.setMistakes(std::max(0, self->_state.mistakes() - 1));
            self->refreshMistake();
            self->setNeedSaveToLocal();
            return;
        }
        self->resetView();
        if (auto& fn = hooks().clearDailyStreak) fn();
        if (auto& fn = hooks().dailyLevelEnter) fn();
        if (auto& fn = hooks().logDailyChallengeEnter)
            fn(self->_dailyKey, self->_difficult, "restart", 0, self->_mathInfo);
    };
    if (auto& fn = hooks().openFailed) fn(1, answer);
    else answer(false);
}

// --- post-card level ---

void MathController::startPostCardGame(Component* gameController, int activityId, const std::string& activityName,
                                       int page, int levelIndex, int difficult) {
    _gameController = Ref<Component>(gameController);
    enterAnim();
    init(gameController);
    _activityId = activityId;
    _activityName = activityName;
    _page = page;
    _levelIndex = levelIndex;
    setPostCard(true);
    _gameKey = format("{0}_{1}_{2}_{3}", activityName, activityId, page, levelIndex);
    bool isNew = false;
    if (LocalStorage::GetString(_gameKey).empty()) {
        _difficult = difficult;
        generateNewMap();
        refreshDifficult();
        if (auto& fn = hooks().addStartLevels) fn(2);
        isNew = true;
    } else {
        _difficult = difficult;
        recoverFromLocal(_gameKey);
    }
    refreshTime();
    if (auto& fn = hooks().logPostCardPlay)
        fn(activityId, page, levelIndex, difficult, isNew, _timeSecond, _mathInfo);
}

// --- endless entry and the first-run board ---

void MathController::startEndlessGame(Component* gameController) {
    _gameController = Ref<Component>(gameController);
    enterAnim();
    init(gameController);
    setEndless(true);
    _gameKey = "endless";
    const int stage = hooks().endlessStage ? hooks().endlessStage() : 0;
    bool isNew = false;
    if (LocalStorage::GetString(_gameKey).empty()) {
        _difficult = getEndlessDifficult(stage);
        generateNewMap();
        refreshDifficult();
        isNew = true;
    } else {
        _difficult = getEndlessDifficult(stage);
        recoverFromLocal(_gameKey);
    }
    if (timeView) timeView->setActive(false);
    if (endlessView) endlessView->setActive(true);
    if (endlessTitle) endlessTitle->setActive(true);
    if (auto& fn = hooks().logEndlessEnter)
        fn(stage, hooks().endlessScore ? hooks().endlessScore() : 0, _difficult, isNew, _timeSecond, _mathInfo);
}

// startGuide and the rest of the first-run board: MathGuide.cpp.

// --- a win ---

void MathController::settleWin() {
    if (!_winSettle) return;
    auto settle = std::move(_winSettle);
    _winSettle = nullptr;
    settle();
}

void MathController::onModeWin() {
    if (_guide) {
        guideSolved();
        return;
    }
    if (_isEndless) {
        if (auto& fn = hooks().addCurLevel) fn();
        if (auto& fn = hooks().hideBanner) fn();
        return;
    }
    const int seconds = _timeSecond;
    const int difficult = _difficult;
    int difficultLevel = 0;
    // The win's records and the removal of its save are one write: a crash at any instant
    // leaves either the board to win again or the win counted once, never both.
    LocalStorage::Transaction([&] {
        if (auto& fn = hooks().addCurLevel) fn();
        if (_dailyChallenge) {
            if (auto& fn = hooks().dailyLevelComplete) fn(mistakeCount() > 0, seconds);
        } else if (_postCard) {
            if (auto& fn = hooks().addCompleteLevels) fn();
        } else {
            difficultLevel = hooks().addLevelByDifficult ? hooks().addLevelByDifficult(difficult) : 0;
            if (auto& fn = hooks().classicLevelComplete) fn(difficult, seconds);
        }
        LocalStorage::DeleteKey(_gameKey);
        // The finished game's seconds would otherwise be shown and restored with the next board.
        LocalStorage::DeleteKey(_gameKey + kTimeSuffix);
        if (_dailyChallenge) {
            if (auto& fn = hooks().setDailyFinish) fn(_dailyKey, _dateTime);
        } else if (_postCard) {
            if (auto& fn = hooks().finishPostCardLevel) fn(_activityId, _page, _levelIndex);
        }
    });
    if (auto& fn = hooks().hideBanner) fn();
    Ref<MathController> self(this);
    if (_dailyChallenge) {
        Timers::after(this, 0.1f, [self, seconds, difficult] {
            if (!self) return;
            if (auto& fn = hooks().openDailyComplete)
                fn(asGame(self->_gameController), *self, self->_dateTime, difficult, seconds);
        });
    } else if (_postCard) {
        const int id = _activityId, page = _page, level = _levelIndex;
        _winSettle = [this] {
            _activityId = 0;
            _activityName.clear();
        };
        Timers::after(this, 0.1f, [self, seconds, difficult, id, page, level] {
            if (!self) return;
            if (auto& fn = hooks().openPostCardComplete) fn(asGame(self->_gameController), *self, difficult, seconds);
            self->settleWin();
            if (auto& fn = hooks().logPostCardWin) fn(id, page, level, difficult, seconds);
        });
    } else {
        Timers::after(this, 0.1f, [self, seconds, difficult] {
            if (!self) return;
            if (auto& fn = hooks().openLevelComplete) fn(asGame(self->_gameController), *self, difficult, seconds);
        });
    }
    if (auto& fn = hooks().logLevelComplete)
        fn(getLogLevelId(), levelType(), seconds, difficult, _dailyChallenge || _postCard ? 0 : difficultLevel,
           usedHint(), _mathInfo);
}

} // namespace sl
