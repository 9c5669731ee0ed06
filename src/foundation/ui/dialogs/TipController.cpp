/*
 * Packs the text as the tip's only argument.
 */
#include "foundation/ui/dialogs/TipController.h"

#include "foundation/ui/UIManager.h"

namespace sl {

TipController* TipController::createAndPopup(const std::string& content) {
    return UIManager::Instance()->OpenTips<TipController>({content});
}

void TipController::Open(const UIArgs& args) {
    // Must precede the base Open, which reads these settings to add the close button.
    activeTapToClose(0.5f, true);
    UITipsBase::Open(args);
    if (contentLabel) contentLabel->setText(textArgAt(args, 0));
}

} // namespace sl
