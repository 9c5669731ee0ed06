/*
 * Opens a screen by turning its class name into a layout path, loading the pack, building the
 * nodes and registering the controller before Init and Open run. The registry is keyed by the
 * class asked for, while masks are keyed by instance name. A popup's mask can therefore be found
 * only while the popup is still registered, so OnBeginClosePopup has to come before OnUIClosed.
 * Entries whose screens have died are purged as they are met, and a class with no screens left
 * loses its entry.
 */
#include "foundation/ui/UIManager.h"

#include <filesystem>

#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/ui/UILayoutBridge.h"
#include "foundation/ui/UIPathHelper.h"
#include "foundation/ui/UIScreen.h"
#include "foundation/ui/UISound.h"
#include "platform/core/Log.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace sl {

void UIManager::awake() {
    if (Node* d = _debugNode.get()) d->setActive(false);
    SingletonPersistent<UIManager>::awake();
}

// Null when the chosen layer is not wired. openUI then leaves the screen under the manager's own
// node, which is also where Own puts it.
Node* UIManager::layerNode(UILayer layer) const {
    switch (layer) {
    case UILayer::Scene: return _sceneNode.get();
    case UILayer::Panel: return _panelNode.get();
    case UILayer::Popup: return _popupNode.get();
    case UILayer::HighestPopup: return _highestPopupNode.get();
    case UILayer::NetHighestPopup: return _netHighestPopupNode.get();
    case UILayer::Tips: return _tipsNode.get();
    case UILayer::Mask: return _maskNode.get();
    case UILayer::Guide: return _guideNode.get();
    case UILayer::Own: break;
    }
    return node();
}

UIInstanceInfo* UIManager::entryOf(const UIBase* ui) {
    if (!ui) return nullptr;
    // The dereferenced pointer yields the object's actual class, so ui must still be alive here.
    auto it = _uiDict.find(typeid(*ui));
    if (it != _uiDict.end()) return &it->second;
    // Opened under a base class: look through every entry.
    for (auto& [type, info] : _uiDict)
        if (!info.GetInstanceName(ui).empty()) return &info;
    return nullptr;
}

bool UIManager::exists(std::type_index type) {
    auto it = _uiDict.find(type);
    if (it == _uiDict.end()) return false;
    // A screen destroyed without going through DestroySelf must not keep its class open.
    if (it->second.purgeDead() == 0) {
        _uiDict.erase(it);
        return false;
    }
    return true;
}

UIBase* UIManager::openUI(std::type_index type, const std::string& className, UILayer layer, Taker take,
                          const UIArgs& args) {
    // Only a permanent first instance is reused, and it gets Open without a second Init or pack
    // load. For other screens a second call builds another instance beside the first.
    if (exists(type)) {
        UIBase* first = _uiDict.at(type).GetFirst();
        if (first && first->IsPermanent) {
            first->Open(args);
            return first;
        }
    }
    const auto path = UIPathHelper::GetUIPath(className);
    if (!path) {
        Log::error("[UIManager] OpenUI(): no layout path for " + className);
        return nullptr;
    }
    ResLoader res = ResManager::Instance().LoadUI(*path);
    if (!res.PrefabObj) return nullptr; // ResManager logged why

    // From here a failure gives back the reference the load took: no screen will hold it.
    auto fail = [&](const std::string& why) -> UIBase* {
        Log::error("[UIManager] OpenUI(): " + *path + ": " + why);
        if (!res.AssetName.empty()) ResManager::Instance().UnloadAssetBundle(res.AssetName, true);
        return nullptr;
    };
    std::string error;
    Node* inst = instantiateLayout(*res.PrefabObj, node(), &error);
    if (!inst) return fail(error.empty() ? "the layout could not be built" : error);
    // take looks for the requested class itself, which is what makes the static_cast in OpenUI
    // valid.
    UIBase* ui = take(*inst);
    if (!ui) {
        inst->destroy();
        return fail("the layout has no " + className + " on its root");
    }

    // An existing entry is kept, so with 000 open the new screen becomes 001. Registering before
    // Init and Open lets code run from them find the screen and its name.
    auto entry = _uiDict.try_emplace(type, type, className).first;
    entry->second.Add(type, ui);
    if (Node* layerParent = layerNode(layer); layerParent && layerParent != inst->parent())
        inst->setParent(layerParent, true);
    inst->setAsLastSibling();
    // Runs before Init, so buttons that Init or Open create get no sound from this call.
    AddButtonClickSound(inst);
    // The loader must be in place before Init, because a screen destroyed in Init or Open needs it
    // to give the pack reference back.
    ui->SetUILoader(UILoader::Create(type, res));
    // Init or Open may destroy the screen. The Ref then reads null, so Open is skipped or the
    // caller gets null instead of a dangling pointer.
    Ref<UIBase> keep(ui);
    ui->Init({});
    if (keep) ui->Open(args);
    return keep.get();
}

void UIManager::closeAll(std::type_index type) {
    auto it = _uiDict.find(type);
    if (it == _uiDict.end()) return;
    // Closing the last screen can erase this entry through OnUIClosed, so the loop runs on a copy
    // that outlives it.
    UIInstanceInfo copy = it->second;
    copy.CloseAll();
}

std::string UIManager::instanceNameOf(const UIBase* ui) {
    UIInstanceInfo* info = entryOf(ui);
    return info ? info->GetInstanceName(ui) : std::string{};
}

// The name is empty when the popup already left the registry during Open, and no mask is made.
// AddMask puts the mask last in the layer, over the popup, so the popup is moved last again to end
// up just above it.
void UIManager::placeMask(UIBase* popup, int level) {
    const std::string name = instanceNameOf(popup);
    if (name.empty()) return;
    UIPopupMaskController* mask = AddMask(name, level);
    if (popup->node()) popup->node()->setAsLastSibling();
    if (auto* p = dynamic_cast<UIPopupBase*>(popup)) p->SetMask(mask);
}

UIPopupMaskController* UIManager::AddMask(const std::string& name, int level) {
    // A failed load leaves the member null, so the next popup tries again.
    if (!maskPrefab) maskPrefab = ResManager::Instance().LoadScenePrefab("Common", "PopupMask");
    if (!maskPrefab) {
        Log::error("[UIManager] AddMask(): the popup mask layout is missing");
        return nullptr;
    }
    Node* parent = layerNode(level == 2 ? UILayer::NetHighestPopup : level == 1 ? UILayer::HighestPopup : UILayer::Popup);
    std::string error;
    Node* inst = instantiateLayout(*maskPrefab, parent, &error);
    if (!inst) {
        Log::error("[UIManager] AddMask(): " + error);
        return nullptr;
    }
    auto* mask = inst->getComponent<UIPopupMaskController>();
    if (!mask) {
        inst->destroy();
        Log::error("[UIManager] AddMask(): the popup mask layout has no UIPopupMaskController");
        return nullptr;
    }
    inst->setAsLastSibling();
    inst->setName(name + "_Mask");
    _maskDict[name] = Ref<UIPopupMaskController>(mask);
    return mask;
}

UIPopupMaskController* UIManager::maskOf(const std::string& instanceName) const {
    auto it = _maskDict.find(instanceName);
    return it == _maskDict.end() ? nullptr : it->second.get();
}

void UIManager::OnBeginClosePopup(UIPopupBase* uiPop) {
    const std::string name = instanceNameOf(uiPop);
    if (name.empty()) return;
    auto it = _maskDict.find(name);
    if (it == _maskDict.end()) return;
    // The Ref is copied before the erase destroys the map's own. Erasing before Hide means a
    // repeated call for the same popup finds no mask and does nothing.
    Ref<UIPopupMaskController> mask = it->second;
    _maskDict.erase(it);
    if (mask) mask->Hide(false);
}

void UIManager::OnUIClosed(UIBase* ui, bool isPermanent) {
    if (isPermanent) return;
    UIInstanceInfo* info = entryOf(ui);
    if (!info) return;
    info->Remove(ui);
    // The entry's own type is used because a screen opened under a base class is filed under that
    // base, not under its actual class. info is invalid after the erase.
    if (info->purgeDead() == 0) _uiDict.erase(info->type());
}

// A missing blocker counts as 0. Popups are counted by onOpenPopupUI and onClosePopupUI, not read
// from the registry.
bool UIManager::canTouchPanel() const {
    const int blocker = interactMask ? interactMask->refCount() : 0;
    return blocker <= 0 && _popUpCount <= 0;
}

// Holds are counted, so each true needs a matching false before touches pass again.
void UIManager::ForbidInteract(bool forbid) {
    if (InteractMaskController* m = interactMask.get()) m->Mask(forbid);
}

bool UIManager::isTouchForbidden() const { return interactMask && interactMask->isForbidTouch(); }

bool UIManager::isNetWaiting() const { return netWaitController && netWaitController->isNetWaitingShow(); }

// Listeners are added without looking for earlier ones, so run this once per subtree. Toggles
// sound only when switched on.
void UIManager::AddButtonClickSound(Node* targetObj) {
    if (!targetObj) return;
    for (Button* b : targetObj->getComponentsInChildren<Button>(false)) b->onClick().add([] { playButtonSound(); });
    for (Toggle* t : targetObj->getComponentsInChildren<Toggle>(false))
        t->onValueChanged().add([](bool on) {
            if (on) playButtonSound();
        });
}

void UIManager::GetAllButtonAddListener(const std::function<void()>& btnAction) {
    // Buttons created after this call do not get the action.
    const auto buttons = Scene::current().findObjectsOfType<Button>(true);
    for (Button* b : buttons) b->onClick().add(btnAction);
    Log::info("[UIManager] GetAllButtonAddListener(): buttons=" + std::to_string(buttons.size()));
}

float UIManager::getCanvasScale() const {
    const float sx = node() ? node()->lossyScale().x : 0.f;
    // A world scale of 0.01 gives 1 and 0.02 gives 0.5. A scale of 0 gives 1, which avoids
    // dividing by zero.
    return sx != 0 ? 1.f / (sx * 100.f) : 1.f;
}

void UIManager::ShowDebugPanel() {
    Node* layer = _debugNode.get();
    if (!layer) return;
    // Builds without the developer tools register no panel type and ship no panel layout.
    if (!ComponentRegistry::global().has(DebugPanelType)) {
        Log::warning("[UIManager] ShowDebugPanel(): no debug panel is available");
        return;
    }
    std::string error;
    // The panel is read straight from the data folder and bypasses openUI, so it has no registry
    // entry and holds no pack reference.
    auto asset = LayoutAsset::load(std::filesystem::path(ResUtil::DataPath()) / DebugPanelPath, ComponentRegistry::global(),
                                   &error);
    Node* panel = asset ? asset->instantiate(layer) : nullptr;
    if (!panel) {
        Log::error("[UIManager] ShowDebugPanel(): " + (error.empty() ? std::string("the panel could not be built") : error));
        return;
    }
    panel->setLocalPosition({0, 0, 0});
    panel->setLocalScale({1, 1, 1});
    panel->setLocalEulerZ(0);
}

void UIManager::setDebugPos(int widthIndex, int heightIndex) {
    Node* layer = _debugNode.get();
    Node* button = layer ? layer->find("Button") : nullptr;
    if (!button) return;
    const Vec2 s = uiScreenSize();
    // One step is a fifth of the screen width or a tenth of its height. On a 1000 by 2000 screen,
    // indices 2 and 5 give x = 64 - 100 = -36 and y = 40 + 0 = 40.
    button->setLocalPosition({64 + (widthIndex * 0.2f - 0.5f) * s.x, 40 + (heightIndex * 0.1f - 0.5f) * s.y, 0});
}

void UIManager::showDebug() {
    if (Node* d = _debugNode.get()) d->setActive(true);
}

void UIManager::hideDebug() {
    if (Node* d = _debugNode.get()) d->setActive(false);
}

} // namespace sl
