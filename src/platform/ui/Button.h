#pragma once
// Button: calls its listeners on a click while interactable (its own flag and every ancestor
// CanvasGroup's). A button that is not interactable still takes the hit and swallows it.
// Optional scale transition: the node shrinks to pressedScale while pressed.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace sl {

class Image;

// A list of callbacks called over a snapshot (one removed during a call still runs this time).
// Each listener gets an id so it can be removed again.
template <class... Args> class Signal {
public:
    using Fn = std::function<void(Args...)>;
    Signal() = default;
    // A copy starts without listeners: they belong to whoever subscribed to the original.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) {
        _items.clear();
        return *this;
    }
    int add(Fn fn) {
        _items.push_back({++_next, std::make_shared<Fn>(std::move(fn))});
        return _next;
    }
    void remove(int id) {
        std::erase_if(_items, [id](const auto& i) { return i.id == id; });
    }
    void clear() { _items.clear(); }
    size_t size() const { return _items.size(); }
    void invoke(Args... args) const {
        auto snapshot = _items;
        for (auto& i : snapshot)
            if (*i.fn) (*i.fn)(args...);
    }

private:
    struct Item {
        int id;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Item> _items;
    int _next = 0;
};

class Button : public ComponentOf<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    enum class Transition { None = 0, Scale = 1, ColorTint = 2 };

    bool interactable() const { return _interactable; }
    void setInteractable(bool on) { _interactable = on; }
    bool isInteractable() const;
    Signal<>& onClick() { return _onClick; }
    Transition transition() const { return _transition; }
    void setTransition(Transition t) { _transition = t; }
    float pressedScale() const { return _pressedScale; }
    void setPressedScale(float s) { _pressedScale = s; }
    bool isPressed() const { return _pressed; }
    // The image drawn for the button (its own node's, unless set).
    Image* targetGraphic() const;
    void setTargetGraphic(Image* image);

    // Runs the listeners as a click would (when interactable).
    void click();

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;
    void onDisable() override;
    void remapRefs(const CloneMap& map) override;

private:
    void release();
    bool _interactable = true;
    bool _pressed = false;
    Transition _transition = Transition::None;
    float _pressedScale = 0.9f;
    Vec3 _restScale{1, 1, 1};
    Ref<Image> _target;
    Signal<> _onClick;
};

} // namespace sl
