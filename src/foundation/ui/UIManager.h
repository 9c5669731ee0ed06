#pragma once
// UIManager: opens screens by controller class, keeps the registry of open screens with their
// numbered names, hangs each on the layer its base class selects, places popups' dimming masks,
// counts open popups, and owns the touch blocker and waiting spinner of the main scene.
//
// It lives on the main scene's canvas (SingletonPersistent), where its layer nodes are wired.
// Screens are owned by their layer nodes; the registry holds Refs only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "foundation/content/ResAsset.h"
#include "foundation/core/SingletonPersistent.h"
#include "foundation/ui/InteractMaskController.h"
#include "foundation/ui/UIArgs.h"
#include "foundation/ui/UIBase.h"
#include "foundation/ui/UIClassName.h"
#include "foundation/ui/UIInstanceInfo.h"
#include "foundation/ui/UILayer.h"
#include "foundation/ui/UIPopupBase.h"
#include "foundation/ui/UIPopupMaskController.h"

namespace sl {


class UIManager : public SingletonPersistent<UIManager> {
public:
    // Set in the main scene.
    Ref<NetWaitingController> netWaitController;
    Ref<InteractMaskController> interactMask;
    Ref<Node> canvasScaler, canvas;
    Ref<Node> _sceneNode, _panelNode, _popupNode, _highestPopupNode, _netHighestPopupNode, _tipsNode, _maskNode,
        _guideNode, _debugNode;

    void awake() override;
    std::string typeName() const override { return "UIManager"; }

    template <class T> T* OpenUI(const UIArgs& args = {}) {
        return static_cast<T*>(openUI(typeid(T), uiClassName<T>(), uiLayerOf<T>(), &takeController<T>, args));
    }
    template <class T> T* OpenPopup(const UIArgs& args = {}) {
        T* popup = OpenUI<T>(args);
        if (popup) placeMask(popup, uiMaskLevelOf<T>());
        return popup;
    }
    template <class T> T* OpenTips(const UIArgs& args = {}) { return OpenUI<T>(args); }
    template <class T> T* OpenPanel(const UIArgs& args = {}) { return OpenUI<T>(args); }
    template <class T> T* OpenGuide(const UIArgs& args = {}) { return OpenUI<T>(args); }

    template <class T> void CloseUI() { closeAll(typeid(T)); }
    template <class T> bool ExistsUI() { return exists(typeid(T)); }
    template <class T> T* FindUI(bool findLast = false) const {
        auto it = _uiDict.find(typeid(T));
        if (it == _uiDict.end()) return nullptr;
        return dynamic_cast<T*>(findLast ? it->second.GetLast() : it->second.GetFirst());
    }
    // The registry entry of a class, or null.
    template <class T> const UIInstanceInfo* instanceInfo() const {
        auto it = _uiDict.find(typeid(T));
        return it == _uiDict.end() ? nullptr : &it->second;
    }

    void OnBeginClosePopup(UIPopupBase* uiPop);
    void OnUIClosed(UIBase* ui, bool isPermanent);

    void onOpenPopupUI() { ++_popUpCount; }
    void onClosePopupUI() { _popUpCount = _popUpCount - 1 < 0 ? 0 : _popUpCount - 1; }
    int getPopupCount() const { return _popUpCount; }
    bool canTouchPanel() const;
    void ForbidInteract(bool forbid);
    // The blocker's and the spinner's state, false when the scene has none.
    bool isTouchForbidden() const;
    bool isNetWaiting() const;

    // Click sounds for the active buttons and toggles under targetObj (itself included).
    static void AddButtonClickSound(Node* targetObj);
    // btnAction on every button of the loaded scene, active or not; logs how many.
    static void GetAllButtonAddListener(const std::function<void()>& btnAction);

    float getCanvasScale() const;
    Node* GuideNode() const { return _guideNode.get(); }
    Node* getGuideHand() const { return _guideHand.get(); }
    Node* layerNode(UILayer layer) const;
    // The mask placed under a popup instance name, or null.
    UIPopupMaskController* maskOf(const std::string& instanceName) const;

    // The developer panel: the built-in layout "GM/GMPanel" (in the packaged data folder), whose
    // controller the developer tools register as "GMPanel". ShowDebugPanel builds it under the
    // debug layer; without the registered type there is no panel.
    static constexpr const char* DebugPanelType = "GMPanel";
    static constexpr const char* DebugPanelPath = "GM/GMPanel.json";
    void ShowDebugPanel();
    void setDebugPos(int widthIndex, int heightIndex);
    void showDebug();
    void hideDebug();
    void adaptPad() {}
    // static DestroySelf() comes from the singleton base.

private:
    using Taker = UIBase* (*)(Node&);
    template <class T> static UIBase* takeController(Node& n) { return n.getComponent<T>(); }

    UIBase* openUI(std::type_index type, const std::string& className, UILayer layer, Taker take, const UIArgs& args);
    void closeAll(std::type_index type);
    void placeMask(UIBase* popup, int level);
    UIPopupMaskController* AddMask(const std::string& name, int level);
    std::string instanceNameOf(const UIBase* ui);
    UIInstanceInfo* entryOf(const UIBase* ui);
    bool exists(std::type_index type);

    int _popUpCount = 0;
    Ref<Node> _guideHand; // nothing sets it
    ResAssetPtr maskPrefab; // "PopupMask", loaded on first use and kept
    std::map<std::type_index, UIInstanceInfo> _uiDict;
    std::map<std::string, Ref<UIPopupMaskController>> _maskDict;
};

} // namespace sl
