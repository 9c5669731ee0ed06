#pragma once
// The social seam over FacebookManager and the share screen, and the rating prompts over their
// popups.
#include "progress/seams/IRatingPrompts.h"
#include "progress/seams/ISocial.h"

namespace sl {

class SocialService : public ISocial {
public:
    void init(std::function<void(int)> done) override;
    void share(const board::BoardState& board, bool flip, std::function<void()> onClose) override;
};

class RatingPromptsService : public IRatingPrompts {
public:
    void openRateUs() override;
    void openLikeUs() override;
};

} // namespace sl
