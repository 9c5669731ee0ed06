/*
 * Shows the result of a daily challenge and plays the way back to the calendar. Open unpacks the
 * list built by createAndPopup, lays the screen out, then measures the coin to place the
 * background's hole. onClickMain chains the base class's fade and hole with the coin's flight, and
 * the last callback of that chain announces the completion, goes home and closes. The press gate
 * and the animation flag it relies on live in LevelResultBase.
 */
#include "modes/result/DailyChallengeCompleteController.h"

#include <limits>

#include "board/MathController.h"
#include "progress/seams/Seams.h"
#include "modes/result/MainScreen.h"
#include "foundation/core/EventManager.h"
#include "foundation/look/AudioManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/guide/GuideMaskBase.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"

namespace sl {

namespace {
// NaN stands for "leave this offset alone", since 0 would be a valid offset; adaptLayout tests for
// it with isnan.
constexpr float Keep = std::numeric_limits<float>::quiet_NaN();
const LevelResultBase::AdaptationTable kAdaptation{
    {Keep, Keep, 0, 0},
    {Keep, Keep, 40, -119},
    {Keep, Keep, 0, 0},
};
} // namespace

DailyChallengeCompleteController* DailyChallengeCompleteController::createAndPopup(BoardScreenRef gameController,
                                                                                   MathController* mathController,
                                                                                   int64_t dateTime, int difficult,
                                                                                   int time) {
    return UIManager::Instance()->OpenPopup<DailyChallengeCompleteController>(
        {gameController, mathController, dateTime, difficult, time});
}

// The day is taken in the device's local time, so the same timestamp can give different days in
// different zones. Month 3, day 14 looks up "dc_month_3" and puts 14 after the name.
std::string DailyChallengeCompleteController::dayText(int64_t dateTime) {
    const CivilTime d = Clock::localTime(dateTime);
    const std::string month = LocaleManager::L(format("dc_month_{0}", d.month));
    return format("{0} {1}", month, d.day);
}

// The arguments differ from those openWithBoard reads, with the date at index 2, so the shared
// steps are called one by one here. findHoleCenter follows adaptLayout so that it measures the
// coin after the layout has moved.
void DailyChallengeCompleteController::Open(const UIArgs& args) {
    openScreen(args);
    _gameController = argAt<BoardScreenRef>(args, 0);
    _mathController = Ref<MathController>(argAt<MathController*>(args, 1));
    _dateTime = argAt<int64_t>(args, 2);
    const int difficult = argAt<int>(args, 3);
    const int time = argAt<int>(args, 4);
    AudioManager::Instance().playSound("level_finish");
    adaptLayout(kAdaptation);
    findHoleCenter();
    fadeIn();
    if (tipLabel) tipLabel->setText(LocaleManager::LFormat(EnumTextKey::dc_complete, dayText(_dateTime)));
    celebrate();
    showTimeAndDifficulty(time, difficult);
    MainScreen::onClickDailyChallenge(gameController());
    requestInterstitialLater();
}

void DailyChallengeCompleteController::findHoleCenter() {
    Node* coin = coinAnimNode.get();
    if (!coin) return;
    corners = coin->worldCorners();
    // Corners 0 and 3 span the width, 0 and 1 the height: x of 2 and 6 with y of 1 and 5 give the
    // middle (4, 3).
    const Vec3 mid{(corners[0].x + corners[3].x) * 0.5f, (corners[0].y + corners[1].y) * 0.5f, 0};
    _targetCenter = WorldToCanvasPos(node()->getComponentInParent<Canvas>(), mid);
    setHoleCenter(_targetCenter);
}

void DailyChallengeCompleteController::onClickMain() {
    if (!acceptPress()) return;
    MainScreen::hideMergeMain(gameController());
    IDailyPart& home = Seams::dailyPart();
    home.hideDailySelectItem();
    // Empty when there is no day cell to fly to; the coin then shrinks where it is.
    const std::optional<Vec3> target = home.dailySelectedDayPosition();
    Ref<DailyChallengeCompleteController> self(this);
    Sequence seq = fadeOutContent();
    seq.append(openHole());
    if (Node* coin = coinAnimNode.get()) {
        const Vec3 p = coin->localPosition();
        seq.append(Tweens::moveLocal(coin, {p.x, p.y + 160.f, p.z}, 0.3f));
        if (target) {
            seq.append(Tweens::move(coin, *target, 0.6f));
            seq.join(Tweens::scale(coin, 0.3f, 0.6f));
        } else {
            seq.append(Tweens::scale(coin, 0.3f, 0.6f));
        }
    }
    // Runs 2.2 s after the press when there is a coin: 0.8 s fade and pause, 0.5 s hole, 0.3 s
    // rise, 0.6 s flight. The event goes out before onHome, and Close comes last because the steps
    // before it still use this screen.
    seq.appendCallback([self] {
        if (!self) return;
        EventManager::Instance().TriggerEvent(EventManager::Keys::DailyChallengeComplete);
        MainScreen::onHome(self->gameController());
        self->Close();
    });
}

} // namespace sl
