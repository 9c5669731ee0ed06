#pragma once
// The loading overlay shown while an interstitial opens: a deeper dim (alpha 200), a mark that
// turns once and then goes with its caption. Never two at once, also while one is closing.
#include <string>

#include "foundation/ui/UIPopupBase.h"

namespace sl {

class LoadingController : public UIHighestPopupBase {
public:
    Ref<Node> loadingNode, textNode;

    static void createAndPopup();
    static void closeLoading();
    void Open(const UIArgs& args) override;
    std::string typeName() const override { return "LoadingController"; }
};

} // namespace sl
