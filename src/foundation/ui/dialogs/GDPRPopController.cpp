/*
 * Keeps the callback from the popup's arguments and ties it to the accept button alone. The two
 * page buttons pass a configured address to UrlOpener and change no popup state.
 */
#include "foundation/ui/dialogs/GDPRPopController.h"

#include "foundation/core/Config.h"
#include "foundation/ui/UIManager.h"
#include "platform/device/UrlOpener.h"

namespace sl {

GDPRPopController* GDPRPopController::createAndPopup(std::function<void()> callback) {
    return UIManager::Instance()->OpenPopup<GDPRPopController>({std::move(callback)});
}

void GDPRPopController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    callback = argAt<std::function<void()>>(args, 0);
}

void GDPRPopController::onClickYes() {
    // May be empty; it runs before closing starts.
    if (callback) callback();
    Close();
}

void GDPRPopController::onClickTerm() { UrlOpener::open(Config::termsUrl()); }

void GDPRPopController::onClickPrivacy() { UrlOpener::open(Config::privacyUrl()); }

} // namespace sl
