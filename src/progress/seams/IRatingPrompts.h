#pragma once
// The rating prompts that lead to the store page: the rate-us and the like-us popups.
namespace sl {

class IRatingPrompts {
public:
    virtual ~IRatingPrompts() = default;

    virtual void openRateUs() = 0; // the rate-us prompt
    virtual void openLikeUs() = 0; // the like-us prompt
};

} // namespace sl
