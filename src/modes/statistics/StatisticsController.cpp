/*
 * Fills the statistics panes and slides between them. refreshUI puts everything in place without
 * motion and reloads all numbers, while the click handlers store a new choice and animate towards
 * it. The chosen tab and difficulty decide every position, and the numbers are read again from the
 * managers at each refresh. Pane sizes are set once, by whichever of start and refreshUI runs
 * first. A reset asks for confirmation, clears the stored data and reloads only its own pane.
 */
#include "modes/statistics/StatisticsController.h"

#include "foundation/content/FontLoader.h"
#include "foundation/core/DeviceHelper.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/UITween.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/anim/Tween.h"
#include "platform/layout/ComponentRegistry.h"

namespace sl {

namespace {

// Distances between neighbouring tabs, panes and difficulty labels; the cursor formulas below turn
// an index into an x position with them.
constexpr float kTabStep = 293.f;
constexpr float kPaneStep = 960.f;
constexpr float kDifficultStep = 220.f;
constexpr float kMoveSeconds = 0.3f;
constexpr float kPadScale = 0.77f;
const Color kTabSelected(1, 1, 1, 1);
const Color kTabOther(172 / 255.f, 172 / 255.f, 172 / 255.f, 1);

void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->setText(text);
}
void setNumber(const Ref<Text>& label, int value) { setText(label, std::to_string(value)); }

void moveX(Node* n, float x, bool anim) {
    if (!n) return;
    // A slide still running from an earlier click would go on moving the node, so it is stopped
    // before either kind of move.
    TweenManager::killTarget(n, false);
    // Only x changes; y and z keep their present values.
    Vec3 p = n->localPosition();
    p.x = x;
    if (anim)
        uitween::localMove(n, p, kMoveSeconds);
    else
        n->setLocalPosition(p);
}

} // namespace

// On a phone with h = 1920, t = -60 and b = 30 the result is 1920 - 227 - 60 - 30 - 126 = 1477. On
// a pad the allowance is 126 * 0.77 = 97.02, and the height is divided by 0.77 because adaptLayout
// shrinks the pane by that factor. With h = 1280 and no offsets this gives 955.98 / 0.77, about
// 1241.5, which fills 955.98 once scaled.
float StatisticsController::paneHeight(float h, float t, float b, bool pad) {
    const float allowance = pad ? 97.02f : 126.f;
    const float height = h - 227.f + t - b - allowance;
    return pad ? height / kPadScale : height;
}

void StatisticsController::start() {
    UIManager::AddButtonClickSound(node());
    adaptLayout();
}

void StatisticsController::adaptLayout() {
    // Both start and refreshUI call this, in whichever order they come; later calls return here,
    // so a screen size that changes afterwards is not picked up.
    if (_laidOut) return;
    _laidOut = true;
    auto* device = DeviceHelper::Instance();
    const Vec2 size = device->getUIScreenSize();
    // The argument picks the edge: 1 gives the top offset, -1 the bottom one. The top offset is
    // negative, which is why paneHeight adds it and subtracts the other.
    const float t = device->getSafeAreaOffset(1).y;
    const float b = device->getSafeAreaOffset(-1).y;
    const bool pad = device->IsPad();
    const float height = paneHeight(size.y, t, b, pad);
    if (pad && tabBack) tabBack->setSizeDelta({960.f / kPadScale, 150.f});
    for (auto& pane : contentNodeList) {
        if (!pane) continue;
        if (pad) pane->setLocalScale({kPadScale, kPadScale, 1});
        pane->setSizeDelta({size.x, height});
    }
}

// The classic numbers have no call of their own here, because placeClassicTab ends by refreshing
// them.
void StatisticsController::refreshUI() {
    adaptLayout();
    placeTabs(false);
    placeClassicTab(false);
    refreshDaily();
    refreshEndless();
}

// The index is stored first, since placeTabs works from the field. The numbers are not reloaded on
// a tab change.
void StatisticsController::selectTab(int index) {
    _tabIndex = index;
    placeTabs(true);
}

// Difficulties count from 1, unlike tabs, which count from 0. Choosing one also reloads the
// classic numbers.
void StatisticsController::selectDifficult(int difficult) {
    _classicDifficult = difficult;
    placeClassicTab(true);
}

void StatisticsController::placeTabs(bool anim) {
    // Tabs 0, 1 and 2 put the cursor at -293, 0 and 293, so the middle tab is the centre.
    moveX(cursorNode.get(), _tabIndex * kTabStep - kTabStep, anim);
    // The panes move as one strip with the chosen one at x = 0: for tab 1 they stand at -960, 0
    // and 960.
    for (size_t i = 0; i < contentNodeList.size(); ++i)
        moveX(contentNodeList[i].get(), static_cast<float>(i) * kPaneStep - _tabIndex * kPaneStep, anim);
    for (size_t i = 0; i < tabLabels.size(); ++i)
        if (tabLabels[i]) tabLabels[i]->setColor(static_cast<int>(i) == _tabIndex ? kTabSelected : kTabOther);
}

void StatisticsController::placeClassicTab(bool anim) {
    for (size_t i = 0; i < classicTabLabels.size(); ++i) {
        if (!classicTabLabels[i]) continue;
        // Labels count from 0 and difficulties from 1, hence the added one.
        const bool chosen = static_cast<int>(i) + 1 == _classicDifficult;
        classicTabLabels[i]->setFont(chosen ? FontLoader::mainFontName : FontLoader::mainFontNameThin);
    }
    // Four labels centred around 0 have their middle at 2.5, so difficulties 1 to 4 give -330,
    // -110, 110 and 330.
    moveX(classicCursorNode.get(), (_classicDifficult - 2.5f) * kDifficultStep, anim);
    refreshClassic();
}

// Reads the numbers of the chosen difficulty only, so _classicDifficult must be set before this
// runs.
void StatisticsController::refreshClassic() {
    const auto& s = StatisticsManager::Instance();
    const int games = s.getClassicLevel(_classicDifficult);
    const int wins = s.getClassicLevelWin(_classicDifficult);
    setNumber(classicGameEnterLabel, games);
    setNumber(classicGameWinLabel, wins);
    setText(classicGameRateLabel, StatisticsManager::winRateText(wins, games));
    setText(classicFastTimeLabel, StatisticsManager::timeText(s.getClassicLevelFast(_classicDifficult)));
    setText(classicAverageTimeLabel, StatisticsManager::timeText(s.getClassicLevelAverage(_classicDifficult)));
}

void StatisticsController::refreshDaily() {
    const auto& s = StatisticsManager::Instance();
    setNumber(trophyLabel, DailyChallengeManager::Instance().getFinishMonth());
    setNumber(dailyGameEnterLabel, s.getDailyLevel());
    setNumber(dailyGameWinLabel, s.getDailyLevelWin());
    setText(dailyGameWinRateLabel, StatisticsManager::winRateText(s.getDailyLevelWin(), s.getDailyLevel()));
    setNumber(dailyGameWinNoErrorLabel, s.getDailyLevelWinNoMistake());
    setText(dailyFastTimeLabel, StatisticsManager::timeText(s.getDailyLevelFastTime()));
    setText(dailyAverageTimeLabel, StatisticsManager::timeText(s.getDailyLevelAverage()));
    setNumber(dailyBestStreakLabel, s.getDailyMaxStreak());
    setNumber(dailyCurStreakLabel, s.getDailyCurStreak());
}

void StatisticsController::refreshEndless() {
    const auto& s = StatisticsManager::Instance();
    setNumber(endlessGameEnterLabel, s.getEndlessLevel());
    setNumber(endlessMaxLevelLabel, s.getEndlessMaxLevel());
    setNumber(endlessCurLevelLabel, s.getEndlessCurLevel());
    setNumber(endlessMaxScoreLabel, s.getEndlessMaxScore());
    setNumber(endlessCurScoreLabel, s.getEndlessCurScore());
}

// Clears the difficulty that is chosen when the player answers, as the field is read inside the
// callback and not at the click.
void StatisticsController::onClickRestClassic() {
    Ref<StatisticsController> self(this);
    ConfirmController::createAndPopup(
        LocaleManager::LFormat(EnumTextKey::stat_reset_desc, LocaleManager::L(EnumTextKey::stat_classic)),
        LocaleManager::L(EnumTextKey::stat_reset_btn), LocaleManager::L(EnumTextKey::common_cancel),
        [self](bool yes) {
            // The answer comes later, so the controller is tested again before its fields are
            // used.
            if (!yes || !self) return;
            StatisticsManager::Instance().clearClassicData(self->_classicDifficult);
            self->refreshClassic();
        });
}

// Endless numbers have no difficulty, so one confirmed reset clears them as a whole.
void StatisticsController::onClickResetEndless() {
    Ref<StatisticsController> self(this);
    ConfirmController::createAndPopup(
        LocaleManager::LFormat(EnumTextKey::stat_reset_desc, LocaleManager::L(EnumTextKey::stat_endless)),
        LocaleManager::L(EnumTextKey::stat_reset_btn), LocaleManager::L(EnumTextKey::common_cancel),
        [self](bool yes) {
            if (!yes || !self) return;
            StatisticsManager::Instance().clearEndlessData();
            self->refreshEndless();
        });
}

// The strings are the names that layouts wire fields and clicks by, so they must stay the same
// when a member is renamed. tabBack alone is registered without the true argument, and adaptLayout
// does without it when it is null.
void registerStatisticsComponents(ComponentRegistry& reg) {
    using S = StatisticsController;
    reg.add<S>()
        .field("contentNodeList", &S::contentNodeList, true)
        .field("tabLabels", &S::tabLabels, true)
        .field("cursorNode", &S::cursorNode, true)
        .field("classicTabLabels", &S::classicTabLabels, true)
        .field("classicCursorNode", &S::classicCursorNode, true)
        .field("tabBack", &S::tabBack)
        .field("classicGameEnterLabel", &S::classicGameEnterLabel, true)
        .field("classicGameWinLabel", &S::classicGameWinLabel, true)
        .field("classicGameRateLabel", &S::classicGameRateLabel, true)
        .field("classicFastTimeLabel", &S::classicFastTimeLabel, true)
        .field("classicAverageTimeLabel", &S::classicAverageTimeLabel, true)
        .field("trophyLabel", &S::trophyLabel, true)
        .field("dailyGameEnterLabel", &S::dailyGameEnterLabel, true)
        .field("dailyGameWinLabel", &S::dailyGameWinLabel, true)
        .field("dailyGameWinRateLabel", &S::dailyGameWinRateLabel, true)
        .field("dailyGameWinNoErrorLabel", &S::dailyGameWinNoErrorLabel, true)
        .field("dailyFastTimeLabel", &S::dailyFastTimeLabel, true)
        .field("dailyAverageTimeLabel", &S::dailyAverageTimeLabel, true)
        .field("dailyBestStreakLabel", &S::dailyBestStreakLabel, true)
        .field("dailyCurStreakLabel", &S::dailyCurStreakLabel, true)
        .field("endlessGameEnterLabel", &S::endlessGameEnterLabel, true)
        .field("endlessMaxLevelLabel", &S::endlessMaxLevelLabel, true)
        .field("endlessCurLevelLabel", &S::endlessCurLevelLabel, true)
        .field("endlessMaxScoreLabel", &S::endlessMaxScoreLabel, true)
        .field("endlessCurScoreLabel", &S::endlessCurScoreLabel, true)
        .method("onClickTab1", &S::onClickTab1)
        .method("onClickTab2", &S::onClickTab2)
        .method("onClickTab3", &S::onClickTab3)
        .method("onClickDifficult1", &S::onClickDifficult1)
        .method("onClickDifficult2", &S::onClickDifficult2)
        .method("onClickDifficult3", &S::onClickDifficult3)
        .method("onClickDifficult4", &S::onClickDifficult4)
        .method("onClickRestClassic", &S::onClickRestClassic)
        .method("onClickResetEndless", &S::onClickResetEndless);
}

} // namespace sl
