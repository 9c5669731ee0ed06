/*
 * Shows and hides a node by counting holds, so overlapping callers can share one blocker or
 * spinner.
 */
#include "foundation/ui/InteractMaskController.h"

#include "platform/anim/Time.h"
#include "platform/scene/Node.h"

namespace sl {

namespace {
// Shared counting rule of the blocker and the spinner.
void hold(Node* n, int& count, bool on) {
    if (on) {
        if (count == 0 && n) n->setActive(true);
        ++count;
        return;
    }
    const int before = count;
    count = before - 1 < 0 ? 0 : before - 1;
    // After two holds, the first release leaves the node on (2 to 1) and the second turns it off;
    // a further release keeps the count at 0.
    if (before <= 1 && n) n->setActive(false);
}
} // namespace

void InteractMaskController::Mask(bool mask) { hold(node(), _refCnt, mask); }

void NetWaitingController::Show() { hold(node(), _refCnt, true); }

void NetWaitingController::Hide() { hold(node(), _refCnt, false); }

void NetWaitingController::update() {
    if (Node* c = circle.get()) c->setLocalEulerZ(c->localEulerZ() + Time::deltaTime() * anglePerSec);
}

} // namespace sl
