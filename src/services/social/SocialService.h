#pragma once
// The social seam over FacebookManager and the share screen, and the store seam over the
// rating prompts.
#include "progress/seams/ISocial.h"
#include "progress/seams/IStore.h"

namespace sl {

class SocialService : public ISocial {
public:
    void init(std::function<void(int)> done) override;
    void share(std::function<void()> onClose) override;
};

class StoreService : public IStore {
public:
    void openRateUs() override;
    void openLikeUs() override;
};

} // namespace sl
