/*
 * Guards the loading popup with ExistsUI, so a repeated open, or a close with nothing open, does
 * nothing.
 */
#include "foundation/ui/dialogs/LoadingController.h"

#include "foundation/ui/UIManager.h"
#include "foundation/ui/UITween.h"

namespace sl {

void LoadingController::createAndPopup() {
    UIManager* m = UIManager::Instance();
    if (m->ExistsUI<LoadingController>()) return;
    m->OpenPopup<LoadingController>({});
}

void LoadingController::closeLoading() {
    // Tested first so that a late close does not ask for a manager when none exists.
    if (!UIManager::InstanceExists()) return;
    UIManager* m = UIManager::Instance();
    if (m->ExistsUI<LoadingController>()) m->CloseUI<LoadingController>();
}

void LoadingController::Open(const UIArgs& args) {
    // Set ahead of the base Open so the value is in place when the popup is shown.
    backAlpha = 200;
    UIPopupBase::Open(args);
    Node* mark = loadingNode.get();
    if (!mark) return;
    Ref<LoadingController> self(this);
    uitween::rotateZ(mark, -360.f, 0.8f).setEase(Ease::InQuad).onComplete([self] {
        if (!self) return;
        if (Node* n = self->loadingNode.get()) n->setActive(false);
        if (Node* n = self->textNode.get()) n->setActive(false);
    });
}

} // namespace sl
