/*
 * Shows a short text at a world position and keeps it within the screen by choosing its pivot and
 * arrow side. Open stores the position, starts the optional close timer and calls place(), which
 * does the geometry.
 */
#include "modes/result/TextTipController.h"

#include <cmath>
#include <limits>
#include <optional>

#include "foundation/ui/UIManager.h"
#include "platform/anim/Timers.h"
#include "platform/scene/Node.h"

namespace sl {

TextTipController* TextTipController::createAndPopup(Vec3 pos, const std::string& text, float closeTime,
                                                     float offsetY) {
    UIManager* ui = UIManager::Instance();
    // While one tip is open no second one is made, so callers must accept a null result.
    if (ui->ExistsUI<TextTipController>()) return nullptr;
    return ui->OpenTips<TextTipController>({pos, text, closeTime, offsetY});
}

void TextTipController::Open(const UIArgs& args) {
    activeTapToClose(0.5f, true);
    UITipsBase::Open(args);
    fromPos = argAt<Vec3>(args, 0);
    const std::string text = textArgAt(args, 1);
    const float closeTime = argAt<float>(args, 2);
    offsetY = argAt<float>(args, 3);
    // A closeTime of 0.5 or less starts no timer.
    if (closeTime > 0.5f) {
        Ref<TextTipController> self(this);
        Timers::after(Owner(this), closeTime, [self] {
            if (self) self->Close();
        });
    }
    if (textLabel) textLabel->setText(text);
    place();
}

// This changes fromPos itself, so a second call would move the tip another 0.3.
void TextTipController::place() {
    const float x = fromPos.x * 100.f;
    const float y = fromPos.y * 100.f;
    Vec2 pivot{0.5f, 0.f};
    Node* a = arrow.get();
    auto arrowLocal = [a](float lx, std::optional<float> ly) {
        if (!a) return;
        Vec3 p = a->localPosition();
        if (!std::isnan(lx)) p.x = lx;
        if (ly) p.y = *ly;
        a->setLocalPosition(p);
    };
    const float keep = std::numeric_limits<float>::quiet_NaN();
    // At x = 2 the sum is 490, past 480: pivot 0.9 puts most of the tip to the left, and the arrow
    // moves right to 232.
    if (x + 290.f >= 480.f) {
        arrowLocal(232.f, std::nullopt);
        pivot.x = 0.9f;
    } else if (x - 290.f <= -480.f) {
        arrowLocal(-232.f, std::nullopt);
        pivot.x = 0.1f;
    }
    // At y = 6.5 the sum is 810, so the tip hangs below the point with its arrow flipped. offsetY
    // is added later and has no part in this choice.
    if (160.f + y >= 802.f) {
        fromPos.y -= 0.3f;
        if (a) a->setLocalScale({1, -1, 1});
        arrowLocal(keep, 80.f);
        pivot.y = 1.f;
    } else {
        fromPos.y += 0.3f;
        arrowLocal(keep, -80.f);
        pivot.y = 0.f;
    }
    if (rootNode) rootNode->setPivot(pivot);
    node()->setPosition({fromPos.x, fromPos.y + offsetY, 0});
}

} // namespace sl
