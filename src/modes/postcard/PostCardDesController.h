#pragma once
// The activity's rules: six tips that pop in one by one; the close button waits for the last.
#include <vector>

#include "foundation/ui/UIPopupBase.h"

namespace sl {

class ActivityBase;

class PostCardDesController : public UIPopupBase {
public:
    static constexpr float tipDelays[6] = {0.2f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f};

    std::vector<Ref<Node>> tipNodeList;

    static PostCardDesController* createAndPopup(ActivityBase* activity);
    void Open(const UIArgs& args) override;
    void onClose();
    bool canClose() const { return _clickFlag; }

    std::string typeName() const override { return "PostCardDesController"; }

private:
    bool _clickFlag = false;
};

} // namespace sl
