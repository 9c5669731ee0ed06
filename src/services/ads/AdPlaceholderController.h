#pragma once
// The desktop stand-in's full-screen ad: a placeholder with a countdown, after which a close
// button (or the back key) ends it. Whatever ends it, `closed` runs once, so the SDK stand-in
// always reports back.
#include <functional>
#include <string>

#include "foundation/ui/UIPopupBase.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace sl {

class AdPlaceholderController : public NetHighestPopupBase {
public:
    static constexpr int kSeconds = 3;

    Ref<Text> titleLabel, countLabel;
    Ref<Node> closeButton;

    // kind: "rewarded" or "interstitial". Null when the placeholder cannot be opened.
    static AdPlaceholderController* createAndPopup(const std::string& kind, const std::string& placement,
                                                   std::function<void()> closed);

    void Open(const UIArgs& args) override;
    void DestroySelf() override;
    void onClickClose();
    int secondsLeft() const { return _left; }

    std::string typeName() const override { return "AdPlaceholderController"; }

private:
    void tick();
    std::function<void()> _closed;
    std::string _kind;
    int _left = kSeconds;
};

// The placeholder's component and its layout path; safe to repeat.
void registerAdComponents(ComponentRegistry& reg);

} // namespace sl
