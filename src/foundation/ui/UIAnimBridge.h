#pragma once
// The animator calls of the screen classes. A screen's animator is the one on its root node;
// one without a controller counts as none, so the screen opens and closes at once.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"

namespace sl {

inline Animator* animatorOf(Node* n) {
    if (!n) return nullptr;
    Animator* a = n->getComponent<Animator>();
    return (a && a->controller()) ? a : nullptr;
}
inline void animSetTrigger(Animator* a, const std::string& name) {
    if (a) a->SetTrigger(name);
}
inline void animResetTrigger(Animator* a, const std::string& name) {
    if (a) a->ResetTrigger(name);
}

} // namespace sl
