/*
 * Keeps an on/off state, its graphic and the group's other toggles in step. Clicks and setters
 * meet in set, which updates this toggle first and then has the group switch the others off
 * through notifyOn. Group and toggle refer to each other, so membership changes go through
 * setGroup, which updates both sides.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"

namespace sl {

Toggle::~Toggle() = default;

bool Toggle::isInteractable() const {
    return _interactable && node() && CanvasGroup::effectiveInteractable(*node());
}

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    // Setting the same state again sends no signal.
    if (_isOn == on) return;
    ToggleGroup* g = _group.get();
    // The last toggle on in a group that forbids all-off stays on.
    if (!on && g && !g->allowSwitchOff() && isActiveAndEnabled()) {
        auto act = g->activeToggles();
        if (act.size() == 1 && act.front() == this) return;
    }
    _isOn = on;
    refreshGraphic();
    // The others go off, and send their own signals, before this toggle reports. That happens even
    // when notify is false.
    if (on && g) g->notifyOn(this);
    if (notify) {
        auto keep = shared_from_this();
        _onValueChanged.invoke(on);
    }
}

void Toggle::refreshGraphic() {
    if (Node* gr = _graphic.get()) gr->setActive(_isOn);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.get()) old->unregisterToggle(this);
    _group = Ref<ToggleGroup>(group);
    if (group) {
        group->registerToggle(this);
        // A toggle that joins while on wins over those already on.
        if (_isOn) group->notifyOn(this);
    }
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!_isOn);
}

void Toggle::remapRefs(const CloneMap& map) {
    map.remap(_graphic);
    // The copy joins the copied group, or the original's group when that lies outside.
    Ref<ToggleGroup> g = _group;
    map.remap(g);
    // The copied reference does not put this copy in the group's list; setGroup does, and a copy
    // that is on then turns the others off.
    _group.reset();
    setGroup(g.get());
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = _group.get()) g->unregisterToggle(this);
}

void ToggleGroup::registerToggle(Toggle* t) {
    for (auto& r : _toggles)
        if (r.get() == t) return;
    _toggles.emplace_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) {
    // Also drops entries whose toggle no longer exists.
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::notifyOn(Toggle* on) {
    // Listeners may join or leave the group while this loop runs, so it walks a copy.
    auto snapshot = _toggles;
    for (auto& r : snapshot) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn()) continue;
        // Written directly, so the checks in set do not apply.
        t->_isOn = false;
        t->refreshGraphic();
        auto keep = t->shared_from_this();
        t->_onValueChanged.invoke(false);
    }
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff() {
    const bool old = _allowSwitchOff;
    // Otherwise set would refuse to turn off the last one.
    _allowSwitchOff = true;
    for (Toggle* t : activeToggles()) t->setIsOn(false);
    _allowSwitchOff = old;
}

} // namespace sl
