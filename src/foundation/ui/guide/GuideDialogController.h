#pragma once
// Guide dialogs: a text box at a position with an optional mask, icon, OK button and arrow, and
// copies of highlighted images and texts. Nothing opens them yet; the two classes only differ
// in their layouts.
#include <functional>
#include <string>

#include "foundation/ui/UIBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class GuideDialogBase : public UIGuideBase {
public:
    Ref<Image> mask;
    Ref<Text> contentLabel;
    Ref<Node> contentNode;
    Ref<Image> elementImage;
    Ref<Button> button;
    Ref<Image> guideTarget;
    Ref<Text> guideTargetLabel, guideTargetTitle;
    Ref<Image> guideTarget2;
    Ref<Text> guideTargetLabel2;
    Ref<Node> arrow;

    using UIBase::Init;
    using UIBase::Show;
    virtual void Init();
    void Hide() override;
    void Show(const std::string& content, Vec2 pos, const std::string& elementImageName, bool showMask, int maskOpacity,
              std::function<void()> onOk, bool showArrow);
    void OnOK();
    void setGuideTarget(Image* image, Text* label, Text* title);
    void setGuideTarget2(Image* image, Text* label);
    void setArrowPosX(float x);

private:
    std::function<void()> _onOK;
};

class GuideDialogController : public GuideDialogBase {
public:
    std::string typeName() const override { return "GuideDialogController"; }
};

class GuideDialog2Controller : public GuideDialogBase {
public:
    std::string typeName() const override { return "GuideDialog2Controller"; }
};

} // namespace sl
