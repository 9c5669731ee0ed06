#pragma once
// UIBase: the component on the root of every screen's layout instance. The screen manager
// creates it, calls Init (empty arguments) and Open (the caller's), and the screen unregisters
// itself and gives its layout pack's reference back when it is destroyed.
#include <string>

#include "foundation/ui/UIArgs.h"
#include "foundation/ui/UILoader.h"
#include "platform/scene/Component.h"

namespace sl {

class UIBase : public Component {
public:
    // A permanent screen stays alive and is reused instead of destroyed; nothing sets it.
    bool IsPermanent = false;

    virtual void Init(const UIArgs& args) {}
    virtual void Open(const UIArgs& args);
    virtual void Close();
    // Screens that answer a caller or drop listeners override this and call the base last.
    virtual void DestroySelf();
    virtual void Show(const UIArgs& args);
    virtual void Hide();

    void SetUILoader(UILoader loader) { _loader = std::move(loader); }
    const UILoader& uiLoader() const { return _loader; }

    // True once DestroySelf has gone through (or the object is gone): a second destruction
    // must neither answer twice nor give the pack reference back twice.
    bool isDestroyedScreen() const;

    std::string typeName() const override { return "UIBase"; }

protected:
    UILoader _loader;

private:
    bool _destroyedOnce = false;
};

// Marker bases: they only choose the layer the screen manager hangs a screen on.
class UIGuideBase : public UIBase {};
class UIPanelBase : public UIBase {};
class UISceneBase : public UIBase {};
class UIMaskBase : public UIBase {};

} // namespace sl
