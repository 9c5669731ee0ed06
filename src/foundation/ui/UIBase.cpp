/*
 * Gives screens their default life: Open leads to Show, and Close hides the node and then goes
 * through DestroySelf, which tells the manager and, unless the screen is permanent, destroys the
 * node and releases the layout pack.
 */
#include "foundation/ui/UIBase.h"

#include "foundation/content/ResManager.h"
#include "foundation/ui/UIManager.h"
#include "platform/scene/Node.h"

namespace sl {

void UIBase::Open(const UIArgs& args) { Show(args); }

void UIBase::Show(const UIArgs&) {
    if (node()) node()->setActive(true);
}

void UIBase::Hide() {
    if (node()) node()->setActive(false);
}

void UIBase::Close() {
    Hide();
    DestroySelf();
}

bool UIBase::isDestroyedScreen() const { return _destroyedOnce || !isAlive() || !node() || !node()->isAlive(); }

void UIBase::DestroySelf() {
    if (isDestroyedScreen()) return;
    Node* n = node();
    n->setActive(false);
    if (UIManager::InstanceExists()) UIManager::Instance()->OnUIClosed(this, IsPermanent);
    // A permanent screen stops here, merely hidden, with _destroyedOnce still false, so it can be
    // opened and closed again.
    if (IsPermanent) return;
    _destroyedOnce = true;
    // Copy first: destroying the node ends this component.
    const std::string pack = _loader.AssetName;
    n->destroy();
    if (!pack.empty() && ResManager::InstanceExists()) ResManager::Instance().UnloadAssetBundle(pack, true);
}

} // namespace sl
