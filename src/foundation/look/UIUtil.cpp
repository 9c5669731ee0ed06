/*
 * Switches images between normal and grey looks, and converts positions between screen, world and
 * canvas. Each look is a material plus an effect, which are set and cleared together.
 */
#include "foundation/look/UIUtil.h"

#include "foundation/core/DeviceHelper.h"
#include "platform/scene/Canvas.h"
#include "platform/ui/Image.h"

namespace sl {

// The static is made on the first call and the same object is handed out after that, so a property
// changed through it is changed for every holder.
const std::shared_ptr<Material>& UIUtil::grayMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>(GrayShader);
    return m;
}

const std::shared_ptr<Material>& UIUtil::cardGrayMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>(SingleColorShader);
    return m;
}

// The back end draws both looks as recoloured textures chosen by the image's effect; the
// material names the look for anything that inspects it.
void UIUtil::SetImageGray(Image* image) {
    if (!image) return;
    image->setMaterial(grayMaterial());
    image->setEffect(Image::Effect::Grey);
}

void UIUtil::setImageCardGray(Image* image) {
    if (!image) return;
    image->setMaterial(cardGrayMaterial());
    image->setEffect(Image::Effect::SingleColor);
}

// Clears to no material and no effect; a custom material the image had before it was greyed is not
// brought back.
void UIUtil::RecoverGrayImage(Image* image) {
    if (!image) return;
    image->setMaterial(nullptr);
    image->setEffect(Image::Effect::None);
}

Vec3 UIUtil::ScreenToUISpace(const Canvas& parentCanvas, Vec2 screenPos) {
    return Vec3(parentCanvas.screenToWorld(screenPos), 0);
}

Vec3 UIUtil::WorldToUISpace(const Canvas& parentCanvas, Vec3 worldPos) {
    // Goes through screen pixels and back using x and y only; the incoming z is dropped and the
    // result has z 0.
    return ScreenToUISpace(parentCanvas, parentCanvas.worldToScreen(worldPos.xy()));
}

Vec3 UIUtil::fixPosByInPad(Vec3 worldPos) {
    if (!DeviceHelper::Instance()->IsPad()) return worldPos;
    // Undoes a pad scale of 0.77, the default of PadAdapter::PadScale: x = 77 becomes 100. The two
    // numbers must be changed together.
    return Vec3(worldPos.x / 0.77f, worldPos.y / 0.77f, worldPos.z);
}

} // namespace sl
