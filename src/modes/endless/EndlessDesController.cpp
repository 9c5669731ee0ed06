/*
 * Opens the explanation popup through UIManager, without arguments, and returns it.
 */
#include "modes/endless/EndlessDesController.h"

#include "foundation/ui/UIManager.h"

namespace sl {

EndlessDesController* EndlessDesController::createAndPopup() {
    return UIManager::Instance()->OpenPopup<EndlessDesController>({});
}

} // namespace sl
