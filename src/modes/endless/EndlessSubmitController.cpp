/*
 * Asks for a yes or no and keeps the auto-submit switch in LocalStorage. Yes, No and Close all
 * meet in answer, where _answered lets one callback through. The switch works apart from that:
 * onClickSkip stores the new value and, like Open, passes it to showSwitch and then to showTip if
 * it is 1.
 */
#include "modes/endless/EndlessSubmitController.h"

#include "foundation/core/LocalStorage.h"
#include "foundation/ui/UIManager.h"
#include "platform/anim/Sequence.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

namespace {
constexpr const char* kAutoSubmit = "autoSubmit";
}

EndlessSubmitController* EndlessSubmitController::createAndPopup(std::function<void()> yesCallback,
                                                                 std::function<void()> noCallback) {
    return UIManager::Instance()->OpenPopup<EndlessSubmitController>({std::move(yesCallback), std::move(noCallback)});
}

void EndlessSubmitController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    onYesCallback = argAt<std::function<void()>>(args, 0);
    onNoCallback = argAt<std::function<void()>>(args, 1);
    const int value = LocalStorage::GetInt(kAutoSubmit, 0);
    showSwitch(value);
    if (value == 1) showTip();
}

void EndlessSubmitController::showSwitch(int value) {
    if (skipNode) skipNode->setActive(value == 1);
    if (value != 1) {
        _sequence.kill();
        if (tipGroup) tipGroup->node()->setActive(false);
    }
}

void EndlessSubmitController::showTip() {
    // An earlier fade still running would dim and hide the tip that is being shown again.
    _sequence.kill();
    CanvasGroup* group = tipGroup.get();
    if (!group) return;
    group->node()->setActive(true);
    // The last fade left the group at alpha 0, so it has to be made opaque again.
    group->setAlpha(1.f);
    Ref<CanvasGroup> tip(group);
    _sequence = Tweens::sequence(Owner(this))
                    .appendInterval(kTipStay)
                    .append(WidgetTweens::fade(group, 0.f, kTipFade))
                    .appendCallback([tip] {
                        if (tip) tip->node()->setActive(false);
                    });
}

void EndlessSubmitController::onClickSkip() {
    // Flips the stored value: 0 gives 1, and 1 gives 0.
    const int value = (LocalStorage::GetInt(kAutoSubmit, 0) + 1) % 2;
    LocalStorage::SetInt(kAutoSubmit, value);
    showSwitch(value);
    if (value == 1) showTip();
}

void EndlessSubmitController::answer(std::function<void()>& callback) {
    if (_answered) return;
    _answered = true;
    // The parameter refers to one of the two members cleared below, so the function must be moved
    // out first or it would be lost.
    auto run = std::move(callback);
    onYesCallback = nullptr;
    onNoCallback = nullptr;
    if (run) run();
    Close();
}

void EndlessSubmitController::Close() {
    if (!_answered) {
        // This calls Close again with _answered already set, and that second pass reaches the base
        // class.
        answer(onNoCallback);
        return;
    }
    UIHighestPopupBase::Close();
}

void EndlessSubmitController::onClickYes() { answer(onYesCallback); }
void EndlessSubmitController::onClickNo() { answer(onNoCallback); }

} // namespace sl
