#pragma once
// Grey looks for images and screen-to-canvas positions.
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/Material.h"

namespace sl {

class Canvas;
class Image;

class UIUtil {
public:
    static constexpr const char* GrayShader = "Custom/UI-GrayScale";
    static constexpr const char* SingleColorShader = "Custom/UISingleColor";

    static void SetImageGray(Image* image);
    static void setImageCardGray(Image* image);
    static void RecoverGrayImage(Image* image);

    // A screen point (pixels, origin bottom-left) as a world position on the canvas, z 0.
    static Vec3 ScreenToUISpace(const Canvas& parentCanvas, Vec2 screenPos);
    // The canvas draws without a separate camera, so a world point projects onto itself.
    static Vec3 WorldToUISpace(const Canvas& parentCanvas, Vec3 worldPos);
    static Vec3 fixPosByInPad(Vec3 worldPos);

    // The shared materials, made on first use.
    static const std::shared_ptr<Material>& grayMaterial();
    static const std::shared_ptr<Material>& cardGrayMaterial();
};

} // namespace sl
