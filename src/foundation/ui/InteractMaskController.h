#pragma once
// The full-screen touch blocker, held while screens animate. Reference counted: active from the
// first hold to the last release; extra releases never take the count below 0.
#include <string>

#include "platform/scene/Component.h"

namespace sl {

class InteractMaskController : public ComponentOf<InteractMaskController> {
public:
    void Mask(bool mask);
    bool isForbidTouch() const { return _refCnt > 0; }
    int refCount() const { return _refCnt; }
    std::string typeName() const override { return "InteractMaskController"; }

private:
    int _refCnt = 0;
};

// The waiting spinner: counted like the blocker; while shown, `circle` turns at anglePerSec.
class NetWaitingController : public ComponentOf<NetWaitingController> {
public:
    Ref<Node> circle;
    float anglePerSec = 180.f;

    void Show();
    void Hide();
    bool isNetWaitingShow() const { return _refCnt > 0; }
    int refCount() const { return _refCnt; }
    void update() override;
    std::string typeName() const override { return "NetWaitingController"; }

private:
    int _refCnt = 0;
};

} // namespace sl
