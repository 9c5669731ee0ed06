#pragma once
// Components that layouts carry to fit cameras and nodes to the screen's shape.
//
// The back end draws the canvas without a camera of its own, so ScreenCamera holds what a
// camera would be given (orthographic size, viewport); the adapters fit it and the values are
// there for whoever draws world-space content.
#include "platform/core/Math.h"
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sl {

class ScreenCamera : public ComponentOf<ScreenCamera> {
public:
    float orthographicSize = 8.52f; // half the design height in world units
    Rect viewport{0, 0, 1, 1};      // normalised
    std::string typeName() const override { return "ScreenCamera"; }
};

class CameraAdapter : public ComponentOf<CameraAdapter> {
public:
    static constexpr float DevWidth = 9.6f;
    static constexpr float DevHeight = 17.04f;
    static constexpr float MaxHWAspectRatioWidth = 1125.f;
    static constexpr float MaxHWAspectRatioHeight = 2436.f;

    void awake() override;
    float GetScaleRatio() const { return _scaleRatio; }
    std::string typeName() const override { return "CameraAdapter"; }

    // The fit for a screen: letterbox above 2436:1125, then widen a narrow screen.
    static void fit(int screenWidth, int screenHeight, ScreenCamera& camera, float& scaleRatio);

private:
    float _scaleRatio = 1;
};

class MainCameraAdapter : public ComponentOf<MainCameraAdapter> {
public:
    void awake() override;
    std::string typeName() const override { return "MainCameraAdapter"; }
};

class PadAdapter : public ComponentOf<PadAdapter> {
public:
    float PadScale = 0.77f;
    void start() override;
    std::string typeName() const override { return "PadAdapter"; }
};

// Keeps its node whole in the room its parent leaves above the parent's bottom cards (those of
// `cards` that are active), centred there and shrunk when the room is short; never larger than
// its tablet scale (PadAdapter) or 1. Fitted every frame, so a band resized by the screen's
// layout or a card shown later is followed.
class BandFit : public ComponentOf<BandFit> {
public:
    std::vector<Ref<Node>> cards;
    float gap = 24; // kept clear below the band's top and above the highest card
    void lateUpdate() override;
    std::string typeName() const override { return "BandFit"; }
};

class SafeAreaAdapter : public ComponentOf<SafeAreaAdapter> {
public:
    int direction = 1; // 1 top, 0 nothing, anything else bottom
    void awake() override;
    std::string typeName() const override { return "SafeAreaAdapter"; }
};

} // namespace sl
