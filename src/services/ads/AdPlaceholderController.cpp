/*
 * Shows a placeholder ad that cannot be left until its countdown ends. createAndPopup registers
 * the component and passes its arguments by position to Open, which starts a timer; tick updates
 * the labels and, at zero, unlocks the close button and the back key. However the popup ends,
 * DestroySelf reports it through the closed callback.
 */
#include "services/ads/AdPlaceholderController.h"

#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPathHelper.h"
#include "platform/anim/Timers.h"
#include "platform/core/Format.h"

namespace sl {

void registerAdComponents(ComponentRegistry& reg) {
    reg.add<AdPlaceholderController>("UIPopupBase")
        .field("titleLabel", &AdPlaceholderController::titleLabel)
        .field("countLabel", &AdPlaceholderController::countLabel)
        .field("closeButton", &AdPlaceholderController::closeButton)
        .method("onClickClose", &AdPlaceholderController::onClickClose);
    UIPathHelper::setUIPath("AdPlaceholderController", "UI/Ads/AdPlaceholder");
}

AdPlaceholderController* AdPlaceholderController::createAndPopup(const std::string& kind, const std::string& placement,
                                                                 std::function<void()> closed) {
    if (!UIManager::InstanceExists()) return nullptr;
    registerAdComponents(ComponentRegistry::global());
    return UIManager::Instance()->OpenPopup<AdPlaceholderController>({kind, placement, std::move(closed)});
}

void AdPlaceholderController::Open(const UIArgs& args) {
    // No way out until the countdown has run.
    logicCanCloseFlag = false;
    UIPopupBase::Open(args);
    // The positions match the list built in createAndPopup: kind at 0, placement at 1, which is
    // not read here, and the callback at 2.
    _kind = textArgAt(args, 0, "rewarded");
    _closed = argAt<std::function<void()>>(args, 2);
    if (titleLabel) titleLabel->setText(_kind == "rewarded" ? "Rewarded video" : "Advertisement");
    if (closeButton) closeButton->setActive(false);
    _left = kSeconds;
    // Shows 3 at once instead of a second late. The timer then brings 2, 1 and, on its third run,
    // 0, which opens the ways out.
    tick();
    Timers::every(this, 1.f, [this] {
        --_left;
        tick();
    }, kSeconds);
}

void AdPlaceholderController::tick() {
    if (_left > 0) {
        if (countLabel)
            countLabel->setText(format(_kind == "rewarded" ? "Reward in {0}" : "Close in {0}", _left));
        return;
    }
    if (countLabel) countLabel->setText(_kind == "rewarded" ? "Reward earned" : "");
    if (closeButton) closeButton->setActive(true);
    logicCanCloseFlag = true;
}

void AdPlaceholderController::onClickClose() {
    if (_left > 0) return;
    Close();
}

void AdPlaceholderController::DestroySelf() {
    if (isDestroyedScreen()) return;
    // The member is emptied before the call, so a second DestroySelf, even one made from inside
    // closed, finds nothing left to run.
    auto closed = std::move(_closed);
    _closed = nullptr;
    if (closed) closed();
    UIPopupBase::DestroySelf();
}

} // namespace sl
