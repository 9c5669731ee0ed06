#pragma once
// Toggle: an on/off switch with an optional group in which one toggle at most is on (or
// exactly one, unless the group allows all off). onValueChanged fires on every real change.
#include <vector>

#include "platform/ui/Button.h"

namespace sl {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle>, public IPointerClickHandler {
public:
    ~Toggle() override;
    bool isOn() const { return _isOn; }
    void setIsOn(bool on);
    // Sets the state without notifying anyone.
    void setIsOnWithoutNotify(bool on);
    bool interactable() const { return _interactable; }
    void setInteractable(bool on) { _interactable = on; }
    bool isInteractable() const;
    Signal<bool>& onValueChanged() { return _onValueChanged; }
    ToggleGroup* group() const { return _group.get(); }
    void setGroup(ToggleGroup* group);
    // The node shown while on (the checkmark), if any.
    Node* graphic() const { return _graphic.get(); }
    void setGraphic(Node* n) { _graphic = Ref<Node>(n); refreshGraphic(); }

    void onPointerClick(PointerEventData& e) override;
    void onDestroy() override;
    void remapRefs(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void refreshGraphic();
    bool _isOn = false;
    bool _interactable = true;
    Ref<ToggleGroup> _group;
    Ref<Node> _graphic;
    Signal<bool> _onValueChanged;
};

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    ToggleGroup() = default;
    // Copied toggles register themselves with the copy.
    ToggleGroup(const ToggleGroup& o) : ComponentOf<ToggleGroup>(o), _allowSwitchOff(o._allowSwitchOff) {}
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void setAllowSwitchOff(bool on) { _allowSwitchOff = on; }
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff();
    const std::vector<Ref<Toggle>>& toggles() const { return _toggles; }

private:
    friend class Toggle;
    void registerToggle(Toggle* t);
    void unregisterToggle(Toggle* t);
    // A toggle of the group was switched on: every other one goes off.
    void notifyOn(Toggle* t);
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace sl
