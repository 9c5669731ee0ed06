#pragma once
// The daily challenge's two-page how-it-works popup: page 0 with the right arrow, page 1 with
// the left one.
#include "foundation/ui/UIPopupBase.h"

namespace sl {

class ComponentRegistry;

class DailyChallengeInfoController : public UIPopupBase {
public:
    Ref<Node> info1, info2, btnLeft, btnRight;

    static DailyChallengeInfoController* createAndPopup();

    void Open(const UIArgs& args) override;
    void onClickLeft();
    void onClickRight();
    void onClose() { Close(); }
    int index() const { return _index; }

    std::string typeName() const override { return "DailyChallengeInfoController"; }

private:
    void showPage();
    int _index = 0;
};

void registerDailyChallengeInfo(ComponentRegistry& registry);

} // namespace sl
