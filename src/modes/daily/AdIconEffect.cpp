/*
 * Polls whether a daily-challenge video is ready and swaps the loading mark for the ad icon. start
 * sets up the repeating poll, onEnable checks at once rather than wait for its next tick, and
 * update turns the mark while enabled.
 */
#include "modes/daily/AdIconEffect.h"

#include "platform/anim/Time.h"
#include "platform/anim/Timers.h"
#include "platform/layout/ComponentRegistry.h"
#include "progress/seams/Seams.h"

namespace sl {

void AdIconEffect::start() {
    // A second start would add a second timer.
    if (_started) return;
    _started = true;
    Ref<AdIconEffect> self(this);
    Timers::every(this, 1.f, [self] {
        if (self) self->check();
    });
}

void AdIconEffect::onEnable() {
    check();
    _enable = true;
}

void AdIconEffect::onDisable() { _enable = false; }

void AdIconEffect::check() {
    const bool ready = Seams::ads().isRVReady(RewardKind::DailyChallenge);
    if (loadingNode) loadingNode->setActive(!ready);
    if (iconAd) {
        Color c = iconAd->color();
        // Hidden by alpha alone, so the icon's node stays active.
        c.a = ready ? 1.f : 0.f;
        iconAd->setColor(c);
    }
}

void AdIconEffect::update() {
    if (!_enable || !loadingNode) return;
    loadingNode->setLocalEulerZ(loadingNode->localEulerZ() + Time::deltaTime() * anglePerSec);
}

void registerAdIconEffect(ComponentRegistry& reg) {
    reg.add<AdIconEffect>()
        .field("iconAd", &AdIconEffect::iconAd)
        .field("loadingNode", &AdIconEffect::loadingNode)
        .property("anglePerSec", &AdIconEffect::anglePerSec);
}

} // namespace sl
