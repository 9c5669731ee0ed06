/*
 * Shows one of two help pages, with _index as the only state. Opening and both arrows set the
 * index and then call showPage, which derives all visibility from it.
 */
#include "modes/daily/DailyChallengeInfoController.h"

#include "foundation/ui/UIManager.h"
#include "platform/layout/ComponentRegistry.h"

namespace sl {

DailyChallengeInfoController* DailyChallengeInfoController::createAndPopup() {
    return UIManager::Instance()->OpenPopup<DailyChallengeInfoController>();
}

void DailyChallengeInfoController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    // Each opening starts at the first page, wherever the last one ended.
    _index = 0;
    showPage();
}

void DailyChallengeInfoController::showPage() {
    // Page and arrow follow the same index, so just one of each is on.
    if (info1) info1->setActive(_index == 0);
    if (info2) info2->setActive(_index == 1);
    if (btnLeft) btnLeft->setActive(_index == 1);
    if (btnRight) btnRight->setActive(_index == 0);
}

void DailyChallengeInfoController::onClickLeft() {
    // A call on the wrong page is ignored, which keeps the index at 0 or 1.
    if (_index != 1) return;
    _index = 0;
    showPage();
}

void DailyChallengeInfoController::onClickRight() {
    if (_index != 0) return;
    _index = 1;
    showPage();
}

void registerDailyChallengeInfo(ComponentRegistry& reg) {
    using I = DailyChallengeInfoController;
    reg.add<I>("UIPopupBase")
        .field("info1", &I::info1, true)
        .field("info2", &I::info2, true)
        .field("btnLeft", &I::btnLeft, true)
        .field("btnRight", &I::btnRight, true)
        .method("onClickLeft", &I::onClickLeft)
        .method("onClickRight", &I::onClickRight)
        .method("onClose", &I::onClose);
}

} // namespace sl
