/*
 * Fills and clears the widgets of a guide dialog, each of them optional, so a layout may leave
 * parts out. Show sets the text, mask, icon, button and arrow and keeps the OK callback; OnOK
 * closes the dialog and runs that callback once. Copies of highlighted widgets are set separately:
 * copying switches them on and Init switches the images off, so they have to be set after Init or
 * Hide.
 */
#include "foundation/ui/guide/GuideDialogController.h"

#include "platform/scene/Node.h"

namespace sl {

namespace {
void setActive(Node* n, bool on) {
    if (n) n->setActive(on);
}
template <class C> Node* nodeOf(const Ref<C>& r) { return r ? r->node() : nullptr; }

// Nothing is copied unless both images and their nodes exist, so a null source leaves the earlier
// copy as it was.
void copyImage(Image* to, const Image* from) {
    if (!to || !from || !from->node() || !to->node()) return;
    to->setSprite(from->atlas(), from->sprite());
    to->setColor(from->color());
    to->node()->setSizeDelta(from->node()->size());
    to->node()->setPosition(from->node()->position());
    to->node()->setActive(true);
}
void copyText(Text* to, const Text* from) {
    if (!to || !from || !from->node() || !to->node()) return;
    to->setText(from->text());
    to->setColor(from->color());
    to->setFontSize(from->fontSize());
    to->node()->setSizeDelta(from->node()->size());
    to->node()->setPosition(from->node()->position());
    to->node()->setActive(true);
}
} // namespace

void GuideDialogBase::Init() {
    setActive(node(), false);
    setActive(nodeOf(guideTarget), false);
    setActive(nodeOf(guideTarget2), false);
}

void GuideDialogBase::Hide() { Init(); }

void GuideDialogBase::Show(const std::string& content, Vec2 pos, const std::string& elementImageName, bool showMask,
                           int maskOpacity, std::function<void()> onOk, bool showArrow) {
    setActive(node(), true);
    if (contentLabel) contentLabel->setText(content);
    if (contentNode) contentNode->setLocalPosition(Vec3(pos, 0));
    if (Image* m = mask.get()) {
        setActive(m->node(), showMask);
        // Opacity comes in on a scale of 0 to 255: 51 gives an alpha of 0.2.
        m->setColor(Color(0, 0, 0, maskOpacity / 255.f));
    }
    if (Image* e = elementImage.get()) {
        const bool show = !elementImageName.empty();
        setActive(e->node(), show);
        if (show) e->setSprite("common_atlas", elementImageName);
    }
    _onOK = std::move(onOk);
    // Tests the member because the parameter has just been moved from; without a callback the
    // button is hidden.
    setActive(nodeOf(button), static_cast<bool>(_onOK));
    setActive(arrow.get(), showArrow);
}

void GuideDialogBase::OnOK() {
    Hide();
    // The callback leaves the member before it runs, so one that calls Show again keeps its new
    // callback and the reopened dialog.
    auto ok = std::move(_onOK);
    _onOK = nullptr;
    if (ok) ok();
}

void GuideDialogBase::setGuideTarget(Image* image, Text* label, Text* title) {
    copyImage(guideTarget.get(), image);
    copyText(guideTargetLabel.get(), label);
    copyText(guideTargetTitle.get(), title);
}

void GuideDialogBase::setGuideTarget2(Image* image, Text* label) {
    copyImage(guideTarget2.get(), image);
    copyText(guideTargetLabel2.get(), label);
}

void GuideDialogBase::setArrowPosX(float x) {
    if (Node* a = arrow.get()) {
        Vec3 p = a->position();
        p.x = x;
        a->setPosition(p);
    }
}

} // namespace sl
