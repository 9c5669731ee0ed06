/*
 * Picks which of the three masks is up and hands it the target and action. Each Show and ShowDrag
 * first calls the virtual Init, which hides everything, then shows one mask and only then sets its
 * hole, because showing the circle mask closes its hole. The with-tip variant follows the same
 * order and then places, pops in and fills a tip box.
 */
#include "foundation/ui/guide/GuideMaskController.h"

#include "foundation/ui/UITween.h"
#include "platform/scene/Node.h"

namespace sl {

void popupAnim(Node* target) {
    if (!target) return;
    // Stops a pop-in still running on this node, so that two animations do not both drive its
    // scale. The new one starts over from 0.01 and takes 0.35 + 0.1 + 0.1 = 0.55 seconds.
    TweenManager::killTarget(target, false);
    target->setLocalScale({0.01f, 0.01f, 1});
    uitween::sequence(Owner(target))
        .append(uitween::scale(target, {1.1f, 1.1f, 1.1f}, 0.35f))
        .append(uitween::scale(target, {0.95f, 0.95f, 0.95f}, 0.1f))
        .append(uitween::scale(target, {1, 1, 1}, 0.1f));
}

void GuideMaskController::hideMasks() {
    if (circleMask) circleMask->Hide();
    if (rectMask) rectMask->Hide();
    if (rectDragMask) rectDragMask->Hide();
}

void GuideMaskController::Init() { hideMasks(); }

void GuideMaskController::Hide() { hideMasks(); }

void GuideMaskController::Show(Node* target, MaskType maskType, std::function<void()> onClickTarget, bool touchToHide,
                               bool transparentMask) {
    Init();
    switch (maskType) {
    case MaskType::NoHole:
        // The circle mask doubles as the plain one: its Show sets the radius to 0 and no target
        // follows to open it.
        if (circleMask) circleMask->Show();
        break;
    case MaskType::CircleHole:
        if (circleMask) {
            circleMask->Show();
            circleMask->SetTarget(target, std::move(onClickTarget), touchToHide, transparentMask);
        }
        break;
    case MaskType::RectHole:
        if (rectMask) {
            rectMask->Show();
            rectMask->SetTarget(target, std::move(onClickTarget), touchToHide, transparentMask);
        }
        break;
    }
}

void GuideMaskController::Show(Vec2 worldPos, float width, float height, MaskType maskType,
                               std::function<void()> onClickTarget, bool touchToHide, bool transparentMask) {
    Init();
    switch (maskType) {
    case MaskType::NoHole:
        if (circleMask) circleMask->Show();
        break;
    case MaskType::CircleHole:
        if (circleMask) {
            circleMask->Show();
            // The circle runs through the rectangle's corners rather than fitting inside it, so it
            // reaches past the sides: 60 by 80 in canvas units gives a radius of 50, plus the
            // mask's margin.
            circleMask->SetRect(worldPos, width, height, std::move(onClickTarget), touchToHide, transparentMask);
        }
        break;
    case MaskType::RectHole:
        if (rectMask) {
            rectMask->Show();
            rectMask->SetRect(worldPos, width, height, std::move(onClickTarget), touchToHide, transparentMask);
        }
        break;
    }
}

void GuideMaskController::ShowDrag(Node* target, IDragHandler* dragHandler, bool transparentMask,
                                   const std::string& dragItemTag) {
    Init();
    // Init has already run, so without a drag mask the call leaves all masks hidden.
    if (!rectDragMask) return;
    rectDragMask->Show();
    rectDragMask->SetTarget(target, dragHandler, transparentMask, dragItemTag);
}

// The inherited Show and ShowDrag reach this override through the virtual call, so a mask opened
// without a tip also clears a tip left from before.
void GuideMaskWithTipController::Init() {
    GuideMaskController::Init();
    if (tipNode) tipNode->setActive(false);
}

void GuideMaskWithTipController::Hide() {
    GuideMaskController::Hide();
    if (tipNode) tipNode->setActive(false);
}

void GuideMaskWithTipController::Show(Vec2 worldPos, Vec2 rect, MaskType maskType, std::function<void()> onClickTarget,
                                      Vec3 tipPos, const std::string& content, bool touchAnyToHide,
                                      bool transparentMask, bool showPlayerIcon) {
    Init();
    GuideMaskBase* mask = nullptr;
    // Only the two hole types set the mask pointer; NoHole shows the circle mask closed and skips
    // the touch and target setup below. The tip appears in all cases.
    if (maskType == MaskType::NoHole) {
        if (circleMask) circleMask->Show();
    } else if (maskType == MaskType::CircleHole) {
        mask = circleMask.get();
    } else if (maskType == MaskType::RectHole) {
        mask = rectMask.get();
    }
    if (mask) {
        mask->Show();
        // With touchAnyToHide, a tap after 0.5 seconds does nothing and one after 0.8 seconds
        // closes the mask, wherever it lands. Without it, the true passed to SetRect lets a tap
        // inside the hole close it.
        mask->setTouchAnyToCallback(touchAnyToHide, 0.7f);
        mask->SetRect(worldPos, rect.x, rect.y, std::move(onClickTarget), true, transparentMask);
    }
    Node* tip = tipNode.get();
    if (!tip) return;
    tip->setActive(true);
    tip->setPosition(tipPos);
    if (Text* label = contentLabel.get(); label && label->node()) {
        Node* ln = label->node();
        // The left inset grows from 10 to 140, which keeps the text clear of the icon.
        ln->setOffsetMin({showPlayerIcon ? 140.f : 10.f, 10.f});
    }
    popupAnim(tip);
    if (contentLabel) contentLabel->setText(content);
}

} // namespace sl
