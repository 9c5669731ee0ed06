#pragma once
// Fading message bars (nothing in the game shows them yet): one single bar for a long message,
// and a stack of short bars fed from a queue, at most maxShowCount showing at once.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Timers.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace sl {

struct MessageInfo {
    std::string infoStr;
    Color color = Color(0, 0, 0, 1);
    float time = 1.f;
};

class UINotifyMessageBar : public ComponentOf<UINotifyMessageBar> {
public:
    static constexpr float kFadeTime = 0.5f;
    bool isShow = false;

    void awake() override;
    // Fades in, holds time + 0.5 s, fades out, waits 0.5 s, clears, then runs onDone.
    void show(const MessageInfo& info, std::function<void()> onDone = nullptr);
    void clear();
    std::string typeName() const override { return "UINotifyMessageBar"; }

private:
    void take();
    Ref<CanvasGroup> _group;
    Ref<Text> _text;
    std::vector<TimerHandle> _timers;
};

class MessageNotifer : public ComponentOf<MessageNotifer> {
public:
    Ref<UINotifyMessageBar> messagePopup;
    Ref<Node> messageBarPrefab, messageNode;
    int maxShowCount = 5;

    void ShowMessagePopup(const std::string& text) { ShowMessagePopup(text, Color(1, 1, 1, 1), 10.f); }
    void ShowMessagePopup(const std::string& text, Color color, float time) { ShowMessagePopup(MessageInfo{text, color, time}); }
    void ShowMessagePopup(const MessageInfo& info);
    void ClearMessagePopup();

    void ShowMessageBar(const std::string& text) { ShowMessageBar(text, Color(0, 0, 0, 1), 1.f); }
    void ShowMessageBar(const std::string& text, Color color, float time) { ShowMessageBar(MessageInfo{text, color, time}); }
    void ShowMessageBar(const MessageInfo& info);

    int showingCount() const { return _showing; }
    size_t waitingCount() const { return _queue.size(); }
    std::string typeName() const override { return "MessageNotifer"; }

private:
    void pump();
    UINotifyMessageBar* idleBar();
    std::deque<MessageInfo> _queue;
    std::vector<Ref<UINotifyMessageBar>> _pool;
    int _showing = 0;
};

} // namespace sl
