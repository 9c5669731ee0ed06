#pragma once
// The dimming mask placed under a popup: a full-screen image whose alpha the popup fades.
// Masks are transparent from creation, so hiding one ends it at once (deactivated, and
// destroyed unless it is kept).
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace sl {

class UIPopupMaskController : public ComponentOf<UIPopupMaskController> {
public:
    Ref<Image> background;

    void awake() override;
    // Activates the mask and fades background to alpha/255 over 0.5 s.
    void Show(int alpha);
    void ShowImmediately(int alpha);
    void Hide(bool dontClose);
    void OnHideOver();
    // Marks the mask transparent and fades it to 0 over 0.3 s.
    void SetTransparent();
    // Fades to an alpha in [0, 1] over `seconds`.
    void fadeTo(float alpha, float seconds);

    bool dontClose() const { return _dontClose; }
    void setDontClose(bool keep) { _dontClose = keep; }
    bool isTransparent() const { return _isTransparent; }
    std::string typeName() const override { return "UIPopupMaskController"; }

private:
    bool _dontClose = false;
    bool _isTransparent = true;
};

} // namespace sl
