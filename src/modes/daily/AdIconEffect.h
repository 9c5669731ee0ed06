#pragma once
// On a rewarded-ad icon: the icon shows once a daily-challenge video is ready, a spinning
// loading mark until then. Checked every second and when enabled.
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

namespace sl {

class ComponentRegistry;

class AdIconEffect : public ComponentOf<AdIconEffect> {
public:
    Ref<Image> iconAd;
    Ref<Node> loadingNode;
    float anglePerSec = 180.f;

    std::string typeName() const override { return "AdIconEffect"; }
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void check();

private:
    bool _enable = false;
    bool _started = false;
};

void registerAdIconEffect(ComponentRegistry& registry);

} // namespace sl
