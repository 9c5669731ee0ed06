/*
 * Shows timed messages on bars that fade through their canvas group. ShowMessageBar queues a
 * message and pump hands it to an idle pooled bar while fewer than maxShowCount are showing; each
 * finished bar lowers the count and pumps again, which keeps the queue moving. The single
 * messagePopup bar has no queue, so a new message there replaces the current one.
 */
#include "foundation/ui/dialogs/MessageBars.h"

#include "foundation/ui/UITween.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Node.h"

namespace sl {

// Called from both awake and show, so show does not depend on awake having run first.
void UINotifyMessageBar::take() {
    if (!_group) _group = Ref<CanvasGroup>(getComponent<CanvasGroup>());
    if (!_text && node()) _text = Ref<Text>(node()->getComponentInChildren<Text>(true));
}

void UINotifyMessageBar::awake() {
    take();
    clear();
}

void UINotifyMessageBar::clear() {
    // Cancelling the timers means an interrupted message never reaches its onDone.
    for (auto& t : _timers) t.cancel();
    _timers.clear();
    if (CanvasGroup* g = _group.get()) {
        // A fade still running would otherwise write over the alpha set below.
        TweenManager::killTarget(g, false);
        g->setAlpha(0);
    }
    isShow = false;
    if (Text* t = _text.get()) t->setText("");
}

void UINotifyMessageBar::show(const MessageInfo& info, std::function<void()> onDone) {
    take();
    clear();
    isShow = true;
    if (Text* t = _text.get()) {
        t->setText(info.infoStr);
        t->setColor(info.color);
    }
    CanvasGroup* g = _group.get();
    if (g) uitween::fade(g, 1.f, kFadeTime);
    Ref<UINotifyMessageBar> self(this);
    // The fades do not hold the schedule up: fade-out starts time + 0.5 s after the start.
    const float out = info.time + kFadeTime;
    _timers.push_back(Timers::after(Owner(this), out, [self] {
        if (self && self->_group) uitween::fade(self->_group.get(), 0.f, kFadeTime);
    }));
    // With a time of 1, the fade-out starts at 1.5 s and this runs at 2 s.
    _timers.push_back(Timers::after(Owner(this), out + kFadeTime, [self, onDone = std::move(onDone)] {
        if (!self) return;
        // Cleared before onDone, so isShow is already false when the callback runs.
        self->clear();
        if (onDone) onDone();
    }));
}

void MessageNotifer::ShowMessagePopup(const MessageInfo& info) {
    if (UINotifyMessageBar* bar = messagePopup.get()) bar->show(info);
}

void MessageNotifer::ClearMessagePopup() {
    if (UINotifyMessageBar* bar = messagePopup.get()) bar->clear();
}

void MessageNotifer::ShowMessageBar(const MessageInfo& info) {
    _queue.push_back(info);
    pump();
}

// Reuses the first bar that is not showing, else makes one from the prefab and keeps it in the
// pool. Returns null when the prefab or a parent is missing.
UINotifyMessageBar* MessageNotifer::idleBar() {
    for (auto& r : _pool)
        if (r && !r->isShow) return r.get();
    Node* prefab = messageBarPrefab.get();
    Node* parent = messageNode ? messageNode.get() : node();
    if (!prefab || !parent) return nullptr;
    Node* made = Node::instantiate(*prefab, parent);
    auto* bar = made ? made->getComponent<UINotifyMessageBar>() : nullptr;
    if (!bar && made) bar = made->addComponent<UINotifyMessageBar>();
    if (bar) _pool.emplace_back(bar);
    return bar;
}

void MessageNotifer::pump() {
    while (!_queue.empty() && _showing < maxShowCount) {
        UINotifyMessageBar* bar = idleBar();
        // The message is popped only further down, so it stays queued when no bar can be had.
        if (!bar) return;
        MessageInfo info = _queue.front();
        _queue.pop_front();
        ++_showing;
        bar->node()->setActive(true);
        bar->node()->setAsFirstSibling();
        Ref<MessageNotifer> self(this);
        Ref<UINotifyMessageBar> barRef(bar);
        bar->show(info, [self, barRef] {
            if (barRef && barRef->node()) barRef->node()->setActive(false);
            if (!self) return;
            --self->_showing;
            // One frame later, so a finished bar is free before the next message takes it.
            Timers::after(Owner(self.get()), 0.f, [self] {
                if (self) self->pump();
            });
        });
    }
}

} // namespace sl
